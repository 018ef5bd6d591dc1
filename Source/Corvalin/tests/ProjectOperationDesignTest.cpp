// The project's operations around designs: new easy designs with their design-item style,
// designated field definition 3 with its project-style switch, and the box designs of the own
// sub-chart when the document mode leaves 3.

#include "BoxDesignRecorder.h"
#include "Corvalin/BoxDesigns/EasyDesign.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OperationDoubles.h"
#include "ProjectPeers.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::ProjectOperationDesignTest {

namespace {

using box_design_recorder::BoxDesignRecorder;

// The project style of the project's own properties (field-category defaults of category -1),
// defining the switch that goes with designated field definition 3 only when asked to.
XPtr<DefaultsMapNode> StoreProjectStyle(CProject &project, bool defineSwitch, std::uint8_t value)
{
    XPtr<DefaultsMapNode> categories;
    categories.Assign(new DefaultsMapNode(&project, ciProject));
    EXPECT_TRUE(project.InsertObject(categories.Get()));
    XPtr<DefaultsEntry> entry;
    entry.Assign(new DefaultsEntry);
    categories->entries[-1] = entry;
    XPtr<StoredPropNode> stored;
    stored.Assign(new StoredPropNode(&project, 1));
    EXPECT_TRUE(XCreateProp(&stored->value, xpProjectStyle));
    auto &style = dynamic_cast<CProjectStyle &>(*stored->value);
    style.m_setting10 = value;
    style.m_showGrid = 1;
    stored->value->SetMembers(CProjectStyle::mShowGrid |
                              (defineSwitch ? CProjectStyle::mSetting10 : 0));
    entry->stored[xpProjectStyle] = stored;
    return categories;
}

} // namespace

TEST(ProjectDesignOperations, NewEasyDesignCarriesTheKindAndEveryMemberOfItsProperty)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();

    struct Row
    {
        EXProperty kind;
        int id;
    };
    const Row rows[] = {{xpBoxShadow, -1}, {xpLineStyle, 7}, {xpSpacingStyle, -1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.kind));
        XPtr<XProperty> sample;
        ASSERT_TRUE(XCreateProp(&sample, row.kind));
        const long steps = UndoSteps(*project);

        XPtr<CDataUnknown> out;
        const int id = project->Creation().NewEasyDesign(&out, row.kind, row.id);
        ASSERT_NE(id, -1);
        if (row.id != -1) {
            EXPECT_EQ(id, row.id);
        }
        ASSERT_TRUE(out);
        EXPECT_EQ(out->GetId(), id);
        EXPECT_TRUE(Holds(*project, ciEasyDesign, id));
        EXPECT_EQ(UndoSteps(*project), steps + 1) << "one undoable step";

        auto *design = dynamic_cast<CEasyDesign *>(out.Get());
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->HeldKind(), row.kind);
        EXPECT_NE(design->HeldMembers(), 0);
        EXPECT_EQ(design->HeldMembers(), sample->GetAllMembers());
    }
    // Different kinds give different member masks: the mask follows the property made.
    XPtr<XProperty> shadow, line;
    ASSERT_TRUE(XCreateProp(&shadow, xpBoxShadow));
    ASSERT_TRUE(XCreateProp(&line, xpLineStyle));
    EXPECT_NE(shadow->GetAllMembers(), line->GetAllMembers());

    const long steps = UndoSteps(*project);
    XPtr<CDataUnknown> last;
    const int id = project->Creation().NewEasyDesign(&last, xpBoxShadow, -1);
    ASSERT_NE(id, -1);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(Holds(*project, ciEasyDesign, id)) << "undo takes the design away";
    EXPECT_EQ(UndoSteps(*project), steps);
}

TEST(ProjectDesignOperations, NewEasyDesignMakesNothingForAnUnknownKindOrATakenId)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    StandInCreator makeDesigns(ciEasyDesign, [](CDataUnknown *holder, int id) {
        return ChartNode::New(holder, id, ciEasyDesign);
    });
    ASSERT_EQ(project->Creation().NewEasyDesign(nullptr, xpBoxShadow, 5), 5);
    const int calls = makeDesigns.calls;
    const long steps = UndoSteps(*project);

    XPtr<CDataUnknown> out;
    out.Assign(project.Get());
    EXPECT_EQ(project->Creation().NewEasyDesign(&out, -1, -1), -1) << "-1 is no property kind";
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(project->Creation().NewEasyDesign(&out, 9999, -1), -1);
    EXPECT_EQ(project->Creation().NewEasyDesign(&out, xpBoxShadow, 5), -1) << "id 5 is taken";
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(makeDesigns.calls, calls) << "nothing was made";
    EXPECT_EQ(UndoSteps(*project), steps);
}

TEST(ProjectDesignOperations, NewEasyDesignThatCannotBeMadeAnswersMinusOne)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    StandInCreator refuseDesigns(
        ciEasyDesign, [](CDataUnknown *, int) { return static_cast<CDataUnknown *>(nullptr); });
    XPtr<CDataUnknown> out;
    out.Assign(project.Get());
    EXPECT_EQ(project->Creation().NewEasyDesign(&out, xpBoxShadow, -1), -1);
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(refuseDesigns.calls, 1);
    EXPECT_EQ(UndoSteps(*project), 0);
    EXPECT_EQ(project->Creation().NewEasyDesign(nullptr, xpBoxShadow, -1), -1)
        << "no failure left behind";
}

