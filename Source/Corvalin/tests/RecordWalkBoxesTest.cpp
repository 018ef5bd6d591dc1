// The record tree walked over real boxes: a record's peers and the records below it come from
// its first box's neighbours, with the co-manager box standing first among the subordinates
// and a branch on a sub-chart of its own walked through the clone that heads it.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "PositionBoard.h"
#include "RecordTreeBoard.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::RecordWalkBoxesTest {

using position_board::Board;

class RecordWalkBoxesTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};

    static XObj *RecordOf(CPosition *box) { return static_cast<XChRecord *>(box->Record()); }
    static std::vector<XObj *> Walk(XIterator *iterator)
    {
        std::vector<XObj *> order;
        XPtr<XObj> element;
        while (iterator && iterator->Next(element))
            order.push_back(element.Get());
        return order;
    }
    static std::vector<XObj *> Down(CPosition *box, int *count = nullptr)
    {
        XPtr<XIterator> down;
        const int listed = box->Record()->GetDown(&down);
        if (count)
            *count = listed;
        return Walk(down.Get());
    }
};

TEST_F(RecordWalkBoxesTest, DownListsAssistantsSubordinatesAndGroups)
{
    for (const bool groupOfCoManager : {true, false}) {
        SCOPED_TRACE(groupOfCoManager ? "group with a co-manager" : "plain group");
        CPosition *box = board.Add(board.top);
        CPosition *assistants = board.AddGroup(box, 21);
        CPosition *x = board.Add(assistants);
        CPosition *y = board.Add(assistants);
        CPosition *s = board.Add(box);
        CPosition *group = board.AddGroup(box, 0, CPosition::pfDemoteGroup);
        CPosition *p = board.Add(group, groupOfCoManager);
        CPosition *q = board.Add(group);
        CPosition *t = board.Add(box);
        std::vector<XObj *> expected = {RecordOf(x), RecordOf(y), RecordOf(s), RecordOf(p)};
        if (!groupOfCoManager)
            expected.push_back(RecordOf(q));
        expected.push_back(RecordOf(t));
        int count = -1;
        EXPECT_EQ(Down(box, &count), expected);
        EXPECT_EQ(count, static_cast<int>(expected.size()));
    }
}

// What a record lists below it, asked through the box interface alone, one question a box as
// the walks asked them before boxes of the engine's own class were read directly.
std::vector<XObj *> DownThroughInterface(XChRecordBox &box)
{
    std::vector<XObj *> listed;
    auto append = [&](XChRecordBox *shown) {
        if (XChRecord *record = shown ? shown->ShownRecord() : nullptr)
            listed.push_back(record);
    };
    int assistants = 0;
    const int subordinates = box.GetSubordinateCountAll(&assistants);
    for (int index = 0; index < assistants; ++index)
        append(box.AssistantBox(index));
    for (int index = 0; index < subordinates; ++index) {
        int kind = -1;
        XChRecordBox *subordinate = box.SubordinateBox(index, &kind);
        if (kind == pkGroup && subordinate) {
            XChRecordBox *first = subordinate->SubordinateBox(0, &kind);
            if (kind == CPosition::pkCoManager) {
                append(first);
                continue;
            }
            for (int member = 0;; ++member) {
                XChRecordBox *shown = subordinate->SubordinateBox(member, &kind);
                if (kind == -1)
                    break;
                append(shown);
            }
        } else if (kind != CPosition::pkCoManaged) {
            append(subordinate);
        }
    }
    return listed;
}

