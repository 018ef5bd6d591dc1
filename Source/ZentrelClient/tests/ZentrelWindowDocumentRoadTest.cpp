// A user's road through the document's commands in the real program, on an X server, driven
// by xdotool as a user drives it, on a copy of the sample team chart: a click on the insert tab gives a new chart tab; the keys of
// Show Ruler and Show Grid switch both on, the undo key twice takes both back; a change and
// Discard changes give the saved chart again. What the window shows is read from its report
// (ZT_WINDOW_REPORT: its tabs with their places on the screen, the view options the chart
// keeps, whether the chart is modified). Runs only on the xcb platform (ctest's
// ZentrelClientWindow runs it under a virtual X server); elsewhere it is skipped.

#include "Platform/Paths/AppPaths.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace kvx::test::ZentrelWindowDocumentRoadTest {

/// What the report says of document 0.
struct SShown
{
    QStringList tabs;           ///< the tabs' texts, "[insert]" for the insert tab
    std::vector<QRect> places;  ///< the tabs' places on the screen
    QString options;            ///< "grid=0 ruler=0 hiddenboxes=0"
    bool modified = false;
};

SShown shownOf(const QString &report)
{
    SShown shown;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 3 || words[1] != QLatin1String("0"))
            continue;
        if (words[0] == QLatin1String("tab") && words.size() >= 4)
            shown.tabs << words[3];
        else if (words[0] == QLatin1String("tabrect") && words.size() >= 7)
            shown.places.emplace_back(words[3].toInt(), words[4].toInt(), words[5].toInt(),
                                      words[6].toInt());
        else if (words[0] == QLatin1String("options"))
            shown.options = words.mid(2).join(QLatin1Char(' '));
        else if (words[0] == QLatin1String("document"))
            shown.modified = line.contains(QLatin1String("modified=1"));
    }
    return shown;
}

class ZentrelWindowDocumentRoad : public CZentrelWindowFixture
{
protected:
    void start(const QString &chart) { CZentrelWindowFixture::start(chart, report); }
    /// What the report shows once `until` holds and it has not changed for half a second;
    /// the last report read when that does not come within 30 seconds.
    SShown await(const std::function<bool(const SShown &)> &until)
    {
        QElapsedTimer clock;
        clock.start();
        QString last;
        qint64 since = 0;
        while (clock.elapsed() < 30000) {
            QFile in(report);
            const QString text =
                in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
            if (text != last) {
                last = text;
                since = clock.elapsed();
            } else if (!text.isEmpty() && until(shownOf(text)) && clock.elapsed() - since > 500) {
                break;
            }
            QThread::msleep(100);
        }
        return shownOf(last);
    }
    /// The program's window (named by its report) moved and sized to the whole screen.
    bool fillScreen() { return CZentrelWindowFixture::fillScreen(windowOf(reportText(report))); }
    QString report = home.filePath(QStringLiteral("report.txt"));
};

TEST_F(ZentrelWindowDocumentRoad, InsertTabTogglesUndoAndDiscardChanges)
{
    // A copy of the sample team chart (its boxes show their fields), as saved.
    const QString chart = file(QStringLiteral("road.ztx"));
    ASSERT_TRUE(QFile::copy(zt::platform::dataFolder() + QStringLiteral("samples/Team.ztx"), chart));
    QFile::setPermissions(chart, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    start(chart);
    SShown shown = await([](const SShown &s) {
        return s.places.size() >= 2 && s.places.size() == std::size_t(s.tabs.size()) &&
               !s.options.isEmpty();
    });
    // The virtual server has no window manager to maximise the window as the program asks:
    // the test does, so the chart tabs have their room beside the docked start page.
    ASSERT_TRUE(fillScreen());
    shown = await([](const SShown &s) {
        return s.places.size() >= 2 && s.places.size() == std::size_t(s.tabs.size()) &&
               s.places.back().top() > 600;
    });
    const int saved = int(shown.tabs.size());
    ASSERT_GE(saved, 2) << "a chart and the insert tab";
    ASSERT_EQ(shown.places.size(), std::size_t(saved));
    ASSERT_EQ(shown.tabs.back(), QStringLiteral("[insert]"));
    EXPECT_EQ(shown.options, QStringLiteral("grid=0 ruler=0 hiddenboxes=0"));

    // The user clicks the insert tab: a new chart's tab, shown before the insert tab.
    const QPoint insert = shown.places.back().center();
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                         QString::number(insert.x()), QString::number(insert.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
    shown = await([saved](const SShown &s) { return s.tabs.size() == saved + 1; });
    ASSERT_EQ(shown.tabs.size(), saved + 1) << "the new chart's tab";
    EXPECT_EQ(shown.tabs[saved - 1], QStringLiteral("Chart%1").arg(saved));
    EXPECT_EQ(shown.tabs.back(), QStringLiteral("[insert]"));

    // Show Ruler and Show Grid by their keys (the pointer is over the window: it has the
    // keyboard), then the undo key twice.
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+shift+r"),
                         QStringLiteral("ctrl+shift+g")}));
    shown = await([](const SShown &s) { return s.options.startsWith(QLatin1String("grid=1 ruler=1")); });
    EXPECT_EQ(shown.options, QStringLiteral("grid=1 ruler=1 hiddenboxes=0"));
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")}));
    shown = await([](const SShown &s) { return s.options.startsWith(QLatin1String("grid=0 ruler=0")); });
    EXPECT_EQ(shown.options, QStringLiteral("grid=0 ruler=0 hiddenboxes=0"));
    EXPECT_EQ(shown.tabs.size(), saved + 1) << "the new chart stays";

    // A change, then Discard changes: the chart as saved, its one chart.
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+b")));
    shown = await([](const SShown &s) { return s.options.endsWith(QLatin1String("hiddenboxes=1")); });
    EXPECT_TRUE(shown.modified);
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+d")));
    shown = await([](const SShown &s) { return !s.modified; });
    EXPECT_FALSE(shown.modified);
    EXPECT_EQ(shown.options, QStringLiteral("grid=0 ruler=0 hiddenboxes=0"));
    EXPECT_EQ(shown.tabs.size(), saved) << "the chart as it was saved: the new chart is gone";
}

} // namespace kvx::test::ZentrelWindowDocumentRoadTest
