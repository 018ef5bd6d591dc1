// A box's numbered fields: the style codes, the employee rows of a multi-row branch, the flag
// word by kind, moves among the children, the group order and the stored form by version.

#include "ChartContentFixture.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionGroupOrder.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "PositionBoard.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XAction.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <tuple>

namespace kvx::test::PositionFieldTest {

using position_board::Board;

// Notes the tags a box writes, with the first 32-bit word of each.
class FieldLog final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int) override
    {
        std::int32_t word = 0;
        if (data && tag != 41 && tag != 57 && tag != 73 && tag != 360)
            std::memcpy(&word, data, sizeof word);
        fields.push_back({tag, word});
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return version ? &*version : nullptr; }

    bool Has(int tag) const
    {
        return std::any_of(fields.begin(), fields.end(), [tag](auto &f) { return f.first == tag; });
    }
    std::int32_t Value(int tag) const
    {
        for (auto &field : fields) {
            if (field.first == tag)
                return field.second;
        }
        return INT32_MIN;
    }

    std::optional<int> version;
    std::vector<std::pair<int, std::int32_t>> fields;
};

constexpr std::int32_t rowsOf4 = 0x20216;
constexpr std::int32_t rowsOfNone = 0x216;

class PositionFieldTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};
    CPosition *manager = board.Add(board.top);

    static void write(CPosition *box, int tag, std::int32_t value)
    {
        box->ExchAttr(tag, &value, 0);
    }
    std::vector<CPosition *> addChildren(int count)
    {
        std::vector<CPosition *> made;
        for (int i = 0; i < count; ++i)
            made.push_back(board.Add(manager));
        return made;
    }
    static std::vector<int> rowsOf(const std::vector<CPosition *> &boxes)
    {
        std::vector<int> rows;
        for (CPosition *box : boxes)
            rows.push_back(box->RowOrLevel());
        return rows;
    }
    std::vector<CPosition *> order() const
    {
        std::vector<CPosition *> list;
        for (const auto &child : manager->Children())
            list.push_back(child.Get());
        return list;
    }
};

TEST_F(PositionFieldTest, StyleCodesAreCorrectedByField)
{
    struct Row
    {
        int tag;
        std::int32_t given;
        std::int32_t stored;
    };
    const Row rows[] = {
        {84, 22, 53}, {84, 21, 21}, {84, 117, 117}, {100, 21, 0}, {100, 53, 0}, {100, 5, 5},
    };
    for (const Row &row : rows) {
        CPosition *box = board.Add(board.top);
        write(box, row.tag, row.given);
        EXPECT_EQ(row.tag == 84 ? box->AssistantStyle() : box->BranchStyle(), row.stored)
            << row.tag << " " << row.given;
    }
}

TEST_F(PositionFieldTest, AssistantStyleMakesAGroupTheAssistantGroupAndBack)
{
    CPosition *a = board.Add(manager);
    CPosition *group = board.AddGroup(manager, 0);
    EXPECT_EQ(order(), (std::vector<CPosition *>{a, group}));
    write(group, 100, 21);
    EXPECT_EQ(manager->AssistantGroup(), group);
    EXPECT_EQ(order(), (std::vector<CPosition *>{group, a}));
    EXPECT_EQ(manager->AssistantStyle(), 21) << "the parent takes the group's style";
    write(group, 100, 0);
    EXPECT_EQ(manager->AssistantGroup(), nullptr);
    EXPECT_EQ(order(), (std::vector<CPosition *>{a, group}));
}

TEST_F(PositionFieldTest, MultiRowStyleNumbersRowsAndLeavingItClearsThem)
{
    const auto children = addChildren(5);
    write(manager, 100, rowsOf4);
    EXPECT_EQ(rowsOf(children), (std::vector<int>{0, 0, 0, 0, 1}));
    write(manager, 100, 0);
    EXPECT_EQ(rowsOf(children), (std::vector<int>(5, -1)));
}

