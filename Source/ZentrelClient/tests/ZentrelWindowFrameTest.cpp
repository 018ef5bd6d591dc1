// The user's road through the main window's panels and modes in the real program, in a window
// of a virtual X server: the first start shows the start page docked at the right with the
// other panels as tabs behind it, the comments hidden at the bottom and find-by-photo floating;
// the user opens the Comments panel from the View tab and closes the program. The next start
// finds the panels where the user left them; the start page's recent chart link opens the
// first chart; Alt, V, D, F enters full screen and Escape leaves it; Home, Select, All and
// Ctrl+C copy the chart's boxes and Home, Paste, Paste As New Document opens them as a new
// chart in a window of its own, modified and untitled. The program's window report says where
// the panels stand ("dock" lines), the modes and the documents.

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>

#include <map>

namespace kvx::test::ZentrelWindowFrameTest {
namespace {

/// The report's "dock" lines by panel id: each field name to its value.
std::map<unsigned, std::map<QString, QString>> docks(const QString &report)
{
    std::map<unsigned, std::map<QString, QString>> out;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 3 || words[0] != QLatin1String("dock"))
            continue;
        auto &fields = out[words[1].toUInt()];
        for (int i = 2; i < words.size(); ++i)
            fields[words[i].section(QLatin1Char('='), 0, 0)] =
                words[i].section(QLatin1Char('='), 1);
    }
    return out;
}

bool holds(const QString &report, const char *key, const char *field)
{
    return reportLine(report, QLatin1String(key)).contains(QLatin1String(field));
}

/// The start page's link that starts with `link` (a panel's), its screen point.
bool linkAt(const QString &report, const QString &link, QPoint &at)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("welcomelink panel ") + link + QLatin1Char(' ')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        at = QPoint(words.at(words.size() - 2).toInt(), words.back().toInt());
        return true;
    }
    return false;
}

/// The number the report's "boxes <document>" line gives; -1 without one.
int boxesOf(const QString &report, int document)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nboxes %1 (\\d+)").arg(document)).match(report);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

using ZentrelWindowFrame = CZentrelWindowFixture;

