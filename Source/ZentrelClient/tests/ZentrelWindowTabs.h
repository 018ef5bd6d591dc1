#pragma once
// What the window tests read of the window report about a document's chart tabs (their texts
// and places on the screen) and the modified mark, and the fixture of the
// tests that drive the chart tabs: the window made to fill the screen, a tab dragged with the
// mouse.

#include "ZentrelWindowFixture.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <vector>

namespace kvx::test {

/// A chart tab of document 0 as the window report gives it.
struct STab
{
    QString text;
    QRect rect;
};

/// The chart tabs of document 0 in their order (the insert page left out), each with its
/// place on the screen once the report gives it.
inline std::vector<STab> tabsOf(const QString &report)
{
    std::vector<STab> tabs;
    std::vector<QRect> places;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 4 && words[0] == QLatin1String("tab") && words[1] == QLatin1String("0") &&
            words[3] != QLatin1String("[insert]"))
            tabs.push_back({words.mid(3).join(QLatin1Char(' ')), {}});
        else if (words.size() == 7 && words[0] == QLatin1String("tabrect") &&
                 words[1] == QLatin1String("0"))
            places.emplace_back(words[3].toInt(), words[4].toInt(), words[5].toInt(),
                                words[6].toInt());
    }
    for (std::size_t i = 0; i < tabs.size() && i < places.size(); ++i)
        tabs[i].rect = places[i];
    return tabs;
}

inline bool isModified(const QString &report)
{
    return report.contains(QLatin1String(" modified=1\n"));
}

inline QStringList textsOf(const std::vector<STab> &tabs)
{
    QStringList texts;
    for (const STab &tab : tabs)
        texts << tab.text;
    return texts;
}

inline QByteArray bytesOf(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class CZentrelWindowTabsFixture : public CZentrelWindowFixture
{
protected:
    /// The report once it shows two chart tabs in their places, the window filling the
    /// screen: the virtual server has no window manager to maximise it as the program asks,
    /// so the test does (the chart then has its room beside the docked start page).
    QString reportWithTwoTabs(const QString &report)
    {
        const auto twoTabs = [](const QString &text) {
            const std::vector<STab> tabs = tabsOf(text);
            return tabs.size() == 2 && !tabs[0].rect.isEmpty() && !tabs[1].rect.isEmpty() &&
                   text.contains(QLatin1String("\nbox 0 "));
        };
        const QString first = reportWhen(report, twoTabs);
        if (first.isEmpty() || !fillScreen(windowOf(first)))
            return {};
        return reportWhen(report, [twoTabs](const QString &text) {
            return twoTabs(text) && tabsOf(text)[0].rect.top() > 600;
        });
    }
    /// A file of two designed charts of twelve boxes written to `chart` and the program
    /// started on it writing `report`; `text` is the report once both tabs show in the
    /// window filling the screen (reportWithTwoTabs).
    ::testing::AssertionResult startedOnTwoCharts(const QString &chart, const QString &report,
                                                  QString &text)
    {
        if (!writeDesignedChart(chart, 12, 2))
            return ::testing::AssertionFailure() << "the chart could not be written";
        start(chart, report);
        if (::testing::Test::HasFatalFailure() || !program)
            return ::testing::AssertionFailure() << "the program did not start";
        text = reportWithTwoTabs(report);
        if (text.isEmpty())
            return ::testing::AssertionFailure() << program->readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }
    /// Drags the second tab with the mouse onto the left part of the first one.
    bool dragSecondTabFirst(const std::vector<STab> &tabs)
    {
        const QPoint from = tabs[1].rect.center();
        const QPoint to(tabs[0].rect.left() + 4, tabs[0].rect.center().y());
        auto at = [](const QPoint &point) {
            return QStringList{QStringLiteral("mousemove"), QString::number(point.x()),
                               QString::number(point.y())};
        };
        if (!xdo(at(from)) || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        // In steps, as a hand moves: the tab row follows the pointer once it passed the drag
        // distance.
        for (int step = 1; step <= 8; ++step) {
            const QPoint between = from + (to - from) * step / 8;
            if (!xdo(at(between)))
                return false;
            QThread::msleep(40);
        }
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
};

} // namespace kvx::test
