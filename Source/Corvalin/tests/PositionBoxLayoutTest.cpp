// The layout built for a box: a new root of the box's project holding a copy of the layout the
// box's position style gives; nothing for a box without one or a layout that cannot be copied.

#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Position/Position.h"
#include "DesignBoard.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "TestModel.h"

#include <gtest/gtest.h>

namespace kvx::test::PositionBoxLayoutTest {

namespace {

// A layout root that cannot copy its content.
class MuteLayout final : public CObj, public kvxl6::ILSBoxLayout
{};

} // namespace

TEST(PositionBoxLayout, IsANewRootCopiedFromTheBoxsLayout)
{
    LayoutRoots classes;
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *box = board.Subordinate(board.top);
        BoxLayoutNode *own = board.GiveLayout(box, 7);
        ASSERT_NE(own, nullptr);

        XPtr<kvxl6::ILSBoxLayout> built;
        ASSERT_TRUE(box->GetBoxLayout(&built, false));
        auto *copy = dynamic_cast<BoxLayoutNode *>(built.Get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, own) << "the caller may change it: a layout of its own";
        EXPECT_EQ(copy->fieldId, 7);
        EXPECT_EQ(copy->GetFactory(), static_cast<CDataHolder *>(board.project.Get()));
        XPtr<XObj> found;
        EXPECT_TRUE(board.project->FindChild(ciBoxLayout6, copy->GetId(), &found));
        EXPECT_TRUE(box->GetBoxLayout(nullptr, false)) << "the out-parameter may be null";
    }
}

TEST(PositionBoxLayout, WithoutALayoutThereIsNothingToBuild)
{
    LayoutRoots classes;
    HeapBalance balance;
    {
        DesignBoard board;
        CPosition *box = board.Subordinate(board.top);
        XPtr<kvxl6::ILSBoxLayout> built(new MuteLayout());
        EXPECT_FALSE(box->GetBoxLayout(&built, false));
        EXPECT_TRUE(built.IsNull());
    }
}

TEST(PositionBoxLayout, ALayoutThatCannotBeCopiedLeavesNoEmptyRoot)
{
    LayoutRoots classes;
    HeapBalance balance;
    {
        DesignBoard board;
        const auto roots = [&board] { return board.project->GetCache()->Count(ciBoxLayout6); };
        const std::size_t before = roots();
        ASSERT_GT(before, 0u) << "the project's own default root";
        XPtr<MuteLayout> mute(new MuteLayout());
        CDoingScope step(board.project.Get());
        EXPECT_TRUE(box_layout_copy::NewCopy(*board.project, mute.Get(), nullptr).IsNull());
        EXPECT_EQ(roots(), before);
        EXPECT_TRUE(box_layout_copy::NewCopy(*board.project, nullptr, nullptr).IsNull());
    }
}

} // namespace kvx::test::PositionBoxLayoutTest
