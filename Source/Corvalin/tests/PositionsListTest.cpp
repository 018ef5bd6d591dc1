// The box lists of reports and panels: the modes, the level range around a selected box, the
// limit, the condition, co-managers around their group node, sub-chart links, and the people
// without a place in the chart in the second list.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace kvx::test::PositionsListTest {

using kvxutils::PosListOptions;

XPtr<CExpression> RecordLevelIs(double level)
{
    XVariant constant;
    constant.SetAmount(level);
    expression::IExprNodePtr variable(
        new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
}

class PositionsListFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 60);
        generator->SetWithPersons(WithPersons());
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        top = generator->Boxes().front();
        for (CPosition *box : generator->Boxes()) {
            CPosition *parent = box->ParentBoxSkippingGroup();
            if (box->GetKind() == CPosition::pkSubordinate && parent &&
                parent->ParentBoxSkippingGroup() == top && !ChildBoxes(box).empty()) {
                grandchild = box;
                break;
            }
        }
        // The people's cases need no grandchild (their draws give the tree another shape).
        ASSERT_TRUE(chart && top && (grandchild || WithPersons()));
    }
    virtual bool WithPersons() const { return false; }
    void TearDown() override
    {
        options.reset();
        objects.clear();
        positions.clear();
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    static std::vector<CPosition *> ChildBoxes(CPosition *box)
    {
        std::vector<CPosition *> boxes;
        for (const XPtr<CPosition> &child : box->Children()) {
            if (child->IsRecordBox())
                boxes.push_back(child.Get());
            else
                for (const XPtr<CPosition> &inner : child->Children())
                    if (inner->IsRecordBox())
                        boxes.push_back(inner.Get());
        }
        return boxes;
    }
    PosListOptions &Options(int choice, std::vector<CPosition *> selected = {})
    {
        options = std::make_unique<PosListOptions>();
        options->m_chart = XPtr<XChart>(static_cast<XChart *>(chart));
        options->m_positions = &positions;
        options->m_choice = choice;
        if (!selected.empty()) {
            XPtr<CStdListIterator> list;
            list.Assign(new CStdListIterator);
            for (CPosition *box : selected)
                list->append(static_cast<XChPosition *>(box));
            options->m_selection = XPtr<XIterator>(list.Get());
        }
        return *options;
    }
    std::vector<CPosition *> Listed() const
    {
        std::vector<CPosition *> listed;
        for (const XPtr<XChPosition> &box : positions)
            listed.push_back(ExactCast<CPosition>(box.Get()));
        return listed;
    }
    static int RecordLevel(CPosition *box)
    {
        int level = 0;
        for (CPosition *up = box; up && up->IsRecordBox(); up = up->ParentBoxSkippingGroup())
            ++level;
        return level;
    }

    std::unique_ptr<COrgGenerator> generator;
    /// The record boxes of `box`'s branch below it, depth first.
    static std::set<CPosition *> BoxesBelow(CPosition *box)
    {
        std::set<CPosition *> below;
        std::vector<CPosition *> open{box};
        while (!open.empty()) {
            CPosition *at = open.back();
            open.pop_back();
            if (at != box && at->IsRecordBox())
                below.insert(at);
            for (const XPtr<CPosition> &child : at->Children())
                open.push_back(child.Get());
        }
        return below;
    }
    std::set<CPosition *> ListedSet() const
    {
        const std::vector<CPosition *> listed = Listed();
        return {listed.begin(), listed.end()};
    }
    void Edit(const std::function<void(CHierarchyEdit &)> &change)
    {
        CDoingScope step(&Project());
        CHierarchyEdit edit(*generator->Hierarchy());
        change(edit);
    }

    std::unique_ptr<PosListOptions> options;
    std::vector<XPtr<XChPosition>> positions;
    std::vector<XPtr<XObj>> objects;
    CChart *chart = nullptr;
    CPosition *top = nullptr;
    CPosition *grandchild = nullptr;
};

