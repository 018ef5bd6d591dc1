// Completing boxes filled wholesale: demote groups of an older file get their level and side
// and the box its group order, empty group boxes go unless the change tracking is on, and a
// co-manager box that was never listed is listed before the boxes that follow it. Completing
// again changes nothing more, and undo takes the completion back.

#include "Corvalin/Completion/BoxCompletion.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Position/PositionFields.h"
#include "ProjectTestSupport.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::BoxCompletionTest {

using EBoxCompletion = CBoxCompletion::EBoxCompletion;

constexpr std::uint32_t sideBits = CBoxCompletion::firstSide | CBoxCompletion::secondSide;

class BoxCompletion : public TrackingFixture
{
protected:
    /// A group box under `parent` with `flags`, as a file names one (inside the caller's step).
    CPosition *NewGroup(CPosition *parent, std::uint32_t flags)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(parent, ciPosition, m_nextId++, &made);
        auto *group = static_cast<CPosition *>(made.Get());
        group->SetFlagBits(flags, true);
        EXPECT_TRUE(Project().InsertObject(group));
        return group;
    }

    /// The record boxes among the children of `box` after its assistant group and co-manager.
    static std::vector<CPosition *> RecordChildren(CPosition *box)
    {
        std::vector<CPosition *> records;
        for (const XPtr<CPosition> &child : box->Children()) {
            if (child.Get() != box->AssistantGroup() && child.Get() != box->CoManagerBox() &&
                child->IsRecordBox())
                records.push_back(child.Get());
        }
        return records;
    }

    /// The children of `box` as letters: the named groups by name, each run of record boxes
    /// as one '*'.
    static std::string Shape(CPosition *box, const std::map<CPosition *, char> &names)
    {
        std::string shape;
        for (const XPtr<CPosition> &child : box->Children()) {
            if (auto named = names.find(child.Get()); named != names.end())
                shape += named->second;
            else if (child->IsRecordBox() && (shape.empty() || shape.back() != '*'))
                shape += '*';
        }
        return shape;
    }

    /// Lays out `pattern` under `box` (in a step of its own, or the caller's): each letter a demote
    /// group without side or level, each '.' the next of the box's record children, the groups
    /// right after it.
    std::map<CPosition *, char> LayOut(CPosition *box, const std::string &pattern,
                                       const std::vector<int> &levels)
    {
        std::map<CPosition *, char> names;
        const std::vector<CPosition *> records = RecordChildren(box);
        CDoingScope step(&Project());
        CPosition *anchor = nullptr;
        std::size_t nextRecord = 0;
        for (char each : pattern) {
            if (each == '.') {
                EXPECT_LT(nextRecord, records.size()) << "too few record children";
                anchor = nextRecord < records.size() ? records[nextRecord++] : anchor;
                continue;
            }
            CPosition *group = NewGroup(box, CPosition::pfDemoteGroup);
            const std::size_t index = names.size();
            if (index < levels.size())
                CPositionFields::WriteInt(*group, CPositionFields::tagDemoteLevel, levels[index]);
            CDataUnknown *pair[2] = {group, anchor};
            box->ExchAttr(CPositionFields::tagPlaceAfter, pair, ciPosition);
            names[group] = each;
            anchor = group;
        }
        return names;
    }

    static char SideOf(CPosition *group)
    {
        switch (group->Flags() & sideBits) {
        case CBoxCompletion::firstSide:
            return 'f';
        case CBoxCompletion::secondSide:
            return 's';
        case 0:
            return '-';
        default:
            return '2';
        }
    }

    /// The sides of the named groups in the order of their names.
    static std::string Sides(const std::map<CPosition *, char> &names)
    {
        std::map<char, char> byName;
        for (const auto &[group, name] : names)
            byName[name] = SideOf(group);
        std::string sides;
        for (const auto &[name, side] : byName)
            sides += side;
        return sides;
    }

    EBoxCompletion CompleteInStep(CPosition *box)
    {
        CDoingScope step(&Project());
        return CBoxCompletion(Project().Services()).Complete(*box);
    }

private:
    int m_nextId = 70000;
};