// Every record of a tree with assistants, groups of either kind, co-managers and boxes without
// records lists below it what the box interface lists, by its iterator and onto a walk's list
// (the board's chart is no chart of the engine's own class: the walk asks the boxes through
// the interface), and the whole walk meets every record the iterators lead to.
TEST_F(RecordWalkBoxesTest, StepDownListsWhatTheBoxInterfaceLists)
{
    CPosition *top = board.Add(board.top);
    CPosition *assistants = board.AddGroup(top, 21);
    CPosition *x = board.Add(assistants);
    board.Add(x);
    board.Add(assistants);
    CPosition *s = board.Add(top);
    CPosition *demoted = board.AddGroup(s, 0, CPosition::pfDemoteGroup);
    board.Add(board.Add(demoted));
    board.Add(demoted);
    CPosition *headed = board.AddGroup(s, 0, CPosition::pfDemoteGroup);
    CPosition *head = board.Add(headed, true);
    board.Add(headed);
    board.Add(head);
    CPosition *managed = board.Add(top);
    CPosition *coManager = board.Add(managed, true);
    board.Add(managed);
    board.Add(managed);
    board.Add(coManager);
    CPosition *emptyGroupOwner = board.Add(top);
    board.AddGroup(emptyGroupOwner, 21);

    std::vector<CPosition *> boxes;
    std::vector<CPosition *> open = {top};
    while (!open.empty()) {
        CPosition *box = open.back();
        open.pop_back();
        boxes.push_back(box);
        for (const XPtr<CPosition> &child : box->Children())
            open.push_back(child.Get());
    }
    int recordBoxes = 0;
    for (CPosition *box : boxes) {
        CRecord *record = box->Record();
        if (!record || record->FirstBox() != static_cast<XChRecordBox *>(box))
            continue;
        ++recordBoxes;
        SCOPED_TRACE("below the record of box " + std::to_string(box->GetID()));
        const std::vector<XObj *> expected = DownThroughInterface(*box);
        int count = -1;
        EXPECT_EQ(Down(box, &count), expected);
        EXPECT_EQ(count, static_cast<int>(expected.size()));
        std::vector<XObj *> appended = {nullptr}; // what the list held stays
        EXPECT_EQ(record->AppendDown(appended), static_cast<int>(expected.size()));
        appended.erase(appended.begin());
        EXPECT_EQ(appended, expected);
    }
    EXPECT_GE(recordBoxes, 15);

    // The walk against one made of the records' iterators, node before its step down.
    std::vector<XObj *> expectedOrder;
    std::vector<std::vector<XObj *>> pending = {{RecordOf(top)}};
    while (!pending.empty()) {
        if (pending.back().empty()) {
            pending.pop_back();
            continue;
        }
        XObj *next = pending.back().front();
        pending.back().erase(pending.back().begin());
        expectedOrder.push_back(next);
        XPtr<XIterator> down;
        XPtr<XChBackBone>(next)->GetDown(&down);
        pending.push_back(Walk(down.Get()));
    }
    struct CountingNode final : CObj, XChBackBone
    {
        XObj *top = nullptr;
        int AppendDown(std::vector<XObj *> &below) override
        {
            below.push_back(top);
            return 1;
        }
    };
    CountingNode start;
    start.AddRef(); // lives on the stack: no reference may destroy it
    start.top = RecordOf(top);
    EXPECT_EQ(record_tree_board::WalkEveryRecord(start), static_cast<int>(expectedOrder.size()));
    std::vector<XObj *> unique(expectedOrder);
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a record met twice";
}

TEST_F(RecordWalkBoxesTest, CoManagerStandsForTheBoxesItManages)
{
    CPosition *parent = board.Add(board.top);
    CPosition *coManager = board.Add(parent, true);
    CPosition *a = board.Add(parent);
    CPosition *b = board.Add(parent);
    // Below the parent the co-manager's record stands for the co-managed boxes ...
    EXPECT_EQ(Down(parent), (std::vector<XObj *>{RecordOf(coManager)}));
    // ... and its peers are the boxes it manages, in their order.
    XPtr<XIterator> peers;
    EXPECT_EQ(coManager->Record()->GetPeers(&peers), 2);
    EXPECT_EQ(Walk(peers.Get()), (std::vector<XObj *>{RecordOf(a), RecordOf(b)}));

    CPosition *lone = board.Add(board.top);
    CPosition *only = board.Add(lone, true);
    EXPECT_EQ(only->Record()->GetPeers(&peers), 0);
}

TEST_F(RecordWalkBoxesTest, ManagerAndLevelComeFromTheFirstBox)
{
    CPosition *top = board.Add(board.top);
    CPosition *group = board.AddGroup(top, 0, CPosition::pfDemoteGroup);
    CPosition *member = board.Add(group);
    XPtr<XChBackBone> superior;
    member->Record()->GetSuperior(&superior);
    EXPECT_EQ(superior.Get(), static_cast<XChBackBone *>(top->Record()));
    EXPECT_EQ(member->Record()->GetLevel(), top->Record()->GetLevel() + 1);
}