TEST(ProjectDesignOperations, ThirdDesignatedFieldAndItsSwitch)
{
    HeapBalance balance;
    XPtr<CProject> project = PeerProject();
    XPtr<XChFieldDef> first;
    XPtr<XChFieldDef> second;
    ASSERT_EQ(project->NewFieldDef(&first, 1), 1);
    ASSERT_EQ(project->NewFieldDef(&second, 2), 2);

    // None designated: -1, an empty reference and the switch as the new project's style has it.
    XPtr<XChFieldDef> out;
    out.Assign(first.Get());
    std::uint8_t flag = 7;
    XPropAuto<CProjectStyleProp> started(CProjectStyle::mSetting10);
    ASSERT_TRUE(project->GetProp(&started, false));
    ASSERT_TRUE(started.m_members & CProjectStyle::mSetting10);
    EXPECT_EQ(project->Fields().GetThirdDesignatedField(&out, &flag), -1);
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(flag, started.m_setting10);

    const std::int32_t id2 = 2;
    project->ExchAttr(-86, &id2, 0);
    XPtr<DefaultsMapNode> categories = StoreProjectStyle(*project, true, 1);
    EXPECT_EQ(project->Fields().GetThirdDesignatedField(&out, &flag), 2);
    EXPECT_EQ(out.Get(), second.Get());
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(project->Fields().GetThirdDesignatedField(nullptr, nullptr), 2)
        << "both outs may be null";
}

TEST(ProjectDesignOperations, ThirdDesignatedFieldSwitchIsOffWhenTheStyleDoesNotDefineIt)
{
    HeapBalance balance;
    XPtr<CProject> project = PeerProject();
    XPtr<XChFieldDef> fieldDef;
    ASSERT_EQ(project->NewFieldDef(&fieldDef, 3), 3);
    const std::int32_t id = 3;
    project->ExchAttr(-86, &id, 0);
    // The stored value is 1 but the stored style does not hold the member.
    XPtr<DefaultsMapNode> categories = StoreProjectStyle(*project, false, 1);
    std::uint8_t flag = 9;
    EXPECT_EQ(project->Fields().GetThirdDesignatedField(nullptr, &flag), 3);
    EXPECT_EQ(flag, 0);
}

TEST(ProjectDesignOperations, LeavingModeThreeGivesTheOwnSubChartItsBoxDesignsAlone)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    BoxDesignRecorder recorder;

    // Without an own sub-chart nothing is asked.
    project->Creation().SetDocumentMode(3);
    EXPECT_EQ(project->Creation().SetDocumentMode(1), 3);
    EXPECT_TRUE(recorder.calls.empty());

    XPtr<ChartNode> scenario = AddNode(project.Get(), ciScenario, 1);
    XPtr<ChartNode> hierarchy = AddNode(scenario.Get(), ciHierarchy, 1);
    XPtr<ChartNode> chart = AddNode(hierarchy.Get(), ciChart, 1);
    XPtr<ChartNode> subChart = AddNode(chart.Get(), ciSubChart, 1);
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), ciSubChart);
    ASSERT_EQ(project->Document().OwnSubChart(), subChart.Get());

    struct Row
    {
        int from;
        int to;
        bool asked;
    };
    const Row rows[] = {{1, 3, false}, {3, 3, false}, {3, 0, true},
                        {0, 2, false}, {2, 3, false}, {3, 2, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " -> " + std::to_string(row.to));
        ASSERT_EQ(project->Document().DocumentMode(), row.from);
        recorder.calls.clear();
        EXPECT_EQ(project->Creation().SetDocumentMode(row.to), row.from);
        EXPECT_EQ(project->Document().DocumentMode(), row.to);
        if (!row.asked) {
            EXPECT_TRUE(recorder.calls.empty());
            continue;
        }
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls[0].subChart, static_cast<XChSubChart *>(subChart.Get()));
        EXPECT_EQ(recorder.calls[0].chart, nullptr);
        EXPECT_EQ(recorder.calls[0].assigner, nullptr);
        EXPECT_FALSE(recorder.calls[0].flag);
    }
}

TEST(ProjectDesignOperations, BoxDesignsWithoutAnImplementationDoNothing)
{
    const kvxutils::SetBoxDesignsFn previous = kvxutils::InstallSetBoxDesigns(nullptr);
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<ChartNode> scenario = AddNode(project.Get(), ciScenario, 1);
    XPtr<ChartNode> hierarchy = AddNode(scenario.Get(), ciHierarchy, 1);
    XPtr<ChartNode> chart = AddNode(hierarchy.Get(), ciChart, 1);
    XPtr<ChartNode> subChart = AddNode(chart.Get(), ciSubChart, 1);
    EXPECT_FALSE(kvxutils::SetBoxDesigns(subChart.Get(), nullptr, nullptr, false));
    EXPECT_FALSE(kvxutils::SetBoxDesigns(nullptr, nullptr, nullptr, false));
    project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), ciSubChart);
    project->Creation().SetDocumentMode(3);
    EXPECT_EQ(project->Creation().SetDocumentMode(0), 3) << "the mode changes all the same";
    EXPECT_EQ(project->Document().DocumentMode(), 0);
    kvxutils::InstallSetBoxDesigns(previous);
}

} // namespace kvx::test::ProjectOperationDesignTest
