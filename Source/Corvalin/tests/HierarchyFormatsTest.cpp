// The formats a box takes in every chart: a record box the looks of its level's box design, a
// group box its parent's branch style, line and line shadow. Undo gives the old looks back.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "FieldTestSupport.h"
#include "TwoChartModel.h"

#include <gtest/gtest.h>

namespace kvx::test::HierarchyFormatsTest {

template <class Prop> XPtr<Prop> Look(std::int32_t members)
{
    XPtr<Prop> made(new Prop());
    made->SetMembers(members);
    return made;
}

/// The border colour of a box's own look; -1 when the box defines none.
std::int64_t BorderOf(CPosition *box)
{
    auto look = Look<CBoxStyleProp>(CBoxStyle::mBorderColor);
    if (!box->GetProp(look.Get(), false) || !(look->GetMembers() & CBoxStyle::mBorderColor))
        return -1;
    return look->m_borderColor;
}

/// The colour of a box's line; -1 when the box defines none.
std::int64_t LineOf(CPosition *box)
{
    auto look = Look<CLineStyleProp>(CLineStyle::mColor);
    if (!box->GetProp(look.Get(), false) || !(look->GetMembers() & CLineStyle::mColor))
        return -1;
    return look->m_color;
}

class HierarchyFormats : public ::testing::Test
{
protected:
    /// Gives the box design of `level` in the chart of that index a border colour and a line
    /// colour for the box as a whole (-1: not that one).
    void Design(std::size_t chart, int level, std::int64_t border, std::int64_t line)
    {
        if (border >= 0) {
            auto look = Look<CBoxStyleProp>(CBoxStyle::mBorderColor);
            look->m_borderColor = static_cast<std::uint32_t>(border);
            DesignLook(chart, level, CDesignList::defaultListId, look.Get());
        }
        if (line >= 0) {
            auto look = Look<CLineStyleProp>(CLineStyle::mColor);
            look->m_color = static_cast<std::uint32_t>(line);
            DesignLook(chart, level, CDesignList::defaultListId, look.Get());
        }
    }
    /// The list `listId` of the box design of `level` in the chart of that index takes the
    /// members `look` defines.
    void DesignLook(std::size_t chart, int level, int listId, XProperty *look)
    {
        model.Step([&] {
            XPtr<XChBoxDesign> made;
            ASSERT_TRUE(model.charts[chart]->GetBoxDesign(level, &made));
            auto *design = dynamic_cast<CBoxDesign *>(made.Get());
            ASSERT_TRUE(design);
            XPtr<CDesignList> list = design->EnsureList(listId);
            ASSERT_TRUE(list);
            give(*list, look);
        });
    }

