// The export choice a copy of a chart file is written through, on a designed organisation
// after an edit of the user's: what it names and asks for, and the copy written for each kind
// of object handed to it: the project, one of its boxes and a sub-chart write the whole
// project (the copy opens with every box), leaving the undo history and the modified mark as
// they were; an object of no project writes nothing and the save fails.

#include "ChartOpsTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "ModelTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "ZentrelClient/Document/SaveExportChoice.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::SaveExportChoiceTest {

/// The record boxes of every chart of `project`.
std::size_t recordBoxesOf(XProject *project)
{
    std::size_t count = 0;
    for (const XPtr<XChart> &chart : ChartTemplates::chartsOf(project))
        if (auto *own = dynamic_cast<CChart *>(chart.Get()))
            CChartTree::ForEachBox(
                own->MainRootBox(), [&](CPosition &box) { count += box.IsRecordBox() ? 1 : 0; },
                false, false);
    return count;
}

TEST(SaveExportChoice, ItNamesTheWholeProjectAndAsksForAFullCopy)
{
    CModelTestApp app;
    COrgModel org(app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CPosition *box = org.generator->Boxes().front();
    CSaveExportChoice choice(static_cast<XObj *>(static_cast<XChPosition *>(box)), 0x8);
    EXPECT_EQ(choice.getTopChoice(), static_cast<XObj *>(org.project));
    int option = 0;
    EXPECT_TRUE(choice.enumFlags(&option));
    EXPECT_EQ(option, 0x8) << "the caller's option as given";
    EXPECT_FALSE(choice.enumFlags(nullptr));
    EXPECT_TRUE(choice.solveErrors(nullptr));
    EXPECT_TRUE(choice.acceptPrepared(nullptr));
    XPtr<XIterator> extra;
    EXPECT_FALSE(choice.enumExtraChoices(&extra));
    EXPECT_FALSE(extra);

    CSaveExportChoice none(nullptr, 0);
    EXPECT_EQ(none.getTopChoice(), nullptr);
    XPtr<XIterator> classes;
    EXPECT_FALSE(none.enumChoices(1, &classes));
}

TEST(SaveExportChoice, EveryObjectOfTheProjectWritesTheWholeChartAndNoStep)
{
    CModelTestApp app;
    COrgModel org(app, 24, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An edit of the user's: a new subordinate, a step to undo.
    CPosition *box = org.generator->Boxes()[3];
    XPtr<XChPosition> made;
    ASSERT_TRUE(org.Model().InsertPosition(CZTModel::ikSubordinate,
                                           static_cast<XChPosition *>(box), &made, 0, false));
    const std::vector<QString> steps = undoNames(org.project);
    ASSERT_FALSE(steps.empty());
    const bool modified = org.Model().IsModified();
    const std::size_t boxes = recordBoxesOf(org.project);
    ASSERT_GT(boxes, 24u);
    XPtr<XChSubChart> subChart = org.FirstSubChart();

    struct SCase
    {
        const char *what;
        XObj *object;
        int result;
    };
    const SCase cases[] = {
        {"the project", static_cast<XObj *>(org.project), prOk},
        {"a box", static_cast<XObj *>(static_cast<XChPosition *>(box)), prOk},
        {"a sub-chart", static_cast<XObj *>(subChart.Get()), prOk},
        {"no object", nullptr, prNoProject},
    };
    int at = 0;
    for (const SCase &row : cases) {
        SCOPED_TRACE(row.what);
        const QString path = folder.filePath(QStringLiteral("copy-%1.ztx").arg(++at));
        EXPECT_EQ(CSaveExportChoice::WriteCopy(row.object, 0, path, ftCurrentChart), row.result);
        EXPECT_EQ(undoNames(org.project), steps) << "writing is no step";
        EXPECT_EQ(org.Model().IsModified(), modified);
        if (row.result != prOk) {
            EXPECT_FALSE(QFile::exists(path)) << "nothing written";
            continue;
        }
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &app, path.toStdWString().c_str(), ftCurrentChart, -1), 0);
        XPtr<XProject> copy;
        copy.Attach(read);
        EXPECT_EQ(recordBoxesOf(copy.Get()), boxes) << "the whole chart, the new box too";
        if (auto *own = dynamic_cast<XChProject *>(copy.Get()))
            own->ClearHistory(true, true);
    }
}

} // namespace kvx::test::SaveExportChoiceTest
