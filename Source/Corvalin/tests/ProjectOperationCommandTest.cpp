// The project's operations that change the chart through commands: parameters by key, the
// document mode, new constants, scenarios and expression groups, the defaults per category;
// each call is one undoable step.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OperationDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <QString>

#include <gtest/gtest.h>

namespace kvx::test::ProjectOperationCommandTest {

TEST(ProjectOperationCommands, ParametersAreMadeSetAndRemovedByKey)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XVariant seven;
    seven.SetInt(7);
    EXPECT_TRUE(project->Parameters().SetParamValue(1180, 2, seven));
    EXPECT_EQ(UndoSteps(*project), 1) << "made and set in one step";
    XVariant read;
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 2, read));
    EXPECT_EQ(read.GetInt(), 7);

    XVariant text;
    text.SetText(u"abc");
    EXPECT_TRUE(project->Parameters().SetParamValue(1180, 2, text));
    EXPECT_EQ(UndoSteps(*project), 2);
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 2, read));
    EXPECT_EQ(read.GetText(), QStringLiteral("abc"));

    project->UndoRedo(-1);
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 2, read));
    EXPECT_EQ(read.GetInt(), 7) << "undo brings the former value back";
    project->UndoRedo(-1);
    EXPECT_FALSE(project->Parameters().GetParamValue(1180, 2, read))
        << "undo takes the parameter away";
    project->UndoRedo(1);
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 2, read));

    EXPECT_TRUE(project->Parameters().SetParamValue(1180, -4, seven))
        << "a negative index counts as 0";
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 0, read));

    const long steps = UndoSteps(*project);
    project->Parameters().RemoveParam(1180, 2);
    EXPECT_EQ(UndoSteps(*project), steps + 1);
    read.SetInt(1);
    EXPECT_FALSE(project->Parameters().GetParamValue(1180, 2, read));
    EXPECT_TRUE(read.IsEmpty());
    project->Parameters().RemoveParam(1180, 2); // absent: nothing happens
    EXPECT_EQ(UndoSteps(*project), steps + 1);
    EXPECT_TRUE(project->Parameters().GetParamValue(1180, 0, read)) << "only that index goes";
}

TEST(ProjectOperationCommands, TheFirstValueOfAParameterIsOneUndoableAction)
{
    // A parameter that exists without a value (made on its own, or read so from a file): its
    // first value is undone back to no value and redone again, whatever the value's kind.
    XVariant integer;
    integer.SetInt(7);
    XVariant switchOn;
    switchOn.SetBool(true);
    XVariant amount;
    amount.SetAmount(2.5);
    XVariant text;
    text.SetText(u"abc");
    XVariant bytes;
    const unsigned char block[] = {1, 2, 3};
    bytes.SetBytes(sizeof block, block);
    for (const XVariant *value : {&integer, &switchOn, &amount, &text, &bytes}) {
        SCOPED_TRACE(value->GetKind());
        HeapBalance balance;
        XPtr<CProject> project = AttachedProject();
        EXPECT_EQ(
            project->ExecuteCommand(XCommand(static_cast<XChProject *>(project.Get()), 1180, 3)),
            0);
        XVariant read;
        ASSERT_TRUE(project->Parameters().GetParamValue(1180, 3, read));
        ASSERT_TRUE(read.IsEmpty());
        const long steps = UndoSteps(*project);

        EXPECT_TRUE(project->Parameters().SetParamValue(1180, 3, *value));
        EXPECT_EQ(UndoSteps(*project), steps + 1) << "one step";
        ASSERT_TRUE(project->Parameters().GetParamValue(1180, 3, read));
        EXPECT_FALSE(read.IsEmpty());
        const XVariant set = read;

        EXPECT_EQ(project->UndoRedo(-1), 0);
        ASSERT_TRUE(project->Parameters().GetParamValue(1180, 3, read))
            << "the parameter itself stays";
        EXPECT_TRUE(read.IsEmpty()) << "undo takes the first value away";
        EXPECT_TRUE(project->GetRedoSteps(nullptr));

        EXPECT_EQ(project->UndoRedo(1), 0);
        ASSERT_TRUE(project->Parameters().GetParamValue(1180, 3, read));
        EXPECT_EQ(read.GetKind(), set.GetKind()) << "redo sets it again";
        EXPECT_TRUE(read == set);
    }
}

TEST(ProjectOperationCommands, ParameterValuesThatCannotBeKeptMakeNothing)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XVariant value;
    value.SetInt(1);
    EXPECT_FALSE(project->Parameters().SetParamValue(4001, 0, value)) << "4001 is no parameter id";
    EXPECT_FALSE(project->Parameters().GetParam(4001, 0, nullptr));

    XVariant numbers;
    const double list[] = {1.0, 2.0};
    numbers.SetNumbers(2, list);
    EXPECT_FALSE(project->Parameters().SetParamValue(12, 0, numbers))
        << "a parameter keeps no number list";
    EXPECT_FALSE(project->Parameters().GetParam(12, 0, nullptr))
        << "the step took the new parameter back";
    EXPECT_EQ(UndoSteps(*project), 0);
    EXPECT_TRUE(project->Parameters().SetParamValue(12, 0, value)) << "no failure is left pending";
}

