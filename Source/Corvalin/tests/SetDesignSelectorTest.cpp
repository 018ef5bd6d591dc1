// A chart's box-level designs taken from the boxes its sub-chart shows: one representative per
// level (assistants apart), the designs below the deepest level dropped, the whole run one
// undoable step, and a cancelled run leaving nothing behind.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Designs/SetDesignSelector.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "DesignBoard.h"
#include "HolderDoubles.h"
#include "OperationDoubles.h"
#include "OrgGenerator.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace kvx::test::SetDesignSelectorTest {

namespace {

// Field 5 of the source is field 105 of the destination; no other field has a partner.
class FieldFiveAssigner final : public IXFieldAssigner
{
public:
    long GetAssoc(long sourceId) override { return sourceId == 5 ? 105 : -1; }
};

} // namespace

TEST(SetDesignSelector, EachLevelTakesItsFirstBoxAndTheHighestAssistantDesignsAssistants)
{
    HeapBalance balance;
    {
        DesignBoard board;
        ASSERT_TRUE(board.subChart);
        CPosition *second = board.Subordinate(board.top);
        // Listed first below `second`, the assistant is met before the level's own box.
        CPosition *lowAssistant = board.Assistant(second);
        CPosition *third = board.Subordinate(second);
        CPosition *highAssistant = board.Assistant(board.top);
        ASSERT_TRUE(second && lowAssistant && third && highAssistant);
        board.Mark(board.top, 0x000011);
        board.Mark(second, 0x000022);
        board.Mark(third, 0x000033);
        board.Mark(lowAssistant, 0x0000AA);
        board.Mark(highAssistant, 0x0000BB);

        EXPECT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));

        struct Row
        {
            int level;
            std::uint32_t color;
            const char *why;
        };
        const Row rows[] = {
            {-1, 0x000011, "all levels: the first box of level 1"},
            {0, 0x0000BB, "assistants: the highest assistant"},
            {1, 0x000011, "the top box"},
            {2, 0x000022, "the first record box of level 2, not the assistant met before it"},
            {3, 0x000033, "level 3"},
        };
        for (const Row &row : rows) {
            SCOPED_TRACE(row.why);
            EXPECT_EQ(board.BorderColor(row.level), row.color);
        }
    }
}

TEST(SetDesignSelector, DesignsBelowTheLevelUnderTheDeepestBoxAreDropped)
{
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *second = board.Subordinate(board.top);
        ASSERT_TRUE(board.Subordinate(second));
        {
            CDoingScope step(board.project.Get());
            ASSERT_TRUE(board.Design(9));
        }
        ASSERT_EQ(board.DesignLevels().count(9), 1u);

        EXPECT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        EXPECT_EQ(board.DesignLevels(), (std::set<int>{-1, 0, 1, 2, 3, 4}))
            << "boxes reach level 3: level 4 stays, 5 to 9 go";
    }
}

TEST(SetDesignSelector, TheRunIsOneUndoStep)
{
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *second = board.Subordinate(board.top);
        {
            CDoingScope step(board.project.Get());
            ASSERT_TRUE(board.Design(6));
        }
        board.Mark(second, 0x000044);
        const std::optional<std::uint32_t> before = board.BorderColor(2);
        const std::set<int> levelsBefore = board.DesignLevels();
        const long steps = UndoSteps(*board.project);

        ASSERT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        EXPECT_EQ(UndoSteps(*board.project), steps + 1);
        EXPECT_EQ(board.BorderColor(2), 0x000044u);
        EXPECT_NE(board.DesignLevels(), levelsBefore);

        ASSERT_EQ(board.project->UndoRedo(-1), 0);
        EXPECT_EQ(board.BorderColor(2), before);
        EXPECT_EQ(board.DesignLevels(), levelsBefore) << "the dropped designs are back";
    }
}