TEST_F(PositionFieldTest, NewSubordinateJoinsTheLastRowOrOpensTheNext)
{
    struct Row
    {
        int inLastRow;
        int expected;
    };
    for (const Row &row : {Row{4, 3}, Row{3, 2}}) {
        for (const auto &child : std::vector(manager->Children()))
            project->DeleteObject(child.Get());
        write(manager, 100, rowsOf4);
        const auto children = addChildren(row.inLastRow);
        for (CPosition *child : children)
            write(child, 260, 2);
        CPosition *added = board.Add(manager);
        EXPECT_EQ(added->RowOrLevel(), row.expected) << row.inLastRow;
    }
    for (const auto &child : std::vector(manager->Children()))
        project->DeleteObject(child.Get());
    EXPECT_EQ(board.Add(manager)->RowOrLevel(), 0) << "the first child";
}

TEST_F(PositionFieldTest, ChildrenFollowTheAssistantStyle)
{
    const auto children = addChildren(2);
    write(manager, 100, 21); // a record box takes no assistant branch style
    EXPECT_EQ(children[0]->GetKind(), CPosition::pkSubordinate);
    CPosition *group = board.AddGroup(manager, 0);
    CPosition *inGroup = board.Add(group);
    write(group, 100, 20);
    write(group, 100, 0);
    EXPECT_EQ(inGroup->GetKind(), CPosition::pkSubordinate);
}