TEST(ProjectOperationCommands, DocumentModeThreeDeletesProfilesIndexesAndReportsInOneStep)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    AddNode(project.Get(), ciReport, 1);
    AddNode(project.Get(), ciReport, 2);
    AddNode(project.Get(), ciIndex, 5);
    XPtr<XChProfile> member;
    XPtr<XChProfile> composite;
    const int memberId = project->NewProfile(&member);
    const int compositeId = project->NewProfile(&composite);
    ASSERT_TRUE(composite && composite->AddCompositeProfile(false, member.Get()));
    XPtr<ChartNode> builtIn = AddNode(project.Get(), ciIndex, -2);
    const long steps = UndoSteps(*project);

    EXPECT_EQ(project->Creation().SetDocumentMode(3), 0);
    EXPECT_EQ(project->Document().DocumentMode(), 3);
    for (auto [classId, id] : {std::pair{int(ciReport), 1},
                               {int(ciReport), 2},
                               {int(ciIndex), 5},
                               {int(ciProfile), memberId},
                               {int(ciProfile), compositeId}}) {
        SCOPED_TRACE(classId);
        EXPECT_FALSE(Holds(*project, classId, id));
    }
    EXPECT_TRUE(Holds(*project, ciIndex, -2)) << "a built-in index stays";
    EXPECT_EQ(UndoSteps(*project), steps + 1) << "one undoable step";

    EXPECT_EQ(project->Creation().SetDocumentMode(3), 3) << "again: nothing changes";
    EXPECT_EQ(UndoSteps(*project), steps + 1);

    project->UndoRedo(-1);
    EXPECT_TRUE(Holds(*project, ciReport, 1));
    EXPECT_TRUE(Holds(*project, ciReport, 2));
    EXPECT_TRUE(Holds(*project, ciIndex, 5));
    EXPECT_TRUE(Holds(*project, ciProfile, memberId));
    XPtr<XIterator> members;
    composite->GetCompositeProfiles(false, &members, nullptr);
    XPtr<XObj> first;
    ASSERT_TRUE(members && members->Next(first)) << "the composite holds its member again";
    EXPECT_EQ(first->AsDataUnknown()->GetId(), memberId);

    EXPECT_EQ(project->Creation().SetDocumentMode(1), 3);
    EXPECT_EQ(project->Document().DocumentMode(), 1);
    EXPECT_TRUE(Holds(*project, ciReport, 1)) << "other modes delete nothing";
}

TEST(ProjectOperationCommands, NewConstantMakesOneConstantPerName)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    StandInCreator makeConstants(
        ciConstant, [](CDataUnknown *holder, int id) { return new ConstantNode(holder, id); });
    ASSERT_TRUE(makeConstants.IsRegistered());
    // A constant of id 99 makes 100, the id of the built-in constant, the next one.
    XPtr<ConstantNode> old;
    old.Assign(new ConstantNode(project.Get(), 99));
    old->name = QStringLiteral("Old");
    ASSERT_TRUE(project->InsertObject(old.Get()));

    XPtr<XChConstant> out;
    EXPECT_EQ(project->Creation().NewConstant(&out, QString()), -1);
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(makeConstants.calls, 0);

    const int id = project->Creation().NewConstant(&out, QStringLiteral("Rate"));
    EXPECT_EQ(id, 101) << "100 is skipped";
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetId(), 101);
    EXPECT_EQ(UndoSteps(*project), 1);
    XVariant value;
    XChConstant *found = nullptr;
    project->FindConstant(QStringLiteral("Rate"), value, &found);
    EXPECT_EQ(found, out.Get()) << "the name came with the constant style";
    if (found)
        found->Release();

    XPtr<XChConstant> again;
    EXPECT_EQ(project->Creation().NewConstant(&again, QStringLiteral("Rate")), 101);
    EXPECT_EQ(again.Get(), out.Get());
    EXPECT_EQ(project->Creation().NewConstant(nullptr, QStringLiteral("Old")), 99);
    EXPECT_EQ(makeConstants.calls, 1) << "an existing name makes nothing";
    EXPECT_EQ(UndoSteps(*project), 1);

    EXPECT_EQ(project->Creation().NewConstant(&again, QStringLiteral("rate")), 102)
        << "names keep case";
}

