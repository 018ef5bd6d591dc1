// The geometry types' edge cases: the tolerance of equality and nullity, emptiness, union,
// closed intersection, half-open containment and the rounding to integers.

#include "Corvalin/Styles/StyleGeometry.h"

#include <gtest/gtest.h>

namespace kvx::test::GeometryTest {

using zt::platform::Rect;

TEST(Geometry, EqualityAndNullityUseTheTolerance)
{
    struct Row
    {
        double delta;
        bool equal;
    };
    for (const Row row : {Row{5e-7, true}, Row{2e-6, false}}) {
        const CDRect a(1, 2, 3, 4);
        EXPECT_EQ(a == CDRect(1 + row.delta, 2, 3, 4 - row.delta), row.equal) << row.delta;
        EXPECT_EQ(CDPoint(1, 2) == CDPoint(1, 2 + row.delta), row.equal) << row.delta;
    }
    EXPECT_TRUE(CDRect(2e-7, 2e-7, 2e-7, 2e-7).IsNull());
    EXPECT_FALSE(CDRect(3e-7, 3e-7, 3e-7, 3e-7).IsNull());
}

TEST(Geometry, EmptinessAndNormalising)
{
    EXPECT_TRUE(CDRect(1, 0, 1, 5).IsEmpty()) << "zero width";
    CDRect reversed(3, 0, 1, 5);
    EXPECT_TRUE(reversed.IsEmpty());
    EXPECT_DOUBLE_EQ(reversed.Width(), -2);
    reversed.NormalizeRect();
    EXPECT_FALSE(reversed.IsEmpty());
    EXPECT_EQ(reversed, CDRect(1, 0, 3, 5));
}

TEST(Geometry, UnionTakesPlainExtremes)
{
    CDRect rect(1, 1, 2, 2);
    rect.UnionRect(CDRect());
    EXPECT_EQ(rect, CDRect(0, 0, 2, 2)) << "a default rectangle pulls in the origin";
}

TEST(Geometry, IntersectionIsClosedContainmentHalfOpen)
{
    const CDRect unit(0, 0, 1, 1);
    EXPECT_TRUE(unit.Intersects(CDRect(1, 1, 2, 2))) << "a shared corner";
    EXPECT_FALSE(unit.Intersects(CDRect(1.0000001, 0, 2, 1)));
    EXPECT_TRUE(unit.PtInRect(0, 0));
    EXPECT_FALSE(unit.PtInRect(1, 0.5));
    EXPECT_FALSE(unit.PtInRect(0.5, 1));
}

TEST(Geometry, ConversionsRoundHalfUpAndTruncate)
{
    const Rect rect = CDRect(-0.7, 0.5, 1.49, 2.5);
    EXPECT_EQ(rect, (Rect{0, 1, 1, 3}));
    const zt::platform::Size size = CDPoint(-1.5, -1.7);
    EXPECT_EQ(size, (zt::platform::Size{-1, -1}));
    const CDRect made(CDPoint(1, 2), CDSize(3, 4));
    EXPECT_EQ(made, CDRect(1, 2, 4, 6));
    const QRectF painted = made;
    EXPECT_EQ(painted, QRectF(1, 2, 3, 4));
    EXPECT_EQ(CDRect(painted), made);
    EXPECT_EQ(CDRect(Rect{1, 2, 3, 4}), CDRect(1, 2, 3, 4));
}

TEST(Geometry, InflatingDeflatingAndOffsetting)
{
    CDRect rect(1, 1, 3, 3);
    rect.InflateRect(1, 2);
    EXPECT_EQ(rect, CDRect(0, -1, 4, 5));
    rect.DeflateRect(CDRect(0.5, 1, 1.5, 2));
    EXPECT_EQ(rect, CDRect(0.5, 0, 2.5, 3));
    rect.OffsetRect(1, -1);
    EXPECT_EQ(rect, CDRect(1.5, -1, 3.5, 2));
    rect.OffsetRectBack(CDPoint(1, -1));
    EXPECT_EQ(rect, CDRect(0.5, 0, 2.5, 3));
    EXPECT_EQ(rect.CenterPoint(), CDPoint(1.5, 1.5));
    EXPECT_EQ(rect.BottomLeft(), CDPoint(0.5, 3));
    EXPECT_EQ(rect.TopRight(), CDPoint(2.5, 0));
    CDPoint point(1, 2);
    point -= CDPoint(0.5, 0.5);
    EXPECT_EQ(-point, CDPoint(-0.5, -1.5));
}

} // namespace kvx::test::GeometryTest
