// The creation tools in the real program, on an X server, driven with xdotool as a user drives
// them: "Subordinate" on the ribbon's Insert tab clicked three times, then a box: three new
// boxes under it; a rectangle dragged out and a line drawn with the Insert toolbar's tools;
// Ctrl+S; the saved file holds the boxes and both drawings, and the program shows them again
// when it opens the file. The program's window report (ZT_WINDOW_REPORT) gives the places of
// the buttons and boxes and what the window shows. Runs only on the xcb platform (ctest's
// ZentrelClientCreationWindow runs it under a virtual X server); elsewhere it is skipped.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::CreationToolsWindowTest {

/// What a saved chart holds: its boxes and the types of its free drawings.
struct SSavedChart
{
    int boxes = -1;
    std::multiset<int> drawings;
};

SSavedChart savedChart(const QString &path)
{
    SSavedChart saved;
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        return saved;
    project->Attach();
    XPtr<XChScenario> scenario;
    XPtr<XIterator> scenarios;
    XPtr<XIterator> charts;
    project->GetScenarios(&scenarios);
    XPtr<XObj> first;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chartObject;
    CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get()) : nullptr;
    if (chart) {
        saved.boxes = 0;
        chart->ForEachBox([](XChBox *, void *count) { ++*static_cast<int *>(count); },
                          &saved.boxes, true, false);
        for (const auto *list : {&chart->FreeDrawings(), &chart->BoundDrawings()})
            for (CDataUnknown *drawing : *list)
                if (auto *own = dynamic_cast<CDrawing *>(drawing))
                    saved.drawings.insert(own->Type());
    }
    project->ClearHistory(true, true);
    project->Detach();
    return saved;
}

class ZentrelWindowCreation : public CZentrelWindowFixture
{
protected:
    QString Report(const QString &path) const { return reportText(path); }
    static bool clickAt(QPoint at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    }
    /// A drag from `from` to `to` in steps, as a hand moves.
    static bool dragAcross(QPoint from, QPoint to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int step = 1; step <= 6; ++step) {
            QThread::msleep(60);
            const QPoint at = from + (to - from) * step / 6;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return false;
        }
        QThread::msleep(150);
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    /// The rectangle of the report line `key` with `command` as its first (or, for a bar's
    /// button, its second) word.
    static QRect buttonOf(const QString &report, const QString &key, unsigned command)
    {
        for (const QString &line : report.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            const int at = key == QLatin1String("barbutton") ? 2 : 1;
            if (words.size() > at + 4 && words[0] == key &&
                words[at].toUInt() == command)
                return rectAt(words, at + 1);
        }
        return {};
    }
};

TEST_F(ZentrelWindowCreation, SubordinatesARectangleAndALineAreSavedAndShownAgain)
{
    const QString chart = file(QStringLiteral("creation.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 5));
    const SSavedChart written = savedChart(chart);
    ASSERT_GT(written.boxes, 0);
    ASSERT_TRUE(written.drawings.empty());
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    QString report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty()) << program->readAllStandardError().toStdString();
    const QString window = reportLine(report, QStringLiteral("window")).value(0);
    ASSERT_FALSE(window.isEmpty()) << report.toStdString();
    // The server has no window manager: the test gives the window the screen.
    ASSERT_TRUE(fillScreen(window.toULong()));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    QThread::msleep(500);
    const int boxesBefore = drawnBoxes(settledReport(reportFile));
    ASSERT_GT(boxesBefore, 0);

    // The ribbon's Insert tab by its key tips, then its Subordinate button three times.
    ASSERT_TRUE(key(QStringLiteral("alt")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("i")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QStringLiteral("\nribbonbutton %1 ").arg(nmCommand::kAddSubordinate));
    });
    ASSERT_FALSE(report.isEmpty()) << Report(reportFile).toStdString();
    const QRect subordinate = buttonOf(report, QStringLiteral("ribbonbutton"), nmCommand::kAddSubordinate);
    ASSERT_FALSE(subordinate.isEmpty());
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(clickAt(subordinate.center()));
        QThread::msleep(400);
    }
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nstatus 101 Create: 3\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << Report(reportFile).toStdString();

    // A click on a box: three new boxes under it.
    // "box 0 <id> x y w h name".
    const QRect box = rectAt(reportLine(report, QStringLiteral("box 0")), 1);
    ASSERT_FALSE(box.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(box.center()));
    report = reportWhen(reportFile, [boxesBefore](const QString &text) {
        return drawnBoxes(text) == boxesBefore + 3 && text.contains(QLatin1String("\ntool 0 0 "));
    });
    ASSERT_FALSE(report.isEmpty()) << Report(reportFile).toStdString();

    // A rectangle dragged out, then a line drawn, with the Insert toolbar's tools, on the
    // chart's page below its boxes.
    const QRect area = rectAt(reportLine(report, QStringLiteral("area 0")), 0);
    ASSERT_FALSE(area.isEmpty()) << report.toStdString();
    const QRect rectangleButton = buttonOf(report, QStringLiteral("barbutton"), nmCommand::kInsertRectangle);
    const QRect lineButton = buttonOf(report, QStringLiteral("barbutton"), nmCommand::kInsertDiagonalLine);
    ASSERT_FALSE(rectangleButton.isEmpty()) << report.toStdString();
    ASSERT_FALSE(lineButton.isEmpty()) << report.toStdString();
    const QPoint low(area.left() + area.width() / 4, area.bottom() - area.height() / 5);
    ASSERT_TRUE(clickAt(rectangleButton.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QStringLiteral("\ntool 0 %1 ").arg(20));
                 }).isEmpty());
    ASSERT_TRUE(dragAcross(low, low + QPoint(90, 40)));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 0 "));
                 }).isEmpty())
        << "the select tool after the rectangle";
    ASSERT_TRUE(clickAt(lineButton.center()));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QStringLiteral("\ntool 0 %1 ").arg(24));
                 }).isEmpty());
    ASSERT_TRUE(dragAcross(low + QPoint(150, 0), low + QPoint(260, 35)));
    QThread::msleep(500);

    // Ctrl+S, and the file holds it all.
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << Report(reportFile).toStdString();
    program->kill();
    program->waitForFinished(10000);
    program.reset();
    const SSavedChart saved = savedChart(chart);
    EXPECT_EQ(saved.boxes, written.boxes + 3);
    EXPECT_EQ(saved.drawings.count(CDrawing::typeLabel), 1u) << "the rectangle";
    EXPECT_EQ(saved.drawings.count(CDrawing::typeLine), 1u) << "the line";

    // Opened again, the program shows the new boxes.
    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    const QString reopened = settledReport(again);
    ASSERT_FALSE(reopened.isEmpty());
    EXPECT_EQ(drawnBoxes(reopened), boxesBefore + 3);
}

} // namespace kvx::test::CreationToolsWindowTest
