// The hierarchy as a holder: which children it keeps and hands out, the order it writes them
// in, the fields it passes on, and the top level of its organisation.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "HierarchyDoubles.h"
#include "OperationDoubles.h"
#include "RecordTreeBoard.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test {
namespace {

using record_tree_board::Board;
using record_tree_board::BoardBox;

// Notes the children and fields an object writes.
class HierarchyWriteLog final : public XAction
{
public:
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *, int) override { tags.push_back(tag); }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        CDataUnknown *data = child ? child->AsDataUnknown() : nullptr;
        children.push_back(data ? data->GetClassId() : 0);
    }
    const int *GetVersion() override { return version ? &*version : nullptr; }

    std::optional<int> version;
    std::vector<XObj *> references;
    std::vector<int> tags;
    std::vector<int> children;
};

std::vector<int> hierarchyIdsOf(XIterator *iterator)
{
    std::vector<int> ids;
    XPtr<XObj> element;
    while (iterator && iterator->Next(element))
        ids.push_back(element->AsDataUnknown()->GetId());
    return ids;
}

class HierarchyTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    XPtr<hierarchy_doubles::ScenarioDouble> scenario = makeScenario();
    Board board{*project, scenario.Get()};
    CHierarchy &hierarchy = *board.hierarchy;

    XPtr<hierarchy_doubles::ScenarioDouble> makeScenario()
    {
        XPtr<hierarchy_doubles::ScenarioDouble> made;
        made.Assign(new hierarchy_doubles::ScenarioDouble(project.Get(), 7));
        project->InsertObject(made.Get());
        return made;
    }
    CDataUnknown *insertChild(int classId, int id)
    {
        XPtr<hierarchy_doubles::ChildDouble> child;
        child.Assign(new hierarchy_doubles::ChildDouble(&hierarchy, id, classId));
        return project->InsertObject(child.Get()) ? child.Get() : nullptr;
    }
};

TEST_F(HierarchyTest, KeepsChildrenByClassAndRefusesOthers)
{
    struct Row
    {
        int classId;
        bool kept;
        bool found; ///< the rule item is kept but not looked up
    };
    const Row rows[] = {{ciStagingAreaItem, true, true}, {ciAuxFmt, true, true},
                        {ciChart, true, true},           {ciClamping, true, true},
                        {ciClampingItem, true, false},   {ciPosition, false, false},
                        {ciPerson, false, false}};
    for (const Row &row : rows) {
        CDataUnknown *child = insertChild(row.classId, 40);
        EXPECT_EQ(child != nullptr, row.kept) << row.classId;
        XPtr<XObj> found;
        EXPECT_EQ(hierarchy.FindChild(row.classId, 40, &found), row.found) << row.classId;
        EXPECT_EQ(found.Get() != nullptr, row.found) << row.classId;
    }
    EXPECT_EQ(hierarchy.RuleSet()->GetId(), 40);
    EXPECT_EQ(hierarchy.RuleItem()->GetId(), 40);
    XPtr<XIterator> others;
    hierarchy.GetChildren(ciPosition, &others);
    EXPECT_FALSE(others);
}

TEST_F(HierarchyTest, HandsOutRecordsInIdOrderAndFindsThem)
{
    board.NewRecord(nullptr);
    board.NewRecord(nullptr);
    board.NewRecord(nullptr);
    XPtr<XIterator> records;
    hierarchy.GetRecords(&records);
    EXPECT_EQ(hierarchyIdsOf(records.Get()), (std::vector<int>{10, 11, 12}));
    XPtr<XChRecord> record;
    EXPECT_TRUE(hierarchy.GetRecord(11, &record));
    EXPECT_EQ(static_cast<CRecord *>(record.Get())->GetId(), 11);
    EXPECT_FALSE(hierarchy.GetRecord(99, &record));
    EXPECT_FALSE(record);
    XPtr<XIterator> boxes;
    EXPECT_FALSE(hierarchy.GetRecordPositions(99, &boxes));
    EXPECT_TRUE(hierarchy.GetRecordPositions(11, &boxes));
    EXPECT_EQ(boxes->Count(), 0);
}

TEST_F(HierarchyTest, IsEmptyWithChartsButNoRecord)
{
    EXPECT_TRUE(hierarchy.IsEmpty());
    XPtr<XIterator> charts;
    hierarchy.GetCharts(&charts);
    EXPECT_EQ(charts->Count(), 1);
    board.NewRecord(nullptr);
    EXPECT_FALSE(hierarchy.IsEmpty());
}

TEST_F(HierarchyTest, WritesRuleSetFirstThenEachMapInIdOrder)
{
    insertChild(ciStagingAreaItem, 60);
    insertChild(ciAuxFmt, 50);
    board.NewRecord(nullptr);
    insertChild(ciClamping, 1);
    HierarchyWriteLog log;
    hierarchy.WriteChildren(log);
    EXPECT_EQ(log.children,
              (std::vector<int>{ciClamping, ciRecord, ciAuxFmt, ciChart, ciStagingAreaItem}));
}