TEST_F(BoxCompletion, DemoteGroupsOfAnOlderFileGetTheirSideLevelAndOrder)
{
    struct Row
    {
        const char *why;
        std::string pattern;
        std::vector<int> levels; ///< stored levels of the groups, -1 (none) for the others
        std::string sides;       ///< of the groups in the order of their names
        std::string shape;       ///< the children afterwards
    } rows[] = {
        {"a group before every box", "A.", {}, "f", "A*"},
        {"a group after the first box", ".A", {}, "s", "*A"},
        {"groups on both sides", "A.B.C", {}, "fss", "A*BC"},
        {"two groups in front", "AB.C", {}, "ffs", "AB*C"},
        {"groups after boxes ordered by their levels", ".A.B", {3, 2}, "ss", "*BA"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CPosition *box = Box(0);
        const std::vector<CPosition *> records = RecordChildren(box);
        const long stepsBefore = UndoSteps(Project());
        std::map<CPosition *, char> names;
        {
            // As a reader completes what it read, in its own step: the step's end would put
            // groups without a side behind the boxes.
            CDoingScope step(&Project());
            names = LayOut(box, row.pattern, row.levels);
            ASSERT_EQ(Sides(names), std::string(names.size(), '-')) << "no side yet";
            EXPECT_EQ(CBoxCompletion(Project().Services()).Complete(*box), EBoxCompletion::Repaired);
        }

        EXPECT_EQ(Sides(names), row.sides);
        EXPECT_EQ(Shape(box, names), row.shape);
        EXPECT_EQ(RecordChildren(box), records) << "the boxes keep their order";
        for (const auto &[group, name] : names) {
            const std::size_t index = static_cast<std::size_t>(name - 'A');
            const int stored = index < row.levels.size() ? row.levels[index] : -1;
            EXPECT_EQ(group->GetDemoteLevel(), std::max(stored, 1)) << name;
        }

        const std::vector<XPtr<CPosition>> completed = box->Children();
        const long steps = UndoSteps(Project());
        EXPECT_EQ(CompleteInStep(box), EBoxCompletion::Unchanged) << "completed twice";
        EXPECT_EQ(box->Children(), completed);
        EXPECT_EQ(Sides(names), row.sides);
        EXPECT_EQ(UndoSteps(Project()), steps) << "nothing more to record";

        // The next row starts from the generated box again.
        Project().UndoRedo(-static_cast<int>(UndoSteps(Project()) - stepsBefore));
        EXPECT_EQ(box->Children().size(), records.size() + (box->AssistantGroup() ? 1 : 0));
    }
}

TEST_F(BoxCompletion, UndoOfTheCompletionStepGivesTheOlderGroupsBack)
{
    CPosition *box = Box(0);
    const std::map<CPosition *, char> names = LayOut(box, ".A.B", {});
    const std::vector<XPtr<CPosition>> stored = box->Children();

    {
        CDoingScope step(&Project());
        Project().EndObjectCopy(box);
    }
    ASSERT_EQ(Sides(names), "ss");
    ASSERT_NE(box->Children(), stored);

    Project().UndoRedo(-1);
    EXPECT_EQ(Sides(names), "--");
    EXPECT_EQ(box->Children(), stored);
    for (const auto &[group, name] : names)
        EXPECT_EQ(group->GetDemoteLevel(), -1) << name;
}

TEST_F(BoxCompletion, AnEmptyGroupBoxGoesUnlessTheTrackingIsOn)
{
    struct Row
    {
        bool tracking;
        EBoxCompletion result;
    } rows[] = {{false, EBoxCompletion::Removed}, {true, EBoxCompletion::KeptForTracking}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tracking ? "tracking on" : "tracking off");
        CPosition *box = Box(1);
        XPtr<CPosition> group;
        {
            CDoingScope step(&Project());
            group = XPtr<CPosition>(NewGroup(box, CPosition::pfDemoteGroup));
        }
        ASSERT_EQ(group->GetKind(), CPosition::pkGroupBox);
        if (row.tracking)
            SwitchOn();

        EXPECT_EQ(CompleteInStep(group.Get()), row.result);

        const bool removed = row.result == EBoxCompletion::Removed;
        EXPECT_EQ(group->IsDeleted(), removed);
        const auto &children = box->Children();
        const bool listed = std::any_of(children.begin(), children.end(),
                                        [&](const XPtr<CPosition> &c) { return c == group; });
        EXPECT_EQ(listed, !removed);
        if (removed) {
            Project().UndoRedo(-1);
            EXPECT_FALSE(group->IsDeleted()) << "undo brings the group back";
        }
    }
}

TEST_F(BoxCompletion, ABoxWithoutGroupsKeepsItsChildren)
{
    CPosition *box = Box(0);
    const std::vector<XPtr<CPosition>> children = box->Children();
    EXPECT_EQ(CompleteInStep(box), EBoxCompletion::Unchanged);
    EXPECT_EQ(box->Children(), children);
}

TEST_F(BoxCompletion, AnUnlistedCoManagerBoxIsListedBeforeTheGroupsThatFollowIt)
{
    // A leaf box of the generated chart takes a co-manager box and, after it, a demote group,
    // in the order a file lists them.
    CPosition *box = nullptr;
    for (std::size_t index = 0; index < boxCount; ++index) {
        if (Box(index)->Children().empty())
            box = Box(index);
    }
    ASSERT_NE(box, nullptr);
    CPosition *coManager = nullptr;
    CPosition *group = nullptr;
    {
        CDoingScope step(&Project());
        XPtr<CDataUnknown> record;
        ASSERT_TRUE(CDataHolder::CreateByClass(&Hierarchy(), ciRecord, 60000, &record));
        dynamic_cast<CRecord *>(record.Get())->SetOwnKindFlag(true);
        ASSERT_TRUE(Project().InsertObject(record.Get()));
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(box, ciPosition, 60000, &made));
        coManager = static_cast<CPosition *>(made.Get());
        ASSERT_TRUE(Project().InsertObject(coManager));
        group = NewGroup(box, CPosition::pfDemoteGroup);
    }
    ASSERT_EQ(coManager->GetKind(), CPosition::pkCoManager);
    ASSERT_EQ(box->CoManagerBox(), coManager);
    ASSERT_EQ(box->Children().size(), 1u) << "the co-manager box is not listed";

    EXPECT_EQ(CBoxCompletion(Project().Services()).ListCoManagers(), 1);
    ASSERT_EQ(box->Children().size(), 2u);
    EXPECT_EQ(box->Children()[0].Get(), coManager);
    EXPECT_EQ(box->Children()[1].Get(), group);
    EXPECT_EQ(group->GetKind(), CPosition::pkGroupBox) << "a group keeps its kind";

    {
        CDoingScope step(&Project());
        Project().EndObjectCopy(&Project());
    }
    EXPECT_EQ(CBoxCompletion(Project().Services()).ListCoManagers(), 0) << "completed twice";
    EXPECT_EQ(box->Children()[0].Get(), coManager);
}

} // namespace kvx::test::BoxCompletionTest