// A branch continued on a sub-chart of its own by the user's command: the box is paired with
// the clone heading the sub-chart, and its record walks the same records below it before the
// command, after it and once it is undone, whether the chart shows each sub-chart on its own
// (where the box itself hands out no subordinates) or not.
class RecordWalkOnSubChartTest : public ChartContentFixture
{
protected:
    /// The ids of the records below the record of the box of `id` (boxes are named by their
    /// record ids), and their number as the walk answers it.
    std::vector<int> DownIds(int id, int *count = nullptr)
    {
        CPosition *box = Box(id);
        if (!box || !box->Record())
            return {};
        XPtr<XIterator> down;
        const int listed = box->Record()->GetDown(&down);
        if (count)
            *count = listed;
        std::vector<int> ids;
        XPtr<XObj> element;
        while (down && down->Next(element)) {
            CDataUnknown *record = element ? element->AsDataUnknown() : nullptr;
            ids.push_back(record ? record->GetId() : -1);
        }
        return ids;
    }
    /// Turns the chart's multi-sub-chart mode on or off through its chart style, in one step,
    /// as the chart's settings do.
    void SetMultiSubChart(bool on)
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mFlagB);
        style.m_flagB = on ? 1 : 0;
        Step([&] { Chart().SetProp(&style); });
    }
};

TEST_F(RecordWalkOnSubChartTest, DownWalksTheBranchHeldByTheCloneOfItsOwnSubChart)
{
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi ? "multi-sub-chart mode" : "single sub-chart mode");
        SetMultiSubChart(multi);
        ASSERT_EQ((Chart().GetChartFlags() & CChart::cfMultiSubChart) != 0, multi);
        const int box = Add(Top());
        const int first = Add(box);
        const int second = Add(box);
        Add(first); // a level further down: not below the box's record itself
        const std::vector<int> expected = {first, second};
        ASSERT_EQ(DownIds(box), expected);

        CSubChart *subChart = CreateSubChart(box);
        ASSERT_NE(subChart, nullptr);
        ASSERT_NE(Box(box), nullptr) << "the box stays in the main tree";
        EXPECT_TRUE(Box(box)->Flags() & CPosition::pfOwnSubChart);
        // The sub-chart is headed by the clone paired with the box.
        CPosition *root = subChart->GetLayoutRoot();
        ASSERT_NE(root, nullptr);
        ASSERT_FALSE(root->Children().empty());
        CPosition *clone = root->Children().front().Get();
        EXPECT_TRUE(clone->IsClone());
        EXPECT_EQ(clone->Partner(), Box(box));
        EXPECT_NE(Tree().find(std::to_string(box) + "+"), std::string::npos) << Tree();
        // In multi-sub-chart mode the box hands its branch to the clone.
        EXPECT_EQ(Box(box)->GetSubordinateCount(nullptr), multi ? 0 : 2);
        int count = -1;
        EXPECT_EQ(DownIds(box, &count), expected)
            << "walked through the clone heading the sub-chart";
        EXPECT_EQ(count, 2);

        ASSERT_EQ(UndoRedo(-1), 0);
        EXPECT_FALSE(Box(box)->Flags() & CPosition::pfOwnSubChart);
        EXPECT_EQ(DownIds(box), expected);
    }
}

// The same on the engine's own chart, whose boxes the walks read directly: a tree grown by the
// user's placements (subordinates, assistants, co-workers, managers, a demote group) lists
// below every record what the box interface lists, by its iterator and onto a walk's list,
// and the whole walk meets the records the iterators lead to, before and after an undo.
class RecordWalkOwnChartTest : public ChartContentFixture
{
protected:
    void ExpectEveryStepAsTheInterface()
    {
        int listedRecords = 0;
        for (CRecord *record : Records()) {
            auto *first = record->FirstBox();
            if (!first)
                continue;
            ++listedRecords;
            SCOPED_TRACE("below record " + std::to_string(record->GetId()));
            const std::vector<XObj *> expected = DownThroughInterface(*first);
            XPtr<XIterator> down;
            EXPECT_EQ(record->GetDown(&down), static_cast<int>(expected.size()));
            std::vector<XObj *> iterated;
            XPtr<XObj> element;
            while (down && down->Next(element))
                iterated.push_back(element.Get());
            EXPECT_EQ(iterated, expected);
            std::vector<XObj *> appended = {nullptr}; // what the list held stays
            EXPECT_EQ(record->AppendDown(appended), static_cast<int>(expected.size()));
            appended.erase(appended.begin());
            EXPECT_EQ(appended, expected);
        }
        EXPECT_GE(listedRecords, 12);
        // The whole walk from the top record against one made of the records' iterators.
        CRecord *top = Box(Top())->Record();
        int expectedCount = 0;
        std::vector<XObj *> open = {static_cast<XChRecord *>(top)};
        while (!open.empty()) {
            XObj *next = open.back();
            open.pop_back();
            ++expectedCount;
            XPtr<XIterator> down;
            XPtr<XChBackBone>(next)->GetDown(&down);
            XPtr<XObj> element;
            while (down && down->Next(element))
                open.push_back(element.Get());
        }
        EXPECT_EQ(1 + record_tree_board::WalkEveryRecord(*top), expectedCount);
    }