    static constexpr std::int32_t textSchema = 0x101;
    two_chart_model::TwoChartModel model;
    CHierarchyEdit edit{*model.model.hierarchy};

private:
    /// The design's item of the look's kind takes the members the look defines.
    static void give(CDesignList &list, XProperty *look)
    {
        XPtr<CDesignItem> item = list.EnsureItem(look->GetPropId());
        ASSERT_TRUE(item && item->HeldProp());
        XPtr<XProperty> change;
        ASSERT_TRUE(item->HeldProp()->Duplicate(&change));
        change->SetMembers(0);
        change->CompleteFrom(*look, look->GetMembers());
        item->SetProp(change.Get());
    }
};

void smallTree(two_chart_model::TwoChartModel &model)
{
    model.Box(-1, 10);
    model.Box(10, 11);
    model.Box(10, 12);
    model.Box(11, 13);
}

TEST_F(HierarchyFormats, ABoxTakesItsLevelsLooksInEveryChartAndUndoGivesTheOldOnesBack)
{
    smallTree(model);
    Design(0, 2, 0x112233, 0x0000ff);
    Design(1, 2, 0x445566, -1);
    Design(0, 1, 0x999999, -1); // another level: not 12's
    const std::int64_t before[] = {BorderOf(model.At(12, 0)), BorderOf(model.At(12, 1))};
    ASSERT_NE(before[0], 0x112233);

    model.Step([&] { EXPECT_TRUE(edit.ApplyDefaultFormat(model.At(12), nullptr)); });
    EXPECT_EQ(BorderOf(model.At(12, 0)), 0x112233);
    EXPECT_EQ(LineOf(model.At(12, 0)), 0x0000ff);
    EXPECT_EQ(BorderOf(model.At(12, 1)), 0x445566) << "each chart's own design";
    EXPECT_NE(BorderOf(model.At(10, 0)), 0x999999) << "only the box itself";

    model.project->UndoRedo(-1);
    EXPECT_EQ(BorderOf(model.At(12, 0)), before[0]);
    EXPECT_EQ(BorderOf(model.At(12, 1)), before[1]);
    model.project->UndoRedo(1);
    EXPECT_EQ(BorderOf(model.At(12, 1)), 0x445566);
}

TEST_F(HierarchyFormats, AGivenChartIsTheOnlyOneThatChanges)
{
    smallTree(model);
    Design(0, 2, 0x112233, -1);
    Design(1, 2, 0x445566, -1);
    const std::int64_t home = BorderOf(model.At(12, 0));
    model.Step([&] {
        edit.ApplyDefaultFormat(model.At(12), static_cast<CDataUnknown *>(model.charts[1].Get()));
    });
    EXPECT_EQ(BorderOf(model.At(12, 0)), home);
    EXPECT_EQ(BorderOf(model.At(12, 1)), 0x445566);
}

TEST_F(HierarchyFormats, BoxesBelowTheFifteenthLevelShareItsDesign)
{
    model.Box(-1, 10);
    for (int id = 11; id < 30; ++id)
        model.Box(id - 1, id);
    Design(0, 15, 0x151515, -1);
    Design(1, 15, 0x151515, -1);
    // 10 stands at level 1, so 29 at level 20.
    model.Step([&] { edit.ApplyDefaultFormat(model.At(29), nullptr); });
    EXPECT_EQ(BorderOf(model.At(29, 0)), 0x151515);
    EXPECT_EQ(BorderOf(model.At(29, 1)), 0x151515);
}

TEST_F(HierarchyFormats, ACoManagerBoxKeepsItsBoxLookButTakesTheLine)
{
    model.Box(-1, 10);
    model.Box(10, 11);
    // The co-manager style, given as the user gives it, makes the co-manager box 60.
    const std::int32_t coManagerStyle = 20;
    model.Step([&] { edit.SetBranchStyle(model.At(10), coManagerStyle, 60); });
    ASSERT_NE(model.At(60), nullptr);
    ASSERT_NE(model.At(60, 1), nullptr);
    ASSERT_EQ(model.At(60)->GetKind(), CPosition::pkCoManager);
    Design(0, 2, 0x112233, 0x00ff00);
    Design(1, 2, 0x112233, 0x00ff00);
    const std::int64_t border = BorderOf(model.At(60));
    model.Step([&] { edit.ApplyDefaultFormat(model.At(60), nullptr); });
    EXPECT_EQ(BorderOf(model.At(60)), border);
    EXPECT_EQ(LineOf(model.At(60, 0)), 0x00ff00);
    EXPECT_EQ(LineOf(model.At(60, 1)), 0x00ff00);
}

TEST_F(HierarchyFormats, ANewSubordinateStartsWithItsLevelsLooks)
{
    smallTree(model);
    Design(0, 3, 0x313131, -1);
    Design(1, 3, 0x323232, -1);
    XPtr<XChPosition> made;
    ASSERT_TRUE(model.At(12)->AddBox(CPosition::awSubordinate, &made));
    auto *box = dynamic_cast<CPosition *>(made.Get());
    ASSERT_TRUE(box);
    EXPECT_EQ(BorderOf(box), 0x313131);
    EXPECT_EQ(BorderOf(model.At(static_cast<int>(box->GetId()), 1)), 0x323232);
}

TEST_F(HierarchyFormats, EachFieldTakesTheLookItsLevelsDesignKeepsForIt)
{
    CFieldDef *field = field_test_support::NewFieldDef(*model.project, textSchema);
    ASSERT_TRUE(field);
    const int fieldId = field->CDataTNamed::GetId();
    smallTree(model);
    model.Step([&] {
        for (std::size_t chart : {0u, 1u})
            model.project->CreateObject(model.At(12, chart), ciFieldFmt, fieldId, nullptr);
    });
    for (std::size_t chart : {0u, 1u}) {
        auto text = Look<CTextStyleProp>(CTextStyle::mColor);
        text->m_color = chart == 0 ? 0x00aa00 : 0x0000aa;
        DesignLook(chart, 2, fieldId, text.Get());
    }
    const auto colourOf = [fieldId](CPosition *box) -> std::int64_t {
        XPtr<XObj> found;
        if (!box->FindChild(ciFieldFmt, fieldId, &found) || !found)
            return -1;
        auto text = Look<CTextStyleProp>(CTextStyle::mColor);
        if (!found->AsDataUnknown()->GetProp(text.Get(), false) ||
            !(text->GetMembers() & CTextStyle::mColor))
            return -1;
        return text->m_color;
    };
    const std::int64_t before = colourOf(model.At(12, 1));
    ASSERT_NE(before, 0x0000aa);

    model.Step([&] { edit.ApplyDefaultFormat(model.At(12), nullptr); });
    EXPECT_EQ(colourOf(model.At(12, 0)), 0x00aa00);
    EXPECT_EQ(colourOf(model.At(12, 1)), 0x0000aa);
    model.project->UndoRedo(-1);
    EXPECT_EQ(colourOf(model.At(12, 1)), before);
}

TEST_F(HierarchyFormats, GroupsTakeTheirParentsBranchStyleAndLine)
{
    struct Row
    {
        const char *why;
        bool assistantGroup;
        std::int32_t expected; ///< the group's branch style afterwards; -1: the one it had
    } rows[] = {
        {"the assistant group takes the parent's assistant style", true, bsAssistHorzLeft},
        // The parent of a demote group answers the style of its groups, which names none.
        {"a demote group keeps its style", false, -1},
    };
    int parentId = 500;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        model.Box(-1, parentId);
        XPtr<CPosition> group;
        model.Step([&] {
            if (row.assistantGroup)
                edit.AddAssistantGroup(&group, model.At(parentId), -1);
            else
                edit.MakeDemoteGroupBox(&group, model.At(parentId), -1);
        });
        ASSERT_TRUE(group);
        const int groupId = group->GetId();
        const std::int32_t had = group->BranchStyle();
        model.Step([&] {
            for (std::size_t chart : {0u, 1u}) {
                const std::int32_t assistants = bsAssistHorzLeft;
                model.At(parentId, chart)->SetFieldValue(84, &assistants, 0);
            }
            // A box's first line is a whole look (all but its direction and connector code).
            auto line = Look<CLineStyleProp>(0x3d);
            line->m_color = 0x0a0b0c;
            model.At(parentId)->SetProp(line.Get());
        });
        ASSERT_EQ(LineOf(model.At(parentId)), 0x0a0b0c);
        const std::int64_t lineBefore = LineOf(model.At(groupId, 1));
        ASSERT_NE(lineBefore, 0x0a0b0c);
        const std::int32_t styleBefore = model.At(groupId, 1)->BranchStyle();

        model.Step([&] { EXPECT_TRUE(edit.ApplyParentFormats(model.At(groupId), nullptr)); });
        for (std::size_t chart : {0u, 1u}) {
            EXPECT_EQ(model.At(groupId, chart)->BranchStyle(),
                      row.expected == -1 ? had : row.expected);
            EXPECT_EQ(LineOf(model.At(groupId, chart)), 0x0a0b0c)
                << "the parent's line, read in the home chart";
        }
        model.project->UndoRedo(-1);
        EXPECT_EQ(LineOf(model.At(groupId, 1)), lineBefore);
        EXPECT_EQ(model.At(groupId, 1)->BranchStyle(), styleBefore);
        ++parentId;
    }
}

} // namespace kvx::test::HierarchyFormatsTest