TEST_F(PositionsListFixture, ADynamicListWithoutASelectionListsTheEntireChart)
{
    PosListOptions &asked = Options(PosListOptions::chDynamic);
    kvxutils::CreatePositionsList(asked);
    EXPECT_EQ(asked.m_choice, PosListOptions::chEntireChart);
    const std::vector<CPosition *> listed = Listed();
    EXPECT_EQ(std::set<CPosition *>(listed.begin(), listed.end()),
              std::set<CPosition *>(generator->Boxes().begin(), generator->Boxes().end()));
    EXPECT_EQ(positions.size(), generator->Boxes().size()) << "each box once";
}

TEST_F(PositionsListFixture, ALevelRangeListsTheBoxAndItsChildrenThenItsAncestorsNearestFirst)
{
    PosListOptions &asked = Options(PosListOptions::chDynamic, {grandchild});
    asked.m_fromLevel = -2;
    asked.m_toLevel = 1;
    kvxutils::CreatePositionsList(asked);
    std::vector<CPosition *> expected{grandchild};
    for (CPosition *child : ChildBoxes(grandchild))
        expected.push_back(child);
    expected.push_back(grandchild->ParentBoxSkippingGroup());
    expected.push_back(top);
    std::vector<CPosition *> listed = Listed();
    // The children come in the chart's child order; compare them as a set between the ends.
    ASSERT_EQ(listed.size(), expected.size());
    EXPECT_EQ(listed.front(), grandchild);
    EXPECT_EQ(std::set<CPosition *>(listed.begin() + 1, listed.end() - 2),
              std::set<CPosition *>(expected.begin() + 1, expected.end() - 2));
    EXPECT_EQ(listed[listed.size() - 2], grandchild->ParentBoxSkippingGroup());
    EXPECT_EQ(listed.back(), top);
    EXPECT_EQ(asked.m_choice, PosListOptions::chDynamic);
}

TEST_F(PositionsListFixture, TheLimitHoldsTheDownwardWalkButNotTheAncestors)
{
    PosListOptions &asked = Options(PosListOptions::chDynamic, {grandchild});
    asked.m_fromLevel = -2;
    asked.m_maxCount = 1;
    kvxutils::CreatePositionsList(asked);
    EXPECT_EQ(Listed(), (std::vector<CPosition *>{grandchild, grandchild->ParentBoxSkippingGroup(),
                                                  top}));
}

TEST_F(PositionsListFixture, TwoSelectedBoxesOfOneBranchListTheSharedBoxesOnce)
{
    CPosition *parent = grandchild->ParentBoxSkippingGroup();
    PosListOptions &asked = Options(PosListOptions::chDynamic, {parent, grandchild});
    kvxutils::CreatePositionsList(asked);
    std::vector<CPosition *> listed = Listed();
    EXPECT_EQ(std::set<CPosition *>(listed.begin(), listed.end()).size(), listed.size());
    EXPECT_NE(std::find(listed.begin(), listed.end(), grandchild), listed.end());
}

TEST_F(PositionsListFixture, TheConditionPicksTheBoxesOfEveryMode)
{
    XPtr<CExpression> second = RecordLevelIs(2);
    PosListOptions &whole = Options(PosListOptions::chEntireChart, {grandchild});
    whole.m_condition = second.Get();
    kvxutils::CreatePositionsList(whole);
    EXPECT_FALSE(whole.m_selection) << "the entire chart drops the selection";
    std::size_t atTwo = 0;
    for (CPosition *box : generator->Boxes())
        atTwo += RecordLevel(box) == 2 ? 1 : 0;
    EXPECT_EQ(positions.size(), atTwo);
    for (CPosition *box : Listed())
        EXPECT_EQ(RecordLevel(box), 2);

    positions.clear();
    CPosition *parent = grandchild->ParentBoxSkippingGroup();
    PosListOptions &selection = Options(PosListOptions::chSelectionOnly, {top, parent, grandchild});
    selection.m_condition = second.Get();
    kvxutils::CreatePositionsList(selection);
    EXPECT_EQ(Listed(), std::vector<CPosition *>{parent});
}

