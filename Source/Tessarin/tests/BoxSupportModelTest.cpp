// The box support operations over a real chart: a position's comment among the drawings bound
// to it, a property read from a position (and from nothing), a box layout's margins, a tree
// node's extents from a rectangle, and the link factory holder.

#include "Corvalin/Styles/PosLayout.h"
#include "FreeObjectsFixture.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Services/HLinkFactory.h"
#include "Tessarin/Services/HLinkFactoryHolder.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxSupportModelTest {

using BoxSupportModel = FreeObjects;

TEST_F(BoxSupportModel, ThePositionsCommentIsTheFirstCommentBoundToIt)
{
    XChPosition *position = boxes[1]->GetRecord();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(PositionComment(position), nullptr);
    EXPECT_EQ(PositionComment(nullptr), nullptr);

    CDrawing *text = drawing(CDrawing::typeFreeText, CDRect(0, 0, 1, 1), position);
    EXPECT_EQ(PositionComment(position), nullptr) << "a free text is no comment";
    CDrawing *first = drawing(CDrawing::typeComment, CDRect(0, 0, 1, 1), position);
    CDrawing *second = drawing(CDrawing::typeComment, CDRect(1, 1, 2, 2), position);
    drawing(CDrawing::typeComment, CDRect(0, 0, 1, 1), boxes[2]->GetRecord());
    EXPECT_EQ(PositionComment(position), first);
    EXPECT_EQ(PositionComment(boxes[3]->GetRecord()), nullptr);

    EXPECT_TRUE(IsCommentAnnotation(first));
    EXPECT_TRUE(IsCommentAnnotation(second));
    EXPECT_FALSE(IsCommentAnnotation(text));
    EXPECT_FALSE(IsCommentAnnotation(position)) << "a position is no drawing";
    EXPECT_FALSE(IsCommentAnnotation(nullptr));
    // The box reaches its comment through the same walk.
    EXPECT_TRUE(boxes[1]->HasComment());
    EXPECT_FALSE(boxes[3]->HasComment());
}

TEST_F(BoxSupportModel, APropertyIsReadFromAPositionAndClearedWithoutOne)
{
    XChPosition *position = boxes[2]->GetRecord();
    ASSERT_NE(position, nullptr);
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(2.5, 1.25);
        position->AsDataUnknown()->SetProp(&layout);
    }
    for (const bool formats : {false, true}) {
        SCOPED_TRACE(formats);
        XPropAuto<CPosLayoutProp> read(CPosLayout::mBoxSize);
        ASSERT_TRUE(ReadObjectProp(position, read, formats));
        EXPECT_EQ(read.m_boxSize, CDSize(2.5, 1.25));
        EXPECT_NE(read.GetMembers() & CPosLayout::mBoxSize, 0);
    }
    XPropAuto<CPosLayoutProp> none(CPosLayout::mBoxSize);
    EXPECT_FALSE(ReadObjectProp(nullptr, none, true));
    EXPECT_EQ(none.GetMembers(), 0) << "nothing read is present";
}

// A box layout's own margins reach a box through the same read: the box's own layout tests
// set them on a position's layout and find them on its box.
TEST_F(BoxSupportModel, NoBoxLayoutGivesNoMargins)
{
    CDRect out(9, 9, 9, 9);
    EXPECT_FALSE(BoxLayoutMargins(nullptr, out));
    EXPECT_EQ(out, CDRect(9, 9, 9, 9));
}

TEST_F(BoxSupportModel, ANodesExtentsAreSetFromARectangle)
{
    CZTBox *box = boxes[1];
    const CDSize size = box->GetAdjustedSize();
    const CDRect rect(2.0, 3.0, 2.0 + size.cx, 3.0 + size.cy);
    nsLayout::IContour &contour = *box;
    SetContourExtents(contour, rect);
    const CDRect read = ContourExtentsRect(contour, false);
    EXPECT_NEAR(read.left, rect.left, 1e-9);
    EXPECT_NEAR(read.top, rect.top, 1e-9);
    EXPECT_NEAR(read.right, rect.right, 1e-9);
    EXPECT_NEAR(read.bottom, rect.bottom, 1e-9);
    EXPECT_EQ(box->GetPosition(), CDPoint(2.0, 3.0));
}

/// A link factory that notes its links and whether it was given back.
struct SLinkLog
{
    std::vector<std::int64_t> links;
    int made = 0;
    int released = 0;
};
SLinkLog g_boxSupportModelLog;

class CNotingFactory final : public IHLinkFactory
{
public:
    void AddSubChartLink(zt::gfx::Canvas *, std::int64_t id, const CDRect &) override
    {
        g_boxSupportModelLog.links.push_back(id);
    }
    void AddTitleLink(zt::gfx::Canvas *, const CDRect &) override {}
    void AddContentsLink(zt::gfx::Canvas *, const CDRect &) override {}
    void AddIndexLink(zt::gfx::Canvas *, const CDRect &) override {}
    IXHLink *CreateLink(std::size_t, const std::uint8_t *) override { return nullptr; }
    void AddFieldLink(zt::gfx::Canvas *, XChField *, const CDRect &) override {}
    void Destroy() override
    {
        ++g_boxSupportModelLog.released;
        delete this;
    }
};

TEST(BoxSupportLinks, TheHolderMakesAndGivesBackItsFactoryAndDoesNothingWithout)
{
    g_boxSupportModelLog = {};
    g_fnSetHLinkFactoryMaker([]() -> IHLinkFactory * {
        ++g_boxSupportModelLog.made;
        return new CNotingFactory;
    });
    {
        CHLinkFactoryHolder holder;
        EXPECT_TRUE(holder.HasFactory());
        holder.AddSubChartLink(nullptr, 42, CDRect(0, 0, 1, 1));
        holder.AddSubChartLink(nullptr, 7, CDRect(0, 0, 1, 1));
        EXPECT_EQ(g_boxSupportModelLog.released, 0);
    }
    EXPECT_EQ(g_boxSupportModelLog.made, 1);
    EXPECT_EQ(g_boxSupportModelLog.released, 1);
    EXPECT_EQ(g_boxSupportModelLog.links, (std::vector<std::int64_t>{42, 7}));

    g_fnSetHLinkFactoryMaker([]() -> IHLinkFactory * { return nullptr; });
    {
        CHLinkFactoryHolder none;
        EXPECT_FALSE(none.HasFactory());
        none.AddSubChartLink(nullptr, 1, CDRect(0, 0, 1, 1));
    }
    EXPECT_EQ(g_boxSupportModelLog.links.size(), 2u);
    g_fnSetHLinkFactoryMaker(nullptr);
    CHLinkFactoryHolder restored;
    EXPECT_TRUE(restored.HasFactory()) << "the default factory is back";
}

} // namespace kvx::test::BoxSupportModelTest