    std::vector<CRecord *> Records()
    {
        std::vector<CRecord *> records;
        XPtr<XIterator> all;
        Hierarchy().GetRecords(&all);
        XPtr<XObj> element;
        while (all && all->Next(element)) {
            CDataUnknown *data = element ? element->AsDataUnknown() : nullptr;
            if (CRecord *record = data ? data->AsRecord() : nullptr)
                records.push_back(record);
        }
        return records;
    }
};

TEST_F(RecordWalkOwnChartTest, EveryStepListsWhatTheBoxInterfaceLists)
{
    const int manager = Add(Top());
    const int assistant = Add(manager, EPlace::Assistant);
    Add(manager, EPlace::Assistant);
    Add(assistant);
    const int first = Add(manager);
    Add(first, EPlace::CoWorker);
    Add(Add(first), EPlace::Assistant);
    const int above = Add(first, EPlace::Manager);
    Add(above);
    Add(Add(manager), EPlace::Manager);
    for (int leaf = 0; leaf < 3; ++leaf)
        Add(first);
    // The subordinates of a box gathered in a demote group: the group stands for its members.
    Step([&] {
        CHierarchyEdit edit(Hierarchy());
        edit.AddDemoteGroup(nullptr, Box(first), -1);
    });
    ASSERT_TRUE(std::any_of(Box(first)->Children().begin(), Box(first)->Children().end(),
                            [](const XPtr<CPosition> &child) {
                                return child->GetKind() == CPosition::pkGroupBox &&
                                       !child->Children().empty();
                            }))
        << Tree();
    ExpectEveryStepAsTheInterface();
    ASSERT_EQ(UndoRedo(-1), 0);
    ExpectEveryStepAsTheInterface();
}

// What the hierarchy lists as its top level, asked through the box interface alone: what stands
// below the chart's root, each group's members last first, no record of a co-managed box.
std::vector<XObj *> TopLevelThroughInterface(XChRecordBox &root)
{
    std::vector<XObj *> listed;
    auto append = [&](XChRecordBox *shown) {
        XChRecord *record = shown ? shown->ShownRecord() : nullptr;
        if (record && record->GetKind() != CPosition::pkCoManaged)
            listed.push_back(record);
    };
    int assistants = 0;
    const int subordinates = root.GetSubordinateCountAll(&assistants);
    for (int index = 0; index < assistants; ++index)
        append(root.AssistantBox(index));
    for (int index = 0; index < subordinates; ++index) {
        int kind = -1;
        XChRecordBox *subordinate = root.SubordinateBox(index, &kind);
        if (kind == pkGroup && subordinate) {
            for (int member = subordinate->GetSubordinateCountAll(nullptr) - 1; member >= 0;
                 --member)
                append(subordinate->SubordinateBox(member, &kind));
        } else {
            append(subordinate);
        }
    }
    return listed;
}