TEST_F(HierarchyTest, PassesChartPlacementUpAndRuleLinksDown)
{
    struct Row
    {
        int tag;
        int count;
        bool toScenario;
        bool toCharts;
    };
    const Row rows[] = {
        {-36, ciChart, true, false},     // a chart placed after another: the scenario orders
        {-20, ciChart, true, false},     // ... and before another
        {-36, ciPosition, false, false}, // anything else placed: nothing
        {-52, 0, false, true},           // a rule link: every chart
    };
    for (const Row &row : rows) {
        scenario->fields.clear();
        board.chart->fields.clear();
        EXPECT_EQ(hierarchy.ExchAttr(row.tag, &row, row.count), 0);
        EXPECT_EQ(scenario->fields.size(), row.toScenario ? 1u : 0u) << row.tag;
        EXPECT_EQ(board.chart->fields.size(), row.toCharts ? 1u : 0u) << row.tag;
    }
}

TEST_F(HierarchyTest, NameChangeIsNotedAsObjectChange)
{
    project->changes.clear();
    const std::u16string name = u"Sales";
    hierarchy.ExchAttr(CDataTNamed::nameTag, name.c_str(), static_cast<int>(name.size()));
    ASSERT_FALSE(project->changes.empty());
    EXPECT_EQ(project->changes.back().object, &hierarchy);
    EXPECT_EQ(project->changes.back().mask, CDataTNamed::nameChangedMask);
    EXPECT_EQ(hierarchy.NameText(), QStringLiteral("Sales"));
}

TEST_F(HierarchyTest, PassesCriteriaNoticesToChartsOnly)
{
    XPtr<hierarchy_doubles::ChildDouble> criteria;
    criteria.Assign(new hierarchy_doubles::ChildDouble(project.Get(), 3, ciCriteria));
    XPtr<hierarchy_doubles::ChildDouble> box;
    box.Assign(new hierarchy_doubles::ChildDouble(project.Get(), 4, ciPosition));
    hierarchy.OnObjectCreated(criteria.Get());
    hierarchy.OnObjectCreated(box.Get());
    ASSERT_EQ(board.chart->created.size(), 1u);
    EXPECT_EQ(board.chart->created[0], static_cast<XDataUnknown *>(criteria.Get()));
}

TEST_F(HierarchyTest, HearsOfCreatedCriteriaThroughItsScenario)
{
    XPtr<hierarchy_doubles::ChildDouble> criteria;
    criteria.Assign(new hierarchy_doubles::ChildDouble(project.Get(), 3, ciCriteria));
    project->InsertObject(criteria.Get());
    project->AnnounceCreated(criteria.Get());
    ASSERT_EQ(board.chart->created.size(), 1u);
    EXPECT_EQ(board.chart->created[0], static_cast<XDataUnknown *>(criteria.Get()));
}

TEST_F(HierarchyTest, ScenarioAndAuxEndOfTheHierarchy)
{
    XPtr<XChScenario> found;
    EXPECT_EQ(hierarchy.GetScenario(&found), 7);
    EXPECT_TRUE(found);
    EXPECT_EQ(hierarchy.GetAuxId(), -1);
    EXPECT_EQ(hierarchy.GetAuxBoxOf(nullptr), static_cast<XChAuxBox *>(&hierarchy));
    BoardBox *box = board.Add(board.root, 4);
    EXPECT_EQ(hierarchy.GetAuxBoxOf(box), dynamic_cast<XChAuxBox *>(box->record));
    EXPECT_EQ(hierarchy.GetBoxInSubChart(nullptr), nullptr);
}

TEST_F(HierarchyTest, RemembersThePersonOfARecord)
{
    EXPECT_EQ(hierarchy.FindRecordPerson(5), -1);
    hierarchy.SetRecordPerson(5, 70);
    EXPECT_EQ(hierarchy.FindRecordPerson(5), 70);
    hierarchy.ForgetRecordPerson(5);
    EXPECT_EQ(hierarchy.FindRecordPerson(5), -1);
}

TEST_F(HierarchyTest, HasNoPeersAndNoTopWithoutCharts)
{
    XPtr<XIterator> peers;
    EXPECT_EQ(hierarchy.GetPeers(&peers), 0);
    ASSERT_TRUE(peers);
    EXPECT_EQ(peers->Count(), 0);
    board.Add(board.root, 4);
    XPtr<XIterator> top;
    EXPECT_EQ(hierarchy.GetDown(&top), 1);
    project->DeleteObject(board.chart.Get());
    EXPECT_EQ(hierarchy.GetDown(&top), 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Count(), 0);
}