TEST_F(PositionsListFixture, FailedChecksListNothingAndTheSecondListFollowsTheBoxes)
{
    PosListOptions &noSelection = Options(PosListOptions::chSelectionOnly);
    kvxutils::CreatePositionsList(noSelection);
    EXPECT_TRUE(positions.empty());
    PosListOptions &noSecond = Options(PosListOptions::chAllRecords);
    kvxutils::CreatePositionsList(noSecond);
    EXPECT_TRUE(positions.empty());
    positions.emplace_back(static_cast<XChPosition *>(top));
    PosListOptions &notEmpty = Options(PosListOptions::chEntireChart);
    kvxutils::CreatePositionsList(notEmpty);
    EXPECT_EQ(positions.size(), 1u);
    positions.clear();

    std::vector<XPtr<XObj>> objects;
    PosListOptions &all = Options(PosListOptions::chAllRecords);
    all.m_objects = &objects;
    kvxutils::CreatePositionsList(all);
    ASSERT_EQ(objects.size(), positions.size());
    EXPECT_EQ(positions.size(), generator->Boxes().size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i].Get(), static_cast<XObj *>(positions[i].Get()));
}

TEST_F(PositionsListFixture, BoxesTheFilterMarksAreListedOnlyOnRequestAndNeverAsAncestors)
{
    // Every box but those of level 3 is marked not matching (0x20).
    chart->SetFilter(RecordLevelIs(3).Get(), 0);
    ASSERT_TRUE(chart->RefreshFilter());
    std::size_t atThree = 0;
    for (CPosition *box : generator->Boxes())
        atThree += RecordLevel(box) == 3 ? 1 : 0;

    PosListOptions &plain = Options(PosListOptions::chEntireChart);
    kvxutils::CreatePositionsList(plain);
    EXPECT_EQ(positions.size(), atThree);
    for (CPosition *box : Listed())
        EXPECT_EQ(box->Flags() & 0x20, 0u);

    positions.clear();
    PosListOptions &all = Options(PosListOptions::chEntireChart);
    all.m_includeFiltered = 1;
    kvxutils::CreatePositionsList(all);
    EXPECT_EQ(positions.size(), generator->Boxes().size());

    // The ancestors of a level-3 box are marked: the upward walk lists none of them.
    positions.clear();
    CPosition *deep = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (RecordLevel(box) == 3 && ChildBoxes(box).empty()) {
            deep = box;
            break;
        }
    }
    ASSERT_TRUE(deep);
    PosListOptions &upward = Options(PosListOptions::chDynamic, {deep});
    upward.m_fromLevel = -2;
    upward.m_includeFiltered = 1;
    kvxutils::CreatePositionsList(upward);
    EXPECT_EQ(Listed(), std::vector<CPosition *>{deep});
}

// A manager in the co-manager style: its subordinates become co-managed (kind 2) beside their
// group node (kind 1), which holds the boxes they share.
TEST_F(PositionsListFixture, CoManagersAreListedAroundTheirGroupNodeAndNeverTheNodeItself)
{
    CPosition *manager = grandchild;
    XPtr<CPosition> shared;
    Edit([&](CHierarchyEdit &edit) {
        edit.SetBranchStyle(manager, PositionStyleCode::coManagerStyle, -1);
        const std::vector<CPosition *> coManaged = CChartTree::RealSubordinatesOf(manager);
        ASSERT_FALSE(coManaged.empty());
        edit.AddSubordinate(&shared, coManaged.front(), -1);
    });
    CPosition *group = manager->CoManagerBox();
    ASSERT_TRUE(group && shared);
    ASSERT_EQ(group->GetKind(), CPosition::pkCoManager);
    ASSERT_EQ(shared->ParentBox(), group);
    std::vector<CPosition *> coManaged;
    for (const XPtr<CPosition> &child : manager->Children())
        if (child->IsRecordBox())
            coManaged.push_back(child.Get());
    ASSERT_GE(coManaged.size(), 2u);
    for (CPosition *box : coManaged)
        ASSERT_EQ(box->GetKind(), CPosition::pkCoManaged);

    // Upward from a shared box: its parent is the group node, so the boxes under the node's own
    // container are listed in child order.
    PosListOptions &upward = Options(PosListOptions::chDynamic, {shared.Get()});
    upward.m_fromLevel = -1;
    upward.m_toLevel = 0;
    kvxutils::CreatePositionsList(upward);
    std::vector<CPosition *> expected{shared.Get()};
    expected.insert(expected.end(), coManaged.begin(), coManaged.end());
    EXPECT_EQ(Listed(), expected);

    // A selected co-managed box brings its group partner: the shared boxes one level below.
    positions.clear();
    PosListOptions &partner = Options(PosListOptions::chDynamic, {coManaged.back()});
    partner.m_toLevel = 1;
    kvxutils::CreatePositionsList(partner);
    EXPECT_EQ(Listed().front(), coManaged.back());
    EXPECT_TRUE(ListedSet().count(shared.Get()));
    EXPECT_FALSE(ListedSet().count(group));

    // Peers: the other co-managed boxes under the same manager, not the group node.
    positions.clear();
    PosListOptions &peers = Options(PosListOptions::chDynamic, {coManaged.front()});
    peers.m_toLevel = 0;
    peers.m_includePeers = 1;
    kvxutils::CreatePositionsList(peers);
    EXPECT_EQ(ListedSet(), std::set<CPosition *>(coManaged.begin(), coManaged.end()));
    EXPECT_EQ(positions.size(), coManaged.size());
}