// The hierarchy's top level over the engine's own chart: the root's boxes gathered in a demote
// group (listed last first) and one more co-worker added after it; again after undoing both
// and redoing the group (fails when the walk lists the group's members first to last).
TEST_F(RecordWalkOwnChartTest, TheTopLevelListsWhatTheBoxInterfaceListsLastFirst)
{
    Add(Top(), EPlace::CoWorker);
    Add(Top(), EPlace::CoWorker);
    const XPtr<CPosition> root(Box(Top())->ParentBox());
    ASSERT_TRUE(root);
    Step([&] {
        CHierarchyEdit edit(Hierarchy());
        edit.AddDemoteGroup(nullptr, root.Get(), -1);
    });
    const int later = Add(Top(), EPlace::CoWorker);
    ASSERT_NE(later, -1);
    const auto expectTopLevel = [&] {
        const std::vector<XObj *> expected = TopLevelThroughInterface(*root);
        ASSERT_GE(expected.size(), 3u) << Tree();
        XPtr<XIterator> down;
        EXPECT_EQ(Hierarchy().GetDown(&down), static_cast<int>(expected.size()));
        std::vector<XObj *> listed;
        XPtr<XObj> element;
        while (down && down->Next(element))
            listed.push_back(element.Get());
        EXPECT_EQ(listed, expected) << Tree();
    };
    const auto groupsBelowRoot = [&] {
        const auto &children = root->Children();
        return std::count_if(children.begin(), children.end(), [](const XPtr<CPosition> &child) {
            return child->GetKind() == CPosition::pkGroupBox && child->Children().size() > 1;
        });
    };
    ASSERT_GE(groupsBelowRoot(), 1) << Tree();
    expectTopLevel();
    ASSERT_EQ(UndoRedo(-1), 0);
    ASSERT_EQ(UndoRedo(-1), 0);
    ASSERT_EQ(UndoRedo(1), 0);
    ASSERT_GE(groupsBelowRoot(), 1) << Tree();
    expectTopLevel();
}

// A group headed by a co-manager box on the engine's own chart. A box's next subordinate goes
// into its last group; a group the user gave the co-manager style takes it below a co-manager
// box of its own, made then, which heads the group and stands for every box in it. The group
// is an empty one the user made, the new one a demote group leaves last, or the one gathering
// the box's subordinates (which co-managed then stand below the co-manager). Every record lists
// what the box interface lists, again after undoing the addition and redoing it (fails when the
// walk lists the members of such a group after its co-manager).
TEST_F(RecordWalkOwnChartTest, AGroupHeadedByACoManagerStandsForItsBoxes)
{
    enum class EGroup { Made, LeftLast, Gathering };
    const auto lastGroupOf = [&](int owner) -> CPosition * {
        const auto &children = Box(owner)->Children();
        for (auto at = children.rbegin(); at != children.rend(); ++at) {
            if ((*at)->GetKind() == CPosition::pkGroupBox &&
                at->Get() != Box(owner)->AssistantGroup())
                return at->Get();
        }
        return nullptr;
    };
    const auto headedGroups = [&] {
        int headed = 0;
        std::vector<CPosition *> open = {Box(Top())};
        while (!open.empty()) {
            CPosition *box = open.back();
            open.pop_back();
            for (const XPtr<CPosition> &child : box->Children())
                open.push_back(child.Get());
            if (box->GetKind() != CPosition::pkGroupBox || !box->CoManagerBox())
                continue;
            for (const XPtr<CPosition> &member : box->Children()) {
                if (member.Get() == box->AssistantGroup())
                    continue;
                if (member->GetKind() == CPosition::pkCoManager && box->Children().size() > 1 &&
                    box->Children().back()->GetKind() == CPosition::pkCoManaged)
                    ++headed;
                break;
            }
        }
        return headed;
    };
    int groups = 0;
    for (const EGroup route : {EGroup::Made, EGroup::LeftLast, EGroup::Gathering}) {
        const int owner = Add(Top());
        Add(Add(owner));
        Add(owner);
        Step([&] {
            CHierarchyEdit edit(Hierarchy());
            if (route == EGroup::Made)
                edit.MakeDemoteGroupBox(nullptr, Box(owner), -1);
            else if (route == EGroup::LeftLast)
                edit.AddDemoteGroup(nullptr, Box(owner), -1);
            else
                edit.SetDemoteGroup(Box(owner), true, CHierarchyEdit::keepStyle, -1, true);
        });
        CPosition *group = lastGroupOf(owner);
        ASSERT_NE(group, nullptr) << Tree();
        XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
        branch.m_branchStyle = PositionStyleCode::coManagerStyle;
        Step([&] { group->SetProp(&branch); });
        const int added = Add(owner);
        ASSERT_NE(added, -1);
        Add(added);
        ASSERT_EQ(headedGroups(), ++groups) << Tree();
    }
    ExpectEveryStepAsTheInterface();
    ASSERT_EQ(UndoRedo(-2), 0);
    ASSERT_EQ(headedGroups(), groups - 1) << Tree();
    ExpectEveryStepAsTheInterface();
    ASSERT_EQ(UndoRedo(2), 0);
    ASSERT_EQ(headedGroups(), groups) << Tree();
    ExpectEveryStepAsTheInterface();
}

} // namespace kvx::test::RecordWalkBoxesTest