// The top level lists assistants, then subordinates, a group's members last first, and
// leaves out co-managed records.
TEST_F(HierarchyTest, TopLevelListsGroupMembersLastFirst)
{
    BoardBox *root = board.root;
    BoardBox *a1 = board.Add(root, 3, true);
    BoardBox *a2 = board.Add(root, 3, true);
    BoardBox *s1 = board.Add(root, 4);
    BoardBox *group = board.Add(root, 6);
    BoardBox *m1 = board.Add(group, 4);
    BoardBox *m2 = board.Add(group, 4);
    BoardBox *m3 = board.Add(group, 4);
    BoardBox *s2 = board.Add(root, 4);
    board.Add(root, 2); // co-managed: left out
    XPtr<XIterator> top;
    EXPECT_EQ(hierarchy.GetDown(&top), 7);
    std::vector<XObj *> order;
    XPtr<XObj> element;
    while (top->Next(element))
        order.push_back(element.Get());
    const std::vector<XObj *> expected = {a1->record, a2->record, s1->record, m3->record,
                                          m2->record, m1->record, s2->record};
    EXPECT_EQ(order, expected);
}

TEST_F(HierarchyTest, DetachDeletesChartsRecordsAndStagingItems)
{
    board.Add(board.root, 4);
    insertChild(ciStagingAreaItem, 60);
    insertChild(ciClamping, 1);
    project->DeleteObject(&hierarchy);
    EXPECT_TRUE(board.chart->IsDeleted());
    EXPECT_TRUE(hierarchy.IsEmpty());
    EXPECT_EQ(hierarchy.RuleSet(), nullptr);
    XPtr<XIterator> staging;
    hierarchy.GetStagingItems(&staging);
    EXPECT_EQ(staging->Count(), 0);
}

TEST_F(HierarchyTest, CreatesChartsAndStagingItemsWithFreshIds)
{
    StandInCreator charts(ciChart, [](CDataUnknown *holder, int id) -> CDataUnknown * {
        return new record_tree_board::BoardChart(holder, id);
    });
    StandInCreator staging(ciStagingAreaItem, [](CDataUnknown *holder, int id) -> CDataUnknown * {
        return new hierarchy_doubles::ChildDouble(holder, id, ciStagingAreaItem);
    });
    board.NewRecord(nullptr); // id 10: records and charts draw from one counter
    XPtr<XChart> made;
    const int chartId = hierarchy.CreateChart(&made);
    ASSERT_TRUE(made);
    EXPECT_GT(chartId, 10);
    XPtr<XChart> found;
    EXPECT_TRUE(hierarchy.GetChart(chartId, &found));
    EXPECT_EQ(found.Get(), made.Get());
    XPtr<XIterator> all;
    hierarchy.GetCharts(&all);
    EXPECT_EQ(hierarchyIdsOf(all.Get()), (std::vector<int>{2, chartId}));

    XPtr<XObj> item;
    const int itemId = hierarchy.CreateStagingItem(&item);
    ASSERT_TRUE(item);
    XPtr<XObj> again;
    EXPECT_TRUE(hierarchy.GetStagingItem(itemId, &again));
    EXPECT_EQ(again.Get(), item.Get());
}

// Deleting records while walking them: the walk goes on after the deleted entry and skips
// entries deleted before it reached them.
TEST_F(HierarchyTest, RecordWalkFollowsTheLiveMap)
{
    CRecord *first = board.NewRecord(nullptr);
    CRecord *second = board.NewRecord(nullptr);
    board.NewRecord(nullptr);
    CRecord *fourth = board.NewRecord(nullptr);
    XPtr<XIterator> records;
    hierarchy.GetRecords(&records);
    XPtr<XObj> element;
    ASSERT_TRUE(records->Next(element));
    EXPECT_EQ(element->AsDataUnknown(), static_cast<CDataUnknown *>(first));
    project->DeleteObject(first);  // the entry just handed out
    project->DeleteObject(second); // the entry the walk would give next
    std::vector<int> rest = hierarchyIdsOf(records.Get());
    EXPECT_EQ(rest, (std::vector<int>{12, 13}));
    EXPECT_EQ(fourth->GetId(), 13);
}

TEST(HierarchyMapIteratorTest, EmptyMapAnswersEndAtOnce)
{
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board(*project);
    XPtr<XIterator> iterator;
    board.hierarchy->GetChildren(ciAuxFmt, &iterator);
    auto *keyed = dynamic_cast<XMapIterator<int> *>(iterator.Get());
    ASSERT_NE(keyed, nullptr);
    EXPECT_FALSE(keyed->xmRestart());
    EXPECT_EQ(keyed->xmGetSize(), 0);
    int key = 0;
    XObj *element = nullptr;
    EXPECT_FALSE(keyed->xmGetNext(&key, &element));
    EXPECT_EQ(key, -1);
    EXPECT_EQ(element, nullptr);
}

} // namespace
} // namespace kvx::test