// A branch split off onto a sub-chart of its own stays drawn in its chart; the sub-chart's
// clone of the branch's box stands for it there.
TEST_F(PositionsListFixture, ABranchOnASubChartIsListedOnceWhetherLinksAreFollowedOrNot)
{
    CPosition *lead = ChildBoxes(grandchild).front();
    XPtr<CPosition> below;
    XPtr<CPosition> deeper;
    Edit([&](CHierarchyEdit &edit) {
        edit.AddSubordinate(&below, lead, -1);
        edit.AddSubordinate(&deeper, below.Get(), -1);
    });
    XPtr<XChSubChart> subChart;
    {
        CDoingScope step(&Project());
        lead->CreateSubChart(&subChart, true);
    }
    ASSERT_TRUE(subChart);
    ASSERT_TRUE(lead->Flags() & 0x1) << "the box leads to a sub-chart";
    CPosition *clone = lead->Partner();
    ASSERT_TRUE(clone && clone->IsClone());
    const std::set<CPosition *> branch = BoxesBelow(lead);
    ASSERT_TRUE(branch.count(below.Get()) && branch.count(deeper.Get()));

    for (const std::uint8_t follow : {1, 0}) {
        SCOPED_TRACE(follow);
        positions.clear();
        PosListOptions &asked = Options(PosListOptions::chDynamic, {grandchild});
        asked.m_followLinks = follow;
        kvxutils::CreatePositionsList(asked);
        const std::set<CPosition *> listed = ListedSet();
        EXPECT_EQ(listed.size(), positions.size()) << "each box once";
        EXPECT_TRUE(listed.count(lead));
        EXPECT_FALSE(listed.count(clone)) << "the sub-chart's own box is not the chart's";
        for (CPosition *box : branch)
            EXPECT_TRUE(listed.count(box));
    }
}

class PositionsListPeople : public PositionsListFixture
{
protected:
    bool WithPersons() const override { return true; }
    static CPerson *PersonOf(CPosition *box)
    {
        XPtr<XChPerson> person;
        return box->Record() && box->Record()->GetPerson(&person)
                   ? dynamic_cast<CPerson *>(person.Get())
                   : nullptr;
    }
    /// The condition [Employee number] = `number`.
    XPtr<CExpression> NumberIs(double number)
    {
        CFieldDef *field = generator->Fields().Fields()[7];
        XVariant constant;
        constant.SetAmount(number);
        expression::IExprNodePtr value(
            new expression::CExprValueNode(static_cast<XChFieldDef *>(field)));
        expression::IExprNodePtr constantNode(new expression::CExprConstNode(constant, false));
        expression::IExprNodePtr equal(new expression::CExprBinaryNode(
            value.Get(), constantNode.Get(), expression::boEqual));
        return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
    }
    static double NumberOf(CPerson *person, CFieldDef *field)
    {
        XPtr<XObj> held;
        XVariant value;
        auto *fieldValue = person->GetFieldValue(field->CDataTNamed::GetId(), &held)
                               ? dynamic_cast<CFieldVal *>(held.Get())
                               : nullptr;
        return fieldValue && fieldValue->GetValue(value) ? value.GetDouble() : -1;
    }
    std::vector<XObj *> People(std::size_t from) const
    {
        std::vector<XObj *> people;
        for (std::size_t i = from; i < objects.size(); ++i)
            people.push_back(objects[i].Get());
        return people;
    }
};