TEST_F(PositionFieldTest, RowSizeZeroIsLaidOutInRowsOfTwo)
{
    const auto children = addChildren(5);
    write(manager, 100, rowsOfNone);
    EXPECT_EQ(rowsOf(children), (std::vector<int>{0, 0, 1, 1, 2}));
    write(children[4], 260, -1);
    manager->NormalizeEmployeeRows();
    EXPECT_EQ(rowsOf(children), (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST_F(PositionFieldTest, NormalizeWidensRowsThatHoldTooMany)
{
    const auto children = addChildren(7);
    write(manager, 100, rowsOf4);
    for (int i = 0; i < 5; ++i)
        write(children[static_cast<std::size_t>(i)], 260, 0);
    write(children[5], 260, -1);
    write(children[6], 260, -1);
    manager->NormalizeEmployeeRows();
    EXPECT_EQ(PositionStyleCode::RowSize(manager->BranchStyle()), 6);
    EXPECT_EQ(rowsOf(children), (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(PositionFieldTest, NormalizePlacesNewBoxesBehindTheLastRow)
{
    const auto children = addChildren(6);
    write(manager, 100, rowsOf4);
    EXPECT_EQ(rowsOf(children), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    write(children[5], 260, -1);
    manager->NormalizeEmployeeRows();
    EXPECT_EQ(rowsOf(children), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(manager->BranchStyle(), rowsOf4);
}

TEST_F(PositionFieldTest, FlagWordTakesOnlyTheBitsOfTheKind)
{
    CPosition *group = board.AddGroup(manager, 0);
    CPosition *record = board.Add(manager);
    write(record, 324, -1);
    EXPECT_EQ(record->Flags(), CPosition::recordBoxFlagMask);
    write(group, 324, -1);
    EXPECT_EQ(group->Flags() & ~CPosition::pfHasGroups, CPosition::groupFlagMask);
    write(board.top, 324, -1);
    EXPECT_EQ(board.top->Flags() & CPosition::recordBoxFlagMask, 0u);
    // Field 20 carries the low 24 bits and keeps the others.
    write(record, 20, 0);
    EXPECT_EQ(record->Flags(), CPosition::recordBoxFlagMask & 0xff000000u);
}

TEST_F(PositionFieldTest, MovesAmongOrdinaryChildren)
{
    struct Row
    {
        int tag;
        int child;
        int anchor; // -1 none
        std::vector<int> order;
    };
    const Row rows[] = {
        {-36, 2, -1, {2, 0, 1}}, {-36, 0, 1, {1, 0, 2}}, {-20, 0, -1, {1, 2, 0}},
        {-20, 2, 1, {0, 2, 1}},  {-20, 0, 1, {0, 1, 2}},
    };
    for (const Row &row : rows) {
        for (const auto &child : std::vector(manager->Children()))
            project->DeleteObject(child.Get());
        const auto children = addChildren(3);
        CDataUnknown *pair[2] = {children[static_cast<std::size_t>(row.child)],
                                 row.anchor < 0 ? nullptr
                                                : children[static_cast<std::size_t>(row.anchor)]};
        manager->ExchAttr(row.tag, pair, ciPosition);
        std::vector<CPosition *> expected;
        for (int index : row.order)
            expected.push_back(children[static_cast<std::size_t>(index)]);
        EXPECT_EQ(order(), expected) << row.tag << " " << row.child << " " << row.anchor;
    }
}

TEST_F(PositionFieldTest, AssistantGroupIsNotMoved)
{
    CPosition *a = board.Add(manager);
    CPosition *group = board.AddGroup(manager, 21);
    CDataUnknown *pair[2] = {group, nullptr};
    manager->ExchAttr(-20, pair, ciPosition);
    EXPECT_EQ(order(), (std::vector<CPosition *>{group, a}));
}

TEST_F(PositionFieldTest, GroupOrderByBitsAndLevel)
{
    struct Row
    {
        PositionGroupOrder::Key p, q;
        bool before;
    };
    const Row rows[] = {
        {{0x14000, 1}, {0x14000, 3}, true},  {{0x14000, 3}, {0x14000, 1}, false},
        {{0x24000, 3}, {0x24000, 1}, true},  {{0x24000, 1}, {0x24000, 3}, false},
        {{0x24000, 0}, {0, 0}, true},        {{0x20000, 0}, {0x24000, 0}, false},
        {{0x20000, 0}, {0, 0}, true},        {{0, 0}, {0x10000, 0}, true},
        {{0, 0}, {0x20000, 0}, false},       {{0x10000, 0}, {0x14000, 0}, true},
        {{0x10000, 0}, {0, 0}, false},       {{0x4000, 0}, {0, 0}, false},
        {{0x14000, 0}, {0x10000, 0}, false}, {{0, 0}, {0, 0}, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(PositionGroupOrder::Before(row.p, row.q), row.before)
            << std::hex << row.p.bits << " " << row.q.bits;
    }
}

TEST_F(PositionFieldTest, SortGroupsOrdersSidedDemoteGroupsByLevel)
{
    CPosition *a = board.Add(manager);
    CPosition *late = board.AddGroup(manager, 0, 0x14000);
    write(late, 276, 3);
    CPosition *early = board.AddGroup(manager, 0, 0x14000);
    write(early, 276, 1);
    CPosition *left = board.AddGroup(manager, 0, 0x24000);
    manager->SortGroups();
    EXPECT_EQ(order(), (std::vector<CPosition *>{left, a, early, late}));
}

TEST_F(PositionFieldTest, StoredFieldsFollowTheFileVersion)
{
    struct Row
    {
        int version;
        bool layout170, layout298, maxWidth360, group378;
        std::int32_t style;
    };
    const Row rows[] = {
        {393457, true, false, false, false, 10}, {393458, false, true, false, false, 23},
        {463089, false, true, false, false, 23}, {463090, false, true, true, false, 23},
        {532721, false, true, true, false, 23},  {532722, false, true, true, true, 23},
    };
    CPosition *box = board.Add(manager);
    write(box, 100, 23);
    for (const Row &row : rows) {
        FieldLog log;
        log.version = row.version;
        box->WriteFields(log);
        EXPECT_EQ(log.Has(170), row.layout170) << row.version;
        EXPECT_EQ(log.Has(298), row.layout298) << row.version;
        EXPECT_EQ(log.Has(360), row.maxWidth360) << row.version;
        EXPECT_EQ(log.Has(378), row.group378) << row.version;
        EXPECT_EQ(log.Value(100), row.style) << row.version;
        EXPECT_TRUE(log.Has(20));
        EXPECT_FALSE(log.Has(324)) << "no high flag bits set";
    }
    FieldLog current;
    write(box, 324, 0x1000000);
    box->WriteFields(current);
    EXPECT_EQ(current.Value(324), 0x1000000);
    ASSERT_GE(current.fields.size(), 2u);
    EXPECT_EQ(current.fields.back().first, -1) << "the end of the fields";
    EXPECT_EQ(current.fields[current.fields.size() - 2].first, 73) << "the last own field";
}

TEST_F(PositionFieldTest, GroupBoxesWriteNoBoxFormatsButTheirLevel)
{
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    write(group, 276, 2);
    FieldLog log;
    group->WriteFields(log);
    EXPECT_FALSE(log.Has(138));
    EXPECT_FALSE(log.Has(84));
    EXPECT_FALSE(log.Has(260));
    EXPECT_EQ(log.Value(276), 2);
}

TEST_F(PositionFieldTest, RealsThatAreNoNumbersAreRefused)
{
    CPosition *box = board.Add(manager);
    const double width = 120.0;
    box->ExchAttr(360, &width, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    box->ExchAttr(360, &nan, 0);
    EXPECT_EQ(box->MaxWidth(), 120.0);
    const double pair[2] = {infinite, 1.0};
    box->ExchAttr(41, pair, 2);
    box->ExchAttr(57, pair, 2);
    EXPECT_EQ(box->MinSize(), (std::array<double, 2>{0, 0}));
    EXPECT_EQ(box->OffsetA(), (std::array<double, 2>{0, 0}));
}

TEST_F(PositionFieldTest, UndoAndRedoPutValuesAndOrderBack)
{
    const auto children = addChildren(3);
    project->history.OpenStep(0, true);
    write(manager, 84, 117);
    const double size[2] = {40.0, 20.0};
    manager->ExchAttr(41, size, 2);
    CDataUnknown *pair[2] = {children[2], nullptr};
    manager->ExchAttr(-36, pair, ciPosition);
    project->history.CloseStep(0);
    ASSERT_EQ(order(), (std::vector<CPosition *>{children[2], children[0], children[1]}));

    project->history.UndoRedo(-1);
    EXPECT_EQ(manager->AssistantStyle(), 21);
    EXPECT_EQ(manager->MinSize(), (std::array<double, 2>{0, 0}));
    EXPECT_EQ(order(), children);

    project->history.UndoRedo(1);
    EXPECT_EQ(manager->AssistantStyle(), 117);
    EXPECT_EQ(manager->MinSize(), (std::array<double, 2>{40.0, 20.0}));
    EXPECT_EQ(order(), (std::vector<CPosition *>{children[2], children[0], children[1]}));
    project->history.ClearHistory(true, true);
}

TEST_F(PositionFieldTest, OwnOffsetsAndSizesComeAndGoWithUndoAndLeaveOtherBoxesAlone)
{
    const auto children = addChildren(2);
    CPosition *changed = children[0];
    CPosition *untouched = children[1];
    using Pair = std::array<double, 2>;
    auto look = [](CPosition *box) {
        return std::tuple(box->MinSize(), box->OffsetA(), box->BranchOffset(), box->MaxWidth());
    };
    const auto defaults = std::tuple(Pair{0, 0}, Pair{0, 0}, Pair{0, 0}, 0.0);
    ASSERT_EQ(look(changed), defaults);
    project->history.OpenStep(0, true);
    const double size[2] = {40.0, 20.0};
    const double offset[2] = {3.5, -2.0};
    const double branch[2] = {0.0, 12.0};
    const double width = 90.0;
    changed->ExchAttr(41, size, 2);
    changed->ExchAttr(57, offset, 2);
    changed->ExchAttr(73, branch, 2);
    changed->ExchAttr(360, &width, 0);
    project->history.CloseStep(0);
    const auto given = std::tuple(Pair{40.0, 20.0}, Pair{3.5, -2.0}, Pair{0.0, 12.0}, 90.0);
    EXPECT_EQ(look(changed), given);
    EXPECT_EQ(look(untouched), defaults);
    FieldLog written;
    changed->WriteFields(written);
    EXPECT_TRUE(written.Has(41) && written.Has(57) && written.Has(73) && written.Has(360));

    project->history.UndoRedo(-1);
    EXPECT_EQ(look(changed), defaults);
    project->history.UndoRedo(1);
    EXPECT_EQ(look(changed), given);
    EXPECT_EQ(look(untouched), defaults);
    project->history.ClearHistory(true, true);
}

// The flag word of a box whose clone heads its own sub-chart, the clone made by the user's
// command on a chart grown by the hierarchy's edits.
class PositionFieldCloneTest : public ChartContentFixture
{
protected:
    void write(int id, std::int32_t value)
    {
        Step([&] { Box(id)->ExchAttr(324, &value, 0); });
    }
};

TEST_F(PositionFieldCloneTest, CollapsedAndMultiRecordFollowToTheClonePartner)
{
    const int id = Add(Top());
    Add(id);
    ASSERT_NE(CreateSubChart(id), nullptr);
    ASSERT_NE(Box(id), nullptr);
    ASSERT_NE(Box(id)->Partner(), nullptr);
    ASSERT_TRUE(Box(id)->Partner()->IsClone());
    const std::uint32_t both = CPosition::pfCollapsed | CPosition::pfMultiRecord;
    write(id, static_cast<std::int32_t>(Box(id)->Flags() | both));
    EXPECT_TRUE(Box(id)->Partner()->Flags() & CPosition::pfCollapsed);
    EXPECT_TRUE(Box(id)->Partner()->Flags() & CPosition::pfMultiRecord);
    EXPECT_EQ(Box(id)->MultiRecordGroup(), 0);
    write(id, static_cast<std::int32_t>(Box(id)->Flags() & ~both));
    ASSERT_NE(Box(id)->Partner(), nullptr);
    EXPECT_FALSE(Box(id)->Partner()->Flags() & CPosition::pfCollapsed);
    EXPECT_FALSE(Box(id)->Partner()->Flags() & CPosition::pfMultiRecord);
    EXPECT_EQ(Box(id)->MultiRecordGroup(), -1);

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_TRUE(Box(id)->Flags() & CPosition::pfCollapsed) << "undo gives the word back";
    ASSERT_NE(Box(id)->Partner(), nullptr);
    EXPECT_TRUE(Box(id)->Partner()->Flags() & CPosition::pfCollapsed) << "to the clone too";
}

// A box's line reference that names no format, given by an edit or read from a file: it clears
// the format the box holds (undo gives it back, redo takes it again), and a box holding none
// keeps none.
class PositionFormatReferenceTest : public ChartContentFixture
{};

TEST_F(PositionFormatReferenceTest, NamingNoFormatClearsTheOneHeldAndLeavesAnEmptySlotAlone)
{
    XPropAuto<CLineStyleProp> look(CLineStyle::AllMembers & ~CLineStyle::mConnectorCode);
    look.m_pattern = 3;
    look.m_width = 0.03;
    XPtr<CDataUnknown> line;
    Step([&] { Project().CachedIdOf(&look, fciLineFmt, &line); });
    ASSERT_TRUE(line);
    const std::int32_t lineId = line->GetId();
    const std::int32_t none = -1;
    struct Way
    {
        const char *name;
        bool read;
        const void *data;
    };
    for (const Way &way :
         {Way{"an edit of -1", false, &none}, Way{"an edit without data", false, nullptr},
          Way{"a read of -1", true, &none}}) {
        SCOPED_TRACE(way.name);
        const int heldId = Add(Top());
        const int emptyId = Add(Top());
        Step([&] { Box(heldId)->ExchAttr(CPositionFields::tagLine, &lineId, 0); });
        ASSERT_EQ(Box(heldId)->Format(CPosition::fsLine), line.Get());
        ASSERT_EQ(Box(emptyId)->Format(CPosition::fsLine), nullptr);
        const auto give = [&way](CPosition *box) {
            if (way.read)
                EXPECT_EQ(box->ReadCheckedField(CPositionFields::tagLine, way.data, 0),
                          ERecordFault::None);
            else
                box->ExchAttr(CPositionFields::tagLine, way.data, 0);
        };
        Step([&] {
            give(Box(heldId));
            give(Box(emptyId));
        });
        EXPECT_EQ(Box(heldId)->Format(CPosition::fsLine), nullptr);
        EXPECT_EQ(Box(emptyId)->Format(CPosition::fsLine), nullptr);
        UndoRedo(-1);
        EXPECT_EQ(Box(heldId)->Format(CPosition::fsLine), line.Get()) << "undo gives it back";
        EXPECT_EQ(Box(emptyId)->Format(CPosition::fsLine), nullptr);
        UndoRedo(1);
        EXPECT_EQ(Box(heldId)->Format(CPosition::fsLine), nullptr);
        EXPECT_EQ(Box(emptyId)->Format(CPosition::fsLine), nullptr);
    }
}

} // namespace kvx::test::PositionFieldTest