TEST(SetDesignSelector, ACancelledReadLeavesTheDesignsAsTheyWere)
{
    HeapBalance balance;
    BackingDouble backing;
    HolderDouble holder;
    holder.backing = &backing;
    {
        DesignBoard board(&holder);
        CPosition *second = board.Subordinate(board.top);
        board.Mark(second, 0x000055);
        {
            CDoingScope step(board.project.Get());
            ASSERT_TRUE(board.Design(7));
        }
        const std::optional<std::uint32_t> before = board.BorderColor(2);
        const std::set<int> levelsBefore = board.DesignLevels();
        const long steps = UndoSteps(*board.project);

        backing.readerAborted = true;
        EXPECT_FALSE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, true));
        EXPECT_GT(backing.abortPolls, 0);
        EXPECT_EQ(board.BorderColor(2), before);
        EXPECT_EQ(board.DesignLevels(), levelsBefore);
        EXPECT_EQ(UndoSteps(*board.project), steps) << "nothing half done is kept";

        // Not abortable: the host is never asked, and the run completes.
        backing.abortPolls = 0;
        EXPECT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        EXPECT_EQ(backing.abortPolls, 0);
        EXPECT_EQ(board.BorderColor(2), 0x000055u);
    }
}

TEST(SetDesignSelector, AnEmptySubChartChangesNoBoxLookAndDropsNoDesign)
{
    HeapBalance balance;
    {
        DesignBoard board;
        board.Mark(board.top, 0x000066);
        ASSERT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        ASSERT_EQ(board.BorderColor(-1), 0x000066u);
        // Take the only box away: the sub-chart keeps its root alone.
        {
            CDoingScope step(board.project.Get());
            ASSERT_TRUE(board.Design(5));
            ASSERT_TRUE(board.top->RemoveBox(0));
        }
        const std::set<int> levelsBefore = board.DesignLevels();

        EXPECT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        EXPECT_EQ(board.DesignLevels(), levelsBefore);
        EXPECT_EQ(board.BorderColor(-1), 0x000066u) << "no box gives a look: the design keeps its";
        EXPECT_EQ(board.BorderColor(0), 0x000066u);
    }
}

TEST(SetDesignSelector, ALevelTakesItsBoxSizeAndOptionsButNoOffset)
{
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *second = board.Subordinate(board.top);
        {
            CDoingScope step(board.project.Get());
            XPtr<CPosLayoutProp> layout(new CPosLayoutProp());
            layout->m_options = poHidden | poFixedSize;
            layout->m_boxSize = {1.5, 0.75};
            layout->m_maxWidth = 2.0;
            layout->SetMembers(CPosLayout::mHidden | CPosLayout::mFixedSize | CPosLayout::mBoxSize);
            second->SetProp(layout.Get());
        }
        ASSERT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));

        CDesignItem *item = board.Item(2, CDesignList::defaultListId, xpPosLayout);
        ASSERT_NE(item, nullptr);
        XPtr<CPosLayoutProp> taken(new CPosLayoutProp());
        ASSERT_TRUE(item->GetProp(taken.Get(), false));
        EXPECT_EQ(taken->m_options & 0x3001E00u, poHidden | poFixedSize);
        EXPECT_DOUBLE_EQ(taken->m_boxSize.cx, 1.5);
        EXPECT_DOUBLE_EQ(taken->m_boxSize.cy, 0.75);
        EXPECT_DOUBLE_EQ(taken->m_maxWidth, 2.0);
        EXPECT_DOUBLE_EQ(taken->m_offset.x, 0.0);
        EXPECT_DOUBLE_EQ(taken->m_offset.y, 0.0);
        EXPECT_FALSE(taken->m_options & poFreeForm);
    }
}

TEST(SetDesignSelector, ALevelSharesItsBoxLayoutWithinTheProject)
{
    LayoutRoots classes;
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *second = board.Subordinate(board.top);
        BoxLayoutNode *layout = board.GiveLayout(second, 5);
        ASSERT_NE(layout, nullptr);

        ASSERT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        EXPECT_EQ(board.DesignLayout(2), layout) << "the same root, not a copy";
        EXPECT_NE(board.DesignLayout(1), layout);
    }
}

