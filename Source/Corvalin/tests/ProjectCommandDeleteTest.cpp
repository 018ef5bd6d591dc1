// The delete command: which objects go, which stay or are emptied, which go in place of
// another, and positions removed deepest first.

#include "CommandTestFixture.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test {

namespace {

int Delete(CProject &project, std::initializer_list<XObj *> targets)
{
    auto list = ListOf(targets);
    return project.ExecuteCommand(XCommand(static_cast<XObj *>(list.Get())));
}

} // namespace

TEST(ProjectCommandDelete, KeepsOrDeletesByClassAndId)
{
    struct Row
    {
        const char *what;
        int classId;
        int id;
        bool deleted;
    };
    const Row rows[] = {
        {"constant 100 is built in", ciConstant, 100, false},
        {"constant 101", ciConstant, 101, true},
        {"the built-in criteria", ciCriteria, 0, false},
        {"a criteria", ciCriteria, 4, true},
        {"a parameter", 17, 0, true},
        {"a high parameter", 10001, 2, true},
        {"a hierarchy", ciHierarchy, 1, true},
        {"a person", ciPerson, 3, true},
        {"a drawing", ciDrawing, 3, true},
        {"a summary item", ciSummaryItem, 3, true},
        {"a staging-area item", ciStagingAreaItem, 3, true},
        {"a report group item", ciRepGroupItem, 3, true},
        {"a record is not deleted by command", ciRecord, 3, false},
        {"a connector is not deleted by command", ciConnector, 3, false},
        {"a clamping item outside a clamping", ciClampingItem, 3, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        XPtr<CmdNode> object = f.Node(row.id, row.classId);
        Delete(*f.project, {AsObj(object.Get())});
        EXPECT_EQ(object->IsDeleted(), row.deleted);
        EXPECT_EQ(Holds(*f.scenario, row.classId, row.id), !row.deleted);
        EXPECT_EQ(f.project->GetResult(), 0);
        EXPECT_EQ(UndoCount(*f.project), row.deleted ? 1u : 0u);
    }
}

TEST(ProjectCommandDelete, ObjectsOfAnotherProjectStay)
{
    HeapBalance balance;
    Fixture f;
    Fixture other;
    XPtr<CmdNode> foreign = other.Node(101, ciConstant);
    Delete(*f.project, {AsObj(foreign.Get())});
    EXPECT_FALSE(foreign->IsDeleted());
    EXPECT_EQ(f.project->GetResult(), 0);
}

TEST(ProjectCommandDelete, UndoBringsTheObjectBack)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> constant = f.Node(101, ciConstant);
    Delete(*f.project, {AsObj(constant.Get())});
    ASSERT_TRUE(constant->IsDeleted());
    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
    EXPECT_FALSE(constant->IsDeleted());
    EXPECT_TRUE(Holds(*f.scenario, ciConstant, 101));
    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, 1, nullptr));
    EXPECT_TRUE(constant->IsDeleted());
}

TEST(ProjectCommandDelete, SubChartsOtherThanTheRootGoInOneStep)
{
    struct Row
    {
        const char *what;
        int id;
        bool deleted;
    };
    const Row rows[] = {
        {"the root sub-chart", -1, false},
        {"the chart's own sub-chart (the chart's id)", 4, false},
        {"another sub-chart", 5, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        XPtr<CmdNode> chart = f.Node(4, ciChart);
        XPtr<CmdNode> other = f.Node(9, ciConstant);
        XPtr<CmdNode> subChart = f.Node(row.id, ciSubChart, chart.Get());
        f.project->ExecuteCommand(XCommand(AsObj(other.Get()), Int(3)));
        ASSERT_EQ(UndoCount(*f.project), 1u);

        Delete(*f.project, {AsObj(subChart.Get())});
        EXPECT_EQ(subChart->IsDeleted(), row.deleted);
        // A deletion is one more step of the history; one that deletes nothing adds none.
        EXPECT_EQ(UndoCount(*f.project), row.deleted ? 2u : 1u);
        EXPECT_EQ(f.project->GetResult(), 0);
    }
}

TEST(ProjectCommandDelete, ABuiltInIndexIsEmptiedAndKept)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> builtIn = f.Node(-2, ciIndex);
    XPtr<CmdNode> item1 = f.Node(1, ciIndexItem, builtIn.Get());
    XPtr<CmdNode> item2 = f.Node(2, ciIndexItem, builtIn.Get());
    XPtr<CmdNode> userIndex = f.Node(9, ciIndex);
    XPtr<CmdNode> userItem = f.Node(1, ciIndexItem, userIndex.Get());

    Delete(*f.project, {AsObj(builtIn.Get()), AsObj(userIndex.Get())});
    EXPECT_FALSE(builtIn->IsDeleted());
    EXPECT_TRUE(builtIn->children.empty());
    EXPECT_TRUE(item1->IsDeleted());
    EXPECT_TRUE(item2->IsDeleted());
    EXPECT_TRUE(userIndex->IsDeleted());
    EXPECT_EQ(f.project->GetResult(), 0);
}

