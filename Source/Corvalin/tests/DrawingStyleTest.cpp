// The drawing style (kind 9): the anchor compared by identity together with its mode, the
// rectangle's four coordinates as members of their own, and the bit that carries no value.

#include "Corvalin/Styles/DrawingStyle.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::DrawingStyleTest {

class DrawingTestAnchor final : public CObj
{};

XPtr<XObj> newDrawingAnchor()
{
    return XPtr<XObj>(static_cast<XObj *>(new DrawingTestAnchor));
}

CDrawingStyle fullDrawing(const XPtr<XObj> &anchor)
{
    CDrawingStyle style(CDrawingStyle::AllMembers);
    style.m_kind = dkBox;
    style.m_options2 = 16;
    style.m_anchorMode = drawingAnchoredToPosition;
    style.m_anchor = anchor;
    style.m_rect = {1.0, 2.0, 3.0, 4.0};
    style.m_flag1 = 1;
    style.m_value1.SetInt(5);
    return style;
}

TEST(DrawingStyle, StartsEmptyAndMasked)
{
    const CDrawingStyle style(-1);
    EXPECT_EQ(style.m_members, 0x1fff);
    EXPECT_EQ(style.m_anchor.Get(), nullptr);
    EXPECT_EQ(style.m_rect.right, 0.0);
    EXPECT_TRUE(style.m_value1 == XVariant());
    EXPECT_EQ(style.m_kind, 0);
}

TEST(DrawingStyle, MembersTable)
{
    using S = CDrawingStyle;
    const XPtr<XObj> anchor = newDrawingAnchor();
    const XPtr<XObj> elsewhere = newDrawingAnchor();
    runMemberTable<S>(
        fullDrawing(anchor),
        {
            {"kind", [](S &s) { s.m_kind = dkText; }, S::mKind, false},
            {"options 1", [](S &s) { s.m_options1 = 1; }, S::mOptions1, false},
            {"options 2", [](S &s) { s.m_options2 = 0; }, S::mOptions2, false},
            {"anchor mode", [](S &s) { s.m_anchorMode = 0; }, S::mAnchor, false},
            {"another anchor", [&](S &s) { s.m_anchor = elsewhere; }, S::mAnchor, false},
            {"no anchor", [](S &s) { s.m_anchor = nullptr; }, S::mAnchor, false},
            {"top", [](S &s) { s.m_rect.top += 0.01; }, S::mTop, false},
            {"left", [](S &s) { s.m_rect.left += 0.01; }, S::mLeft, false},
            {"left nearly equal", [](S &s) { s.m_rect.left += 1e-12; }, 0, true},
            {"right", [](S &s) { s.m_rect.right += 0.01; }, S::mRight, false},
            {"bottom", [](S &s) { s.m_rect.bottom += 0.01; }, S::mBottom, false},
            {"flag 1", [](S &s) { s.m_flag1 = 0; }, S::mFlag1, false},
            {"flag 2", [](S &s) { s.m_flag2 = 1; }, S::mFlag2, false},
            {"value 1", [](S &s) { s.m_value1.SetInt(6); }, S::mValue1, false},
            {"value 2", [](S &s) { s.m_value2.SetBool(true); }, S::mValue2, false},
        });
}

TEST(DrawingStyle, TwoEmptyAnchorsAreTheSame)
{
    CDrawingStyle a(CDrawingStyle::mAnchor);
    CDrawingStyle b(CDrawingStyle::mAnchor);
    EXPECT_TRUE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, CDrawingStyle::mAnchor);
}

TEST(DrawingStyle, CompletingTheRectangleKeepsOwnCoordinates)
{
    CDrawingStyle own(CDrawingStyle::mLeft);
    own.m_rect.left = 9.0;
    CDrawingStyle other(CDrawingStyle::mTop | CDrawingStyle::mLeft | CDrawingStyle::mRight |
                        CDrawingStyle::mBottom);
    other.m_rect = {1.0, 2.0, 3.0, 4.0};
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, 0xf0);
    EXPECT_EQ(own.m_rect.left, 9.0);
    EXPECT_EQ(own.m_rect.top, 2.0);
    EXPECT_EQ(own.m_rect.right, 3.0);
    EXPECT_EQ(own.m_rect.bottom, 4.0);
}

TEST(DrawingStyle, CopiesShareTheAnchorByCount)
{
    const XPtr<XObj> anchor = newDrawingAnchor();
    auto *counted = dynamic_cast<DrawingTestAnchor *>(anchor.Get());
    ASSERT_EQ(counted->refCount(), 1);
    auto *source = new CDrawingStyle(fullDrawing(anchor));
    EXPECT_EQ(counted->refCount(), 2);
    CDrawingStyle copy(0);
    copy = *source;
    EXPECT_EQ(counted->refCount(), 3);
    EXPECT_EQ(copy.m_anchor.Get(), anchor.Get());
    delete source;
    EXPECT_EQ(counted->refCount(), 2) << "the copy still holds the position";

    CDrawingStyle completed(0);
    CDrawingStyle anchorOnly(copy);
    anchorOnly.m_members = CDrawingStyle::mAnchor;
    completed.CompleteMembers(anchorOnly);
    EXPECT_EQ(completed.m_anchor.Get(), anchor.Get());
    EXPECT_EQ(completed.m_anchorMode, drawingAnchoredToPosition);
    EXPECT_EQ(completed.m_kind, 0) << "only the anchor member travels";
}

TEST(DrawingStyle, TheBitWithoutAValueStillCounts)
{
    CDrawingStyle marked(CDrawingStyle::mNoValue);
    CDrawingStyle plain(0);
    EXPECT_FALSE(marked.EqualMembers(plain));
    plain.CompleteMembers(marked);
    EXPECT_EQ(plain.m_members, CDrawingStyle::mNoValue);
    CDrawingStyle both(CDrawingStyle::mNoValue);
    both.IntersectMembers(marked);
    EXPECT_EQ(both.m_members, CDrawingStyle::mNoValue);
}

TEST(DrawingStyle, MadeByItsKind)
{
    XPtr<XProperty> prop;
    ASSERT_TRUE(XCreateProp(&prop, xpDrawingStyle));
    EXPECT_EQ(prop->GetPropId(), xpDrawingStyle);
    EXPECT_NE(dynamic_cast<CDrawingStyle *>(prop.Get()), nullptr);
}

} // namespace kvx::test::DrawingStyleTest
