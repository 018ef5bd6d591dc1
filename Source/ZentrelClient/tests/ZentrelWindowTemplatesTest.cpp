// The Templates panel in the real program, on an X server, driven as a user drives it with
// xdotool: a chart whose boxes are blue is saved by the application menu's Save As › template
// into the user's templates folder; View › Templates (key tips Alt, V, P, T) shows the panel
// with that design template on its "Design" page; a right click on its thumbnail opens the
// apply menu, whose "Apply To Entire &Chart" (C) gives every box the template's look as one
// step "Apply template", which one Ctrl+Z takes back; the thumbnail dragged with the mouse onto
// one box gives that box alone the look (the saved file read back); the template clicked and
// the Delete key, answered Yes, remove its file and row and leave the chart. The window report
// (ZT_WINDOW_REPORT) tells where the panel's rows and the boxes are, and the undo steps. Runs
// only on the xcb platform (ctest's ZentrelClientTemplatesWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "ChartTemplateTestSupport.h"
#include "ModelTestSupport.h"
#include "ZentrelWindowFixture.h"

#include "Corvalin/Chart/Chart.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XVersion.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ZentrelWindowTemplatesTest {

constexpr std::uint32_t kBlue = 0x3366CC;

/// The chart at `source` with the look of every level's boxes and of each box given `colour`
/// (as edits of its design and of its boxes would), saved as a chart at `path`.
bool writeColouredChart(XChartApp *host, const QString &source, const QString &path,
                        std::uint32_t colour)
{
    XProject *read = nullptr;
    if (XOpenProjectFile(&read, host, source.toStdWString().c_str(), ftCurrentChart, -1) != 0)
        return false;
    XPtr<XProject> project;
    project.Attach(read);
    auto *own = dynamic_cast<XChProject *>(project.Get());
    bool written = false;
    {
        std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(project.Get());
        XChart *chart = charts.empty() ? nullptr : charts.front().Get();
        bool coloured = chart != nullptr;
        {
            CDoingScope step(own);
            for (int level = -1; chart && level <= 15; ++level) {
                CDesignList *list = ChartTemplates::wholeBoxList(chart, level);
                XPtr<CDesignItem> item;
                if (!list || !list->SetItem(&item, xpBoxStyle, CBoxStyle::mBackground) || !item) {
                    coloured = false;
                    continue;
                }
                XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
                look.m_background.m_type = 1;
                look.m_background.m_color = colour;
                item->SetProp(&look);
            }
            // And each box's own look, as a fill colour given to all the boxes.
            auto *drawn = dynamic_cast<CChart *>(chart);
            coloured = coloured && drawn;
            if (drawn)
                CChartTree::ForEachBox(
                    drawn->MainRootBox(),
                    [&](CPosition &box) {
                        if (!box.IsRecordBox())
                            return;
                        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
                        look.m_background.m_type = 1;
                        look.m_background.m_color = colour;
                        box.ReadNotified(&look);
                    },
                    false, false);
        }
        written = coloured && own &&
                  XSaveProjectFile(own, path.toStdWString().c_str(), ftCurrentChart, true) == 0;
    }
    if (own)
        own->ClearHistory(true, true);
    return written;
}

/// The lines of the report whose first word is `key`, split into words.
std::vector<QStringList> linesOf(const QString &report, const QString &key)
{
    std::vector<QStringList> found;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            found.push_back(line.split(QLatin1Char(' ')));
    return found;
}