TEST(ProjectCommandDelete, AKind3FieldDefinitionUnlinksItsValuesFirst)
{
    for (int kind : {3, 1}) {
        SCOPED_TRACE(kind);
        HeapBalance balance;
        Fixture f;
        XPtr<CmdNode> field = f.Node(6, ciFieldDef);
        field->fieldKind = kind;
        Delete(*f.project, {AsObj(field.Get())});
        EXPECT_TRUE(field->IsDeleted());
        const std::vector<std::int32_t> expected =
            kind == 3 ? std::vector<std::int32_t>{0, 0, 0, -1} : std::vector<std::int32_t>{};
        EXPECT_EQ(field->unlinkWords, expected);
    }
}

TEST(ProjectCommandDelete, GroupsAndClampingItemsGoThroughTheirCriteria)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> group = f.Node(4, ciRefGroup, f.project.Get());
    XPtr<CmdNode> groupCriteria = f.Node(4, ciCriteria, f.project.Get());
    XPtr<CmdNode> builtInGroup = f.Node(0, ciRefGroup, f.scenario.Get());
    XPtr<CmdNode> clamping = f.Node(1, ciClamping);
    XPtr<CmdNode> item = f.Node(7, ciClampingItem, clamping.Get());
    XPtr<CmdNode> itemCriteria = f.Node(7, ciCriteria, f.project.Get());
    XPtr<CmdNode> lonelyItem = f.Node(8, ciClampingItem, clamping.Get());
    XPtr<CmdNode> nestedGroup = f.Node(5, ciRefGroup, f.scenario.Get());
    XPtr<CmdNode> nestedCriteria = f.Node(5, ciCriteria, f.project.Get());

    Delete(*f.project, {AsObj(group.Get()), AsObj(builtInGroup.Get()), AsObj(item.Get()),
                        AsObj(lonelyItem.Get()), AsObj(nestedGroup.Get())});
    EXPECT_TRUE(groupCriteria->IsDeleted()) << "the group's criteria goes";
    EXPECT_TRUE(group->IsDeleted()) << "and takes its expression group along";
    EXPECT_FALSE(builtInGroup->IsDeleted());
    EXPECT_TRUE(itemCriteria->IsDeleted()) << "the criteria goes in place of its item";
    EXPECT_FALSE(item->IsDeleted());
    EXPECT_TRUE(lonelyItem->IsDeleted()) << "an item without criteria goes itself";
    EXPECT_FALSE(nestedGroup->IsDeleted()) << "only groups of the project go through criteria";
    EXPECT_FALSE(nestedCriteria->IsDeleted());
}

TEST(ProjectCommandDelete, AuxiliaryLinesGoThroughTheirFormatAndOfficesOnlyWhenEmpty)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> hierarchy = f.Node(1, ciHierarchy);
    XPtr<CmdNode> format = f.Node(5, ciAuxFmt, hierarchy.Get());
    XPtr<CmdNode> line = f.Node(5, ciAuxLine);
    line->formatHolder = AsObj(hierarchy.Get());
    XPtr<CmdNode> bareLine = f.Node(6, ciAuxLine);
    bareLine->formatHolder = AsObj(hierarchy.Get());
    XPtr<CmdNode> office = f.Node(1, -9);
    office->memberCount = 2;
    XPtr<CmdNode> emptyOffice = f.Node(2, -9);

    Delete(*f.project, {AsObj(line.Get()), AsObj(bareLine.Get()), AsObj(office.Get()),
                        AsObj(emptyOffice.Get())});
    EXPECT_TRUE(format->IsDeleted()) << "the format goes in place of the line";
    EXPECT_FALSE(line->IsDeleted());
    EXPECT_TRUE(bareLine->IsDeleted()) << "a line without format goes itself";
    EXPECT_FALSE(office->IsDeleted());
    EXPECT_TRUE(emptyOffice->IsDeleted());
}

