// The legend sheet in the real program, on an X server, driven with xdotool as a user drives
// it: the Insert tab's Legend button places a legend and opens "Legend Properties"; Add makes
// an entry, F2 and typing give it its text, OK closes the sheet: the chart shows the legend
// with that entry (the window report's legend keys, and text drawn where the key stands on the
// screenshot), one step "Insert legend object"; one Ctrl+Z takes the legend away. Runs only on
// the xcb platform (ctest's ZentrelClientLegendSheetWindow runs it under a virtual X server).

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::LegendSheetWindowTest {
namespace {

/// The legend page's Add button and the sheet's OK.
constexpr int kAddButton = 4657;
constexpr int kOkButton = 1;

class ZentrelWindowLegendSheet : public CZentrelWindowFixture
{
protected:
    /// The place of the report's button line `head` when it is enabled; empty otherwise.
    static QRect EnabledAt(const QString &text, const QString &head)
    {
        const QStringList line = reportLine(text, head);
        return line.size() >= 5 && line[4] == QStringLiteral("1") ? rectAt(line, 0) : QRect();
    }
    /// The report once `holds`; empty when it did not in time.
    template <class Holds> QString When(Holds holds) const { return reportWhen(report, holds); }
    static bool Dark(const QImage &shot, const QRect &rect)
    {
        const QRect inside = rect.intersected(shot.rect());
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (QColor(shot.pixel(x, y)).value() < 100)
                    ++dark;
        return dark > 10;
    }

    QString report;
};

TEST_F(ZentrelWindowLegendSheet, InsertLegendWithATypedEntryShowsItAndCtrlZTakesItAway)
{
    const QString chart = file(QStringLiteral("legend.ztx"));
    report = file(QStringLiteral("report.txt"));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    ASSERT_TRUE(openSettled(chart, report, shown, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    QThread::msleep(500);
    ASSERT_TRUE(reportLine(reportText(report), QStringLiteral("legendkey 0 0")).isEmpty());

    // The Insert tab, then its Legend button.
    const QRect insert = rectAt(reportLine(reportText(report), QStringLiteral("ribbontab 1")), 0);
    ASSERT_FALSE(insert.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(insert.center()));
    QRect legend;
    ASSERT_FALSE(When([&](const QString &text) {
                     legend = EnabledAt(text, QStringLiteral("ribbonbutton %1").arg(nmCommand::kInsertLegend));
                     return !legend.isEmpty();
                 }).isEmpty())
        << "no enabled Legend button:\n" << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(legend.center()));

    // The sheet: Add, F2, the entry's text, Enter.
    QRect add;
    ASSERT_FALSE(When([&](const QString &text) {
                     add = EnabledAt(text, QStringLiteral("sheetbutton %1").arg(kAddButton));
                     return !add.isEmpty();
                 }).isEmpty())
        << "no legend sheet:\n" << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(add.center()));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("F2")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                     QStringLiteral("Staff")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    QThread::msleep(300);

    // OK: the legend shows the entry, one step.
    QRect ok;
    ASSERT_FALSE(When([&](const QString &text) {
                     ok = EnabledAt(text, QStringLiteral("sheetbutton %1").arg(kOkButton));
                     return !ok.isEmpty();
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(ok.center()));
    QStringList entry;
    const QString placed = When([&](const QString &text) {
        entry = reportLine(text, QStringLiteral("legendkey 0 0"));
        return !entry.isEmpty() && entry.last() == QLatin1String("Staff") &&
               reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')).contains(
                   QLatin1String("Insert legend object"));
    });
    ASSERT_FALSE(placed.isEmpty()) << reportText(report).toStdString();
    ASSERT_GE(entry.size(), 4);
    // Empty paper clicked: the legend shows without its selection marks.
    ASSERT_TRUE(clickAt(QPoint(700, 500)));
    QThread::msleep(800);
    const QImage shot = screen();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(Dark(shot, rectAt(entry, 0))) << "the entry is drawn where the key stands: "
                                              << entry.join(QLatin1Char(' ')).toStdString();

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(When([](const QString &text) {
                     return reportLine(text, QStringLiteral("legendkey 0 0")).isEmpty() &&
                            text.contains(QLatin1String("\ndocument 0 "));
                 }).isEmpty())
        << "Ctrl+Z left the legend:\n" << reportText(report).toStdString();
}

} // namespace
} // namespace kvx::test::LegendSheetWindowTest