class ZentrelWindowTemplates : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    static QString UndoLine(const QString &text)
    {
        for (const QString &row : text.split(QLatin1Char('\n')))
            if (row.startsWith(QLatin1String("undo ")))
                return row;
        return {};
    }
    static bool UndoNamed(const QString &text, const QString &name)
    {
        return UndoLine(text).endsWith(QLatin1Char(' ') + name);
    }
    /// The program started on `chart` saves it by the application menu's Save As › template
    /// as `target`, and ends.
    void SaveAsTemplate(const QString &chart, const QString &target)
    {
        const QString saving = file(QStringLiteral("saving.txt"));
        startFillingScreen(chart, saving);
        const QString shown = settledReport(saving);
        ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
        const QRect menuButton = rectAt(reportLine(shown, QStringLiteral("ribbonfile")), 0);
        ASSERT_FALSE(menuButton.isEmpty()) << shown.toStdString();
        ASSERT_TRUE(clickAt(menuButton.center()));
        const auto saveAsEntry = [](const QString &text) {
            for (const QStringList &words : linesOf(text, QStringLiteral("appmenupopup")))
                if (words.mid(6).join(QLatin1Char(' ')).startsWith(QLatin1String("Save As")))
                    return rectAt(words, 1);
            return QRect();
        };
        QString text = reportWhen(saving, [&](const QString &t) { return !saveAsEntry(t).isEmpty(); });
        ASSERT_FALSE(text.isEmpty()) << "the menu shows Save As: " << reportText(saving).toStdString();
        const QPoint saveAs = saveAsEntry(text).center();
        for (const int step : {-4, 0}) {
            ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(saveAs.x() + step),
                             QString::number(saveAs.y())}));
            QThread::msleep(200);
        }
        const QString entry = QStringLiteral("appmenuitem %1").arg(nmCommand::kSaveAsTemplate);
        text = reportWhen(saving, [&](const QString &t) {
            return reportLine(t, entry).value(4) == QLatin1String("1");
        });
        ASSERT_FALSE(text.isEmpty()) << "Save As offers a template: " << reportText(saving).toStdString();
        const QRect item = rectAt(reportLine(text, entry), 0);
        // Along the entry's row into the sub-menu, then onto the entry.
        ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(item.left() + 4),
                         QString::number(saveAs.y())}));
        QThread::msleep(200);
        ASSERT_TRUE(clickAt(item.center()));
        text = reportWhen(saving, [](const QString &t) {
            return !reportLine(t, QStringLiteral("dialogchoice fileType")).isEmpty();
        });
        ASSERT_FALSE(text.isEmpty()) << "a save dialog: " << reportText(saving).toStdString();
        QThread::msleep(500);
        ASSERT_TRUE(key(QStringLiteral("alt+n")));
        ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), target}));
        ASSERT_TRUE(key(QStringLiteral("Return")));
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(target) && clock.elapsed() < 60000)
            QThread::msleep(100);
        QThread::msleep(1000);
        ASSERT_TRUE(QFileInfo::exists(target)) << reportText(saving).toStdString();
        program->kill();
        program->waitForFinished(10000);
        program.reset();
        // The program's template: a design template of the current template format.
        CModelTestApp app;
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &app, target.toStdWString().c_str(), -1, -1), 0);
        XPtr<XProject> project;
        project.Attach(read);
        auto *own = dynamic_cast<XChProject *>(project.Get());
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetVersion()->GetFileType(), int(ftCurrentTemplate));
        EXPECT_EQ(own->GetVersion()->GetTemplateType(), 0);
        own->ClearHistory(true, true);
    }
    /// Presses at `from`, moves to `to` in steps and lets go, as a hand drags.
    static ::testing::AssertionResult dragWithMouse(QPoint from, QPoint to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "no press";
        for (int step = 1; step <= 12; ++step) {
            QThread::msleep(120);
            const QPoint at = from + (to - from) * step / 12;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return ::testing::AssertionFailure() << "no move";
        }
        QThread::msleep(500);
        if (!xdo({QStringLiteral("mouseup"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "no release";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ZentrelWindowTemplates, ATemplateAppliedFromThePanelIsUndoneAndItsThumbnailDraggedOntoABoxColoursThatBox)
{
    const QString chart = file(QStringLiteral("templates.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    // The user's templates folder (the documents folder of the program's home).
    const QString templates = home.filePath(QStringLiteral("Documents/My Charts/V11/Templates"));
    ASSERT_TRUE(QDir().mkpath(templates));
    const QString blueChart = file(QStringLiteral("blue.ztx"));
    {
        CModelTestApp app;
        ASSERT_TRUE(writeColouredChart(&app, chart, blueChart, kBlue));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAsTemplate(blueChart, QDir(templates).filePath(QStringLiteral("Blue.ztxt"))));
    startFillingScreen(chart, report());
    const QString shown = settledReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const QString undoBefore = UndoLine(shown);

    // View › Templates: the panel with the template on its Design page.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("p"), QStringLiteral("t")}));
    const QString listed = reportWithLine(report(), QStringLiteral("templaterow 0 0"));
    ASSERT_FALSE(listed.isEmpty()) << Report().toStdString();
    const QStringList row = reportLine(listed, QStringLiteral("templaterow 0 0"));
    ASSERT_EQ(row.value(4), QStringLiteral("Blue")) << listed.toStdString();
    const QPoint thumbnail = rectAt(row, 0).center();

    // Its menu: Apply To Entire Chart.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(thumbnail.x()),
                     QString::number(thumbnail.y()), QStringLiteral("click"), QStringLiteral("3")}));
    QThread::msleep(600);
    ASSERT_TRUE(keysInTurn({QStringLiteral("c")}));
    const QString applied = reportWhen(report(), [](const QString &text) {
        return UndoNamed(text, QStringLiteral("Apply template"));
    });
    ASSERT_FALSE(applied.isEmpty()) << Report().toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(report(), [&](const QString &text) {
                     return UndoLine(text) == undoBefore;
                 }).isEmpty())
        << "one Ctrl+Z takes the template back\n"
        << Report().toStdString();

    // The thumbnail dragged onto one box: that box alone.
    const std::map<long, QRect> boxes = boxesById(reportText(report()));
    ASSERT_GE(boxes.size(), 3u);
    // A box below the top one, well inside the view (left of the panel).
    auto target = boxes.end();
    for (auto each = std::next(boxes.begin()); each != boxes.end(); ++each)
        if (each->second.center().x() > 200 && each->second.right() < thumbnail.x() - 150 &&
            (target == boxes.end() || each->second.center().x() > target->second.center().x()))
            target = each;
    ASSERT_NE(target, boxes.end()) << Report().toStdString();
    ASSERT_TRUE(dragWithMouse(thumbnail, target->second.center()));
    ASSERT_FALSE(reportWhen(report(), [](const QString &text) {
                     return UndoNamed(text, QStringLiteral("Apply template"));
                 }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report(), [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << Report().toStdString();

    // The template clicked in its list and the Delete key: after Yes its file goes, and the
    // box selected in the chart stays (the key is the list's).
    const QString blue = QDir(templates).filePath(QStringLiteral("Blue.ztxt"));
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(thumbnail.x()),
                     QString::number(thumbnail.y()), QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(600);
    ASSERT_TRUE(keysInTurn({QStringLiteral("Delete")}));
    QThread::msleep(600);
    ASSERT_TRUE(keysInTurn({QStringLiteral("y")}));
    ASSERT_FALSE(reportWhen(report(), [&](const QString &text) {
                     return !QFileInfo::exists(blue) &&
                            !text.contains(QLatin1String("\ntemplaterow 0 0 "));
                 }).isEmpty())
        << "the template's file and row go\n"
        << Report().toStdString();
    EXPECT_TRUE(reportText(report()).contains(QLatin1String(" modified=0")))
        << "the chart keeps its boxes\n"
        << Report().toStdString();
    EXPECT_EQ(boxesById(reportText(report())).size(), boxes.size());
    program->kill();
    program->waitForFinished(10000);
    program.reset();

    CModelTestApp app;
    XProject *read = nullptr;
    ASSERT_EQ(XOpenProjectFile(&read, &app, chart.toStdWString().c_str(), ftCurrentChart, -1), 0);
    XPtr<XProject> project;
    project.Attach(read);
    {
        std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(project.Get());
        ASSERT_FALSE(charts.empty());
        auto *own = dynamic_cast<CChart *>(charts.front().Get());
        ASSERT_NE(own, nullptr);
        int coloured = 0;
        int boxesSeen = 0;
        CChartTree::ForEachBox(
            own->MainRootBox(),
            [&](CPosition &box) {
                if (!box.IsRecordBox())
                    return;
                ++boxesSeen;
                XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
                const bool blue = box.GetProp(&look, false) && look.m_background.m_color == kBlue;
                EXPECT_EQ(blue, box.GetID() == target->first) << "box " << box.GetID();
                coloured += blue ? 1 : 0;
            },
            false, false);
        EXPECT_EQ(coloured, 1);
        EXPECT_GE(boxesSeen, 12);
    }
    if (auto *own = dynamic_cast<XChProject *>(project.Get()))
        own->ClearHistory(true, true);
}

} // namespace kvx::test::ZentrelWindowTemplatesTest