TEST(ProjectCommandDelete, PositionsGoDeepestFirst)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> subChart = f.Node(2, ciSubChart);
    XPtr<CmdPosition> root = InsertCmdPosition(*f.project, subChart.Get(), 1, &f.log);
    XPtr<CmdPosition> child = InsertCmdPosition(*f.project, root.Get(), 2, &f.log);
    XPtr<CmdPosition> grandChild = InsertCmdPosition(*f.project, child.Get(), 3, &f.log);
    XPtr<CmdPosition> fixedChild = InsertCmdPosition(*f.project, root.Get(), 4, &f.log);
    XPtr<CmdPosition> sibling = InsertCmdPosition(*f.project, root.Get(), 5, &f.log);
    fixedChild->removable = false;
    XPtr<CmdNode> constant = f.Node(101, ciConstant);
    f.project->ExecuteCommand(XCommand(AsObj(constant.Get()), Int(3)));
    ASSERT_EQ(UndoCount(*f.project), 1u);

    // Parents are met first; a duplicate target is handled once.
    Delete(*f.project, {AsObj(root.Get()), AsObj(child.Get()), AsObj(fixedChild.Get()),
                        AsObj(grandChild.Get()), AsObj(child.Get()), AsObj(sibling.Get())});
    EXPECT_EQ(f.log.events,
              (std::vector<std::string>{"remove 3", "remove 2", "remove 5", "remove 1"}));
    EXPECT_FALSE(fixedChild->IsDeleted()) << "a position that cannot be removed stays";
    EXPECT_EQ(f.project->GetResult(), 0);
    EXPECT_EQ(UndoCount(*f.project), 2u) << "the removal is a step of its own, kept for undo";
    EXPECT_TRUE(f.project->Steps().IsRecording()) << "no step is open any more";
}

TEST(ProjectCommandDelete, TheFirstFailureStopsBothDeletionLoops)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> subChart = f.Node(2, ciSubChart);
    XPtr<CmdPosition> root = InsertCmdPosition(*f.project, subChart.Get(), 1, &f.log);
    XPtr<CmdPosition> child = InsertCmdPosition(*f.project, root.Get(), 2, &f.log);
    child->failRemoval = true;
    XPtr<CmdNode> constant = f.Node(101, ciConstant);
    EXPECT_EQ(Delete(*f.project, {AsObj(constant.Get()), AsObj(root.Get()), AsObj(child.Get())}),
              -3);
    EXPECT_EQ(f.log.events, std::vector<std::string>{"remove 2"});
    EXPECT_FALSE(root->IsDeleted());
    EXPECT_FALSE(constant->IsDeleted());
}

TEST(ProjectCommandDelete, ARemovalInsideAnOpenStepIsUndoneWithTheRestOfIt)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> node = f.Node(1);
    XPtr<CmdNode> subChart = f.Node(2, ciSubChart);
    XPtr<CmdPosition> position = InsertCmdPosition(*f.project, subChart.Get(), 3, &f.log);
    f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(1)));
    ASSERT_EQ(UndoCount(*f.project), 1u);

    f.project->OpenStep(0, 0, true);
    f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(2)));
    Delete(*f.project, {AsObj(position.Get())});
    EXPECT_TRUE(f.project->Steps().IsRecording()) << "the outer step goes on recording";
    f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(3)));
    f.project->CloseStep(0, false);

    EXPECT_TRUE(position->IsDeleted());
    EXPECT_EQ(node->value, 3);
    EXPECT_EQ(UndoCount(*f.project), 2u) << "the earlier step is kept and the new one added";
    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
    EXPECT_EQ(f.project->GetResult(), 0);
    EXPECT_EQ(node->value, 1) << "the whole outer step is undone";
    EXPECT_EQ(UndoCount(*f.project), 1u);
}

TEST(ProjectCommandDelete, ChartsGoWithTheirScenarioWhenTheyAreItsOnlyChart)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> lonely = f.Node(1, ciChart);
    XPtr<CmdNode> otherScenario = f.Node(2, ciScenario, f.project.Get());
    XPtr<CmdNode> first = f.Node(1, ciChart, otherScenario.Get());
    XPtr<CmdNode> second = f.Node(2, ciChart, otherScenario.Get());

    Delete(*f.project, {AsObj(lonely.Get()), AsObj(first.Get())});
    EXPECT_TRUE(f.scenario->IsDeleted()) << "the only chart takes its scenario along";
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_FALSE(otherScenario->IsDeleted());
    EXPECT_FALSE(second->IsDeleted());
}

} // namespace kvx::test