TEST(ProjectOperationCommands, NewScenarioWithChartMakesTheWholeChainOrNothing)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    bool refuse = false;
    StandInCreator makeScenarios(ciScenario, [&refuse](CDataUnknown *holder, int id) {
        ChartNode *node = ChartNode::New(holder, id, ciScenario);
        node->refuseAdding = refuse;
        return node;
    });

    XPtr<XChScenario> scenario;
    const int id = project->Creation().NewScenarioWithChart(&scenario);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(scenario);
    EXPECT_TRUE(Holds(*project, ciScenario, id));
    std::vector<XChart *> charts;
    project->Walks().ForEachChart(
        [](XChart *chart, void *data) {
            static_cast<std::vector<XChart *> *>(data)->push_back(chart);
        },
        &charts);
    ASSERT_EQ(charts.size(), 1u);
    XPtr<XChHierarchy> hierarchy;
    EXPECT_NE(charts[0]->GetHierarchy(&hierarchy), -1);
    auto *chart = dynamic_cast<ChartNode *>(charts[0]);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->children.size(), 1u);
    EXPECT_EQ(chart->children[0]->GetClassId(), ciSubChart);
    EXPECT_EQ(UndoSteps(*project), 1) << "one undoable step";

    XPtr<XChScenario> plain;
    const int second = project->Creation().NewScenario(&plain, nullptr);
    EXPECT_NE(second, -1);
    EXPECT_NE(second, id);
    EXPECT_TRUE(plain);
    {
        StandInCreator refuseSubCharts(ciSubChart, nullptr);
        EXPECT_EQ(project->Creation().NewScenario(&plain, scenario.Get()), -1)
            << "the copy's sub-chart cannot be made here: no scenario is kept";
        EXPECT_TRUE(plain.IsNull());
    }

    refuse = true;
    const long steps = UndoSteps(*project);
    XPtr<XChScenario> failed;
    EXPECT_EQ(project->Creation().NewScenarioWithChart(&failed), -1);
    EXPECT_TRUE(failed.IsNull());
    XPtr<XIterator> scenarios;
    project->GetChildren(ciScenario, &scenarios);
    EXPECT_EQ(scenarios->Count(), 2) << "the half-made scenario was taken back";
    EXPECT_EQ(UndoSteps(*project), steps);
    XVariant value;
    value.SetInt(1);
    EXPECT_TRUE(project->Parameters().SetParamValue(5, 0, value)) << "no failure is left pending";
}

TEST(ProjectOperationCommands, NewExpGroupMarksTheGroupOfTheNewCriteria)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<ChartNode> group;
    bool withGroup = true;
    // The project gives a new criteria its expression group of the same id.
    StandInCreator makeCriteria(ciCriteria, [&](CDataUnknown *holder, int id) {
        return ChartNode::New(holder, id, ciCriteria);
    });
    StandInCreator makeGroups(ciRefGroup, [&](CDataUnknown *holder, int id) -> CDataUnknown * {
        if (!withGroup)
            return nullptr;
        ChartNode *made = ChartNode::New(holder, id, ciRefGroup);
        group = XPtr<ChartNode>(made);
        return made;
    });

    XPtr<CDataUnknown> out;
    const int id = project->Creation().NewExpGroup(&out);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(group);
    EXPECT_EQ(out.Get(), static_cast<CDataUnknown *>(group.Get()));
    EXPECT_TRUE(Holds(*project, ciCriteria, id));
    ASSERT_EQ(group->applied.size(), 1u);
    auto *style = dynamic_cast<CExpGroupStyle *>(group->applied[0].Get());
    ASSERT_TRUE(style);
    EXPECT_EQ(group->applied[0]->GetMembers(), CExpGroupStyle::mGroupFlag);
    EXPECT_EQ(style->m_groupFlag, 1);
    EXPECT_EQ(UndoSteps(*project), 1);

    withGroup = false;
    group.Release();
    EXPECT_EQ(project->Creation().NewExpGroup(&out), -1);
    EXPECT_TRUE(out.IsNull());
}

TEST(ProjectOperationCommands, SetDefaultsApplyThePropertyAsOneStep)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<DefaultsMapNode> categories;
    categories.Assign(new DefaultsMapNode(project.Get(), ciProject));
    ASSERT_TRUE(project->InsertObject(categories.Get()));
    XPtr<DefaultsEntry> entry;
    entry.Assign(new DefaultsEntry);
    categories->entries[2] = entry;
    XPtr<StoredPropNode> stored;
    stored.Assign(new StoredPropNode(project.Get(), 1));
    ASSERT_TRUE(XCreateProp(&stored->value, xpBoxShadow));
    entry->stored[xpBoxShadow] = stored;

    XPropAuto<CBoxShadowProp> property(CShadowStyle::mColor);
    property.m_color = 0x123456;
    project->Defaults().SetFieldCategoryDefault(0x0201, &property);
    EXPECT_EQ(stored->setCalls, 1);
    EXPECT_EQ(dynamic_cast<CShadowStyle &>(*stored->value).m_color, 0x123456u);

    project->Defaults().SetFieldCategoryDefault(0x0301, &property); // no entry of category 3
    project->Defaults().SetDrawingDefault(2, &property);            // no drawing defaults
    EXPECT_EQ(stored->setCalls, 1);
}

} // namespace kvx::test::ProjectOperationCommandTest