TEST_F(ZentrelWindowFrame, PanelsWhereTheUserLeftThemFullScreenAndPasteAsANewChart)
{
    const QString first = file(QStringLiteral("first.ztx"));
    const QString second = file(QStringLiteral("second.ztx"));
    ASSERT_TRUE(writeDesignedChart(first, 12, 1));
    ASSERT_TRUE(writeDesignedChart(second, 8, 1));

    // The first start: the start page docked at the right, the other panels of its group as
    // tabs behind it.
    const QString reportFile = file(QStringLiteral("report.txt"));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(first, reportFile, report, window));
    report = reportWhen(reportFile, [](const QString &text) { return docks(text).size() >= 14; });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    auto panels = docks(report);
    EXPECT_EQ(panels[107]["area"], QStringLiteral("right")) << report.toStdString();
    EXPECT_EQ(panels[107]["shown"], QStringLiteral("1"));
    EXPECT_EQ(panels[107]["floating"], QStringLiteral("0"));
    EXPECT_EQ(panels[107]["tabs"], QStringLiteral("11")) << "the eleven others tabbed with it";
    for (unsigned id : {100u, 101u, 102u, 104u, 105u, 108u, 110u, 112u, 113u, 114u, 115u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(panels[id]["area"], QStringLiteral("right"));
        EXPECT_EQ(panels[id]["shown"], QStringLiteral("0"));
    }
    EXPECT_EQ(panels[111]["area"], QStringLiteral("bottom"));
    EXPECT_EQ(panels[111]["open"], QStringLiteral("0"));
    EXPECT_EQ(panels[106]["floating"], QStringLiteral("1"));
    EXPECT_EQ(panels[106]["open"], QStringLiteral("0"));
    EXPECT_EQ(panels.count(103), 0u);
    EXPECT_EQ(panels.count(109), 0u);

    // The View tab's Panels, Comments: the comments panel opens at the bottom.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("p"), QStringLiteral("c")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return docks(text)[111]["shown"] == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Alt, V, P, C did not show the comments panel:\n"
                                   << reportText(reportFile).toStdString();
    EXPECT_EQ(docks(report)[111]["area"], QStringLiteral("bottom"));
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // The next start, on the second chart: the panels stand where the user left them.
    const QString again = file(QStringLiteral("again.txt"));
    ASSERT_TRUE(openSettled(second, again, report, window));
    report = reportWhen(again, [](const QString &text) {
        return docks(text)[111]["shown"] == QLatin1String("1") &&
               text.contains(QLatin1String("welcomelink panel app:open:first.ztx "));
    });
    ASSERT_FALSE(report.isEmpty()) << "the comments panel or the recent chart's link is missing:\n"
                                   << reportText(again).toStdString();
    panels = docks(report);
    EXPECT_EQ(panels[111]["area"], QStringLiteral("bottom"));
    EXPECT_EQ(panels[107]["area"], QStringLiteral("right"));
    EXPECT_EQ(panels[107]["shown"], QStringLiteral("1")) << "the start page shows at every start";

    // The start page's link of the first chart opens it beside the second.
    QPoint at;
    ASSERT_TRUE(linkAt(report, QStringLiteral("app:open:first.ztx"), at));
    ASSERT_TRUE(clickAt(at));
    report = reportWhen(again, [&first](const QString &text) {
        return text.contains(QLatin1String("documents 2\n")) &&
               text.contains(QStringLiteral(" path=") + first + QStringLiteral(" modified=0")) &&
               boxesOf(text, 1) > 0;
    });
    ASSERT_FALSE(report.isEmpty()) << "the recent chart's link did not open it:\n"
                                   << reportText(again).toStdString();
    const int boxes = boxesOf(report, 1);

    // Full screen from the View tab, left with Escape.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("d"), QStringLiteral("f")}));
    report = reportWhen(again, [](const QString &text) {
        return holds(text, "modes", "fullscreen=1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Alt, V, D, F did not enter full screen:\n"
                                   << reportText(again).toStdString();
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("Escape")}));
    report = reportWhen(again, [](const QString &text) {
        return holds(text, "modes", "fullscreen=0");
    });
    ASSERT_FALSE(report.isEmpty()) << "Escape did not leave full screen";

    // Home, Select, All; Ctrl+C; Home, Paste, Paste As New Document.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("h"),
                                     QStringLiteral("s"), QStringLiteral("e"),
                                     QStringLiteral("a")}));
    report = reportWhen(again, [boxes](const QString &text) {
        return QRegularExpression(QStringLiteral("\nstatus 101 %1 of %1 boxes").arg(boxes))
            .match(text)
            .hasMatch();
    });
    ASSERT_FALSE(report.isEmpty()) << "Select All did not select the chart's boxes:\n"
                                   << reportText(again).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+c")));
    QThread::msleep(500);
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("h"),
                                     QStringLiteral("v"), QStringLiteral("n")}));
    report = reportWhen(again, [](const QString &text) {
        return text.contains(QLatin1String("documents 3\n")) &&
               QRegularExpression(QStringLiteral("\ndocument 2 title=\\S+ path= modified=1\n"))
                   .match(text)
                   .hasMatch();
    });
    ASSERT_FALSE(report.isEmpty()) << "Paste As New Document opened no new chart:\n"
                                   << reportText(again).toStdString();
    report = reportWhen(again, [boxes](const QString &text) { return boxesOf(text, 2) == boxes; });
    EXPECT_FALSE(report.isEmpty()) << "the new chart holds the copied boxes:\n"
                                   << reportText(again).toStdString();
}

} // namespace
} // namespace kvx::test::ZentrelWindowFrameTest
