// The user's road through the ribbon in the real program: `zentrel chart.ztx` in a window of
// a virtual X server shows the ribbon with its six tabs and the Insert toolbar at the left with
// its pictures; Alt then I shows the Insert tab and Alt then H the Home tab again; the View
// tab's Show menu, opened by its key tips, shows the ruler (a change of the chart), and the
// quick access bar's Save then writes the chart. The program's window report says where the
// ribbon, its buttons and the bars stand and which tab is current; xdotool types and clicks as
// the user does; the screen is photographed. Alt then M opens the application menu, whose
// recent charts open the one chosen; the View tab's Switch menu lists the two chart windows and
// brings back the one chosen.

#include "ZentrelWindowFixture.h"

#include <QtCore/QSet>

namespace kvx::test::RibbonWindowTest {
namespace {

/// The quick access button of `command`: its rectangle and whether it is enabled.
QStringList quickAccess(const QString &report, unsigned command)
{
    const QString start = QStringLiteral("quickaccess %1 ").arg(command);
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            return line.mid(start.size()).split(QLatin1Char(' '));
    return {};
}

QString currentTab(const QString &report)
{
    const QStringList ribbon = reportLine(report, QStringLiteral("ribbon"));
    return ribbon.size() > 5 ? ribbon[5] : QString();
}

class RibbonWindow : public CZentrelWindowFixture
{
protected:
};

TEST_F(RibbonWindow, TheRibbonsTabsKeysMenusQuickAccessSaveAndRecentChartsWorkInTheProgram)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString other = file(QStringLiteral("other.ztx"));
    ASSERT_TRUE(writeDesignedChart(other, 6));
    // An earlier run opened the other chart: it is among the recent documents.
    {
        const QString earlier = file(QStringLiteral("earlier.txt"));
        start(other, earlier);
        ASSERT_FALSE(settledReport(earlier).isEmpty());
        program->kill();
        program->waitForFinished(10000);
        program.reset();
    }
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, report, window));

    // The ribbon with its six tabs, the Home tab current.
    const QStringList ribbon = reportLine(report, QStringLiteral("ribbon"));
    ASSERT_GE(ribbon.size(), 7) << report.toStdString();
    EXPECT_EQ(ribbon[4], QStringLiteral("tabs=6"));
    EXPECT_EQ(ribbon[5], QStringLiteral("current=0"));
    EXPECT_EQ(ribbon.mid(6).join(QLatin1Char(' ')),
              QStringLiteral("Home|Insert|Format|View|Data|Review"));
    const QRect ribbonRect = rectAt(ribbon, 0);
    ASSERT_FALSE(ribbonRect.isEmpty());

    // The Insert toolbar at the left, shown, with its 22 entries and their pictures.
    const QStringList toolbar = reportLine(report, QStringLiteral("toolbar"));
    ASSERT_GE(toolbar.size(), 8) << report.toStdString();
    EXPECT_EQ(toolbar[0], QStringLiteral("59398"));
    EXPECT_EQ(toolbar[1], QStringLiteral("left"));
    EXPECT_EQ(toolbar[2], QStringLiteral("1"));
    EXPECT_EQ(toolbar[7], QStringLiteral("22"));
    const QRect toolbarRect = rectAt(toolbar, 3);
    ASSERT_FALSE(toolbarRect.isEmpty());
    EXPECT_LT(toolbarRect.right(), ribbonRect.center().x()) << "at the left of the window";
    const QImage shown = screen();
    ASSERT_FALSE(shown.isNull()) << "the screen could not be photographed";
    QSet<QRgb> colours;
    const QImage bar = shown.copy(toolbarRect);
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            colours.insert(bar.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the toolbar shows its pictures";

    // Alt then a tab's key tip shows that tab.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("i")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return currentTab(text) == QLatin1String("current=1");
    });
    EXPECT_FALSE(report.isEmpty()) << "Alt, I did not show the Insert tab";
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("Escape"), QStringLiteral("alt"),
                                     QStringLiteral("h"), QStringLiteral("Escape")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return currentTab(text) == QLatin1String("current=0");
    });
    EXPECT_FALSE(report.isEmpty()) << "Alt, H did not show the Home tab";

    // A chart just opened has nothing to save.
    ASSERT_EQ(quickAccess(report, 57603).size(), 5u) << report.toStdString();
    EXPECT_EQ(quickAccess(report, 57603)[4], QStringLiteral("0"));
    // Alt, V, S, S opens the View tab's Show menu; R shows the ruler: the chart changed.
    ASSERT_TRUE(
        pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("s"),
                             QStringLiteral("s"), QStringLiteral("r")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String(" modified=1\n")) &&
               quickAccess(text, 57603).value(4) == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "the ruler was not shown, or Save stayed disabled";

    // The quick access bar's Save writes the chart.
    const QByteArray before = [&chart] {
        QFile in(chart);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    const QPoint saveAt = rectAt(quickAccess(report, 57603), 0).center();
    ASSERT_TRUE(xdo(
        {QStringLiteral("mousemove"), QString::number(saveAt.x()), QString::number(saveAt.y())}));
    ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("1")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String(" modified=0\n"));
    });
    EXPECT_FALSE(report.isEmpty()) << "Save did not save the chart";
    QFile after(chart);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_NE(after.readAll(), before) << "the file holds the shown ruler";

    // Alt, M opens the application menu; its last entry lists the recent charts, this one
    // first; the second chosen opens it beside this one.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("m"),
                                     QStringLiteral("Up"), QStringLiteral("Down"),
                                     QStringLiteral("Down"), QStringLiteral("Return")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ndocuments 2\n")) ||
               text.startsWith(QLatin1String("documents 2\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the recent chart did not open";
    EXPECT_TRUE(report.contains(QStringLiteral(" path=") + other + QStringLiteral(" ")))
        << report.toStdString();

    // Alt, V, W, W opens the View tab's Switch menu: the two chart windows, numbered, the one
    // just opened checked; 1 makes the first one the active window again.
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nwindows 2 active=1\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the recent chart's window is not the active one";
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("w"), QStringLiteral("w")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nribbonmenuitem 0 ")) &&
               text.count(QLatin1String("\nribbonmenuitem 0 ")) == 2;
    });
    ASSERT_FALSE(report.isEmpty()) << "the Switch menu did not list the two windows";
    QStringList listed;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ribbonmenuitem 0 ")))
            listed << line.section(QLatin1Char(' '), 6);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].startsWith(QLatin1String("1 0 &1 "))) << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith(QLatin1String("1 1 &2 "))) << listed[1].toStdString();
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("1")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nwindows 2 active=0\n")) &&
               !text.contains(QLatin1String("\nribbonmenuitem "));
    });
    EXPECT_FALSE(report.isEmpty()) << "1 in the Switch menu did not show the first chart";
}

} // namespace
} // namespace kvx::test::RibbonWindowTest