TEST_F(PositionsListPeople, OrphansAndAllRecordsGiveThePeopleWithoutAPlaceAfterTheBoxes)
{
    // One person leaves its box; another waits in the staging area of the chart's hierarchy.
    CPosition *left = nullptr;
    for (CPosition *box : generator->Boxes())
        if (box != top && ChildBoxes(box).empty())
            left = box;
    ASSERT_TRUE(left);
    CPerson *orphan = PersonOf(left);
    ASSERT_TRUE(orphan);
    {
        CDoingScope step(&Project());
        left->Record()->SetValue(XVariant());
    }
    XPtr<XChPerson> made;
    ASSERT_NE(generator->Scenario()->CreatePerson(&made), -1);
    auto *waiting = dynamic_cast<CPerson *>(made.Get());
    XPtr<XObj> item;
    generator->Hierarchy()->CreateStagingItem(&item);
    auto *staged = dynamic_cast<CStagingAreaItem *>(item ? item->AsDataUnknown() : nullptr);
    ASSERT_TRUE(waiting && staged);
    {
        CDoingScope step(&Project());
        XVariant person;
        person.SetObject(static_cast<XChPerson *>(waiting));
        staged->SetValue(person);
    }
    XObj *chartObject = static_cast<XChart *>(chart);
    ASSERT_TRUE(orphan->IsOrphan(chartObject));

    // Without a directory the chart lists nobody; a new one becomes the chart's.
    ASSERT_EQ(chart->GetIndex(nullptr), -1);
    PosListOptions &noDirectory = Options(PosListOptions::chOrphans);
    noDirectory.m_objects = &objects;
    kvxutils::CreatePositionsList(noDirectory);
    EXPECT_TRUE(objects.empty());
    {
        CDoingScope step(&Project());
        XPtr<XChIndex> directory;
        ASSERT_NE(Project().NewIndex(&directory), -1);
        const std::int32_t id = directory->GetId();
        chart->SetFieldValue(90, &id, 0);
    }
    ASSERT_NE(chart->GetIndex(nullptr), -1);
    ASSERT_FALSE(waiting->IsOrphan(chartObject)) << "in the staging area";
    XObj *const orphanObject = static_cast<XChPerson *>(orphan);
    XObj *const waitingObject = static_cast<XChPerson *>(waiting);

    struct Row
    {
        const char *what;
        int choice;
        std::uint8_t wider;
        std::vector<XObj *> people;
    };
    const Row rows[] = {
        {"orphans", PosListOptions::chOrphans, 0, {orphanObject}},
        {"orphans, wider", PosListOptions::chOrphans, 1, {orphanObject, waitingObject}},
        {"all records", PosListOptions::chAllRecords, 0, {orphanObject}},
        {"all records, wider", PosListOptions::chAllRecords, 1, {orphanObject, waitingObject}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        positions.clear();
        objects.clear();
        PosListOptions &asked = Options(row.choice, {top});
        asked.m_objects = &objects;
        asked.m_widerPeople = row.wider;
        kvxutils::CreatePositionsList(asked);
        const std::size_t boxes = row.choice == PosListOptions::chOrphans
                                      ? 0
                                      : generator->Boxes().size();
        ASSERT_EQ(positions.size(), boxes);
        ASSERT_EQ(objects.size(), boxes + row.people.size());
        for (std::size_t i = 0; i < boxes; ++i)
            EXPECT_EQ(objects[i].Get(), static_cast<XObj *>(positions[i].Get()));
        EXPECT_EQ(People(boxes), row.people);
    }

    // The condition tests people as well as boxes: the orphan's number is on no box now.
    const double number = NumberOf(orphan, generator->Fields().Fields()[7]);
    ASSERT_GT(number, 0);
    XPtr<CExpression> itsNumber = NumberIs(number);
    positions.clear();
    objects.clear();
    PosListOptions &picked = Options(PosListOptions::chAllRecords);
    picked.m_objects = &objects;
    picked.m_widerPeople = 1;
    picked.m_condition = itsNumber.Get();
    kvxutils::CreatePositionsList(picked);
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(People(0), std::vector<XObj *>{orphanObject});
}

} // namespace kvx::test::PositionsListTest