TEST(SetDesignSelector, AcrossProjectsALayoutIsCopiedOnlyWithAFieldMapping)
{
    LayoutRoots classes;
    HeapBalance balance;
    {
        DesignBoard source;
        DesignBoard destination;
        CPosition *second = source.Subordinate(source.top);
        BoxLayoutNode *layout = source.GiveLayout(second, 5);
        ASSERT_NE(layout, nullptr);
        source.Mark(second, 0x000077);
        ASSERT_TRUE(destination.Subordinate(destination.top));
        ASSERT_TRUE(kvxutils::SetBoxDesigns(destination.subChart.Get(), nullptr, nullptr, false));
        BoxLayoutNode *own = destination.DesignLayout(2);

        // Without a mapping the fields of the other project mean nothing here: the layout stays.
        ASSERT_TRUE(kvxutils::SetBoxDesigns(source.subChart.Get(), destination.chart.Get(), nullptr,
                                            false));
        EXPECT_EQ(destination.BorderColor(2), 0x000077u) << "the box look is taken all the same";
        EXPECT_EQ(destination.DesignLayout(2), own);

        FieldFiveAssigner assigner;
        ASSERT_TRUE(kvxutils::SetBoxDesigns(source.subChart.Get(), destination.chart.Get(),
                                            &assigner, false));
        BoxLayoutNode *copied = destination.DesignLayout(2);
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, layout);
        EXPECT_EQ(copied->GetFactory(), static_cast<CDataHolder *>(destination.project.Get()));
        EXPECT_EQ(copied->fieldId, 105);
        EXPECT_EQ(layout->fieldId, 5) << "the source keeps its own";
    }
}

TEST(SetDesignSelector, AFieldsOwnLookGoesToTheFieldsListOfItsLevel)
{
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *second = board.Subordinate(board.top);
        const int fieldId = board.generator.Fields().Fields().at(3)->GetId();
        {
            CDoingScope step(board.project.Get());
            XPtr<XObj> field;
            ASSERT_TRUE(second->FindField(fieldId, &field) && field);
            // A field takes a whole look of its own: the defaults, in another colour.
            XPtr<CTextStyleProp> text(new CTextStyleProp());
            CDesignDefaults::Apply(text.Get(), &board.project->Services());
            text->m_color = 0x123456;
            text->SetMembers(CTextStyle::AllMembers);
            field->AsDataUnknown()->SetProp(text.Get());
        }
        XPtr<XIterator> own;
        second->GetFields(&own);
        ASSERT_TRUE(own && own->xiGetSize() == 1) << "the box keeps a format of that field";

        ASSERT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        const auto colorOf = [&board, fieldId](int level) -> std::optional<std::uint32_t> {
            CDesignItem *item = board.Item(level, fieldId, xpTextStyle);
            XPtr<CTextStyleProp> text(new CTextStyleProp());
            if (!item || !item->GetProp(text.Get(), false) ||
                !(text->GetMembers() & CTextStyle::mColor))
                return std::nullopt;
            return text->m_color;
        };
        EXPECT_EQ(colorOf(2), 0x123456u);
        EXPECT_NE(colorOf(1), 0x123456u) << "the top box keeps the design's look";
    }
}

TEST(SetDesignSelector, AnAssistantBesideTheTopBoxNeverDesignsTheTopLevel)
{
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *root = COrgGenerator::RootOf(board.generator.Charts().front());
        ASSERT_NE(root, nullptr);
        CPosition *assistant = board.Assistant(root);
        ASSERT_NE(assistant, nullptr);
        board.Mark(board.top, 0x000011);
        board.Mark(assistant, 0x0000AA);

        ASSERT_TRUE(kvxutils::SetBoxDesigns(board.subChart.Get(), nullptr, nullptr, false));
        EXPECT_EQ(board.BorderColor(-1), 0x000011u) << "the level-1 box, met after the assistant";
        EXPECT_EQ(board.BorderColor(1), 0x000011u);
        EXPECT_EQ(board.BorderColor(0), 0x0000AAu);
    }
}

} // namespace kvx::test::SetDesignSelectorTest
