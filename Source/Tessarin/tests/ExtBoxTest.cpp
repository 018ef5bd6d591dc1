// A box of a generated chart's position drawn with values handed in: the position layout
// override is read member by member (a value without its member bit is the box's own), the
// size override replaces the least and widest sizes, and the margins override is answered by
// side and only ever raised.

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ExtZTBox.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxPainter.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::ExtBoxTest {

class ExtBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        CZTBoxList boxes;
        chart.GetBoxList(&boxes, 0);
        ASSERT_FALSE(boxes.IsEmpty());
        position = boxes.GetHead()->GetRecord();
        ASSERT_NE(position, nullptr);
    }

    CGeneratedChart org{6, COrgGenerator::EShape::Organisation, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    XChPosition *position = nullptr;
};

TEST_F(ExtBox, WithoutOverridesItAnswersAsAPlainBox)
{
    CZTBox plain(&chart, nullptr, position, 1);
    CExtZTBox box(&chart, nullptr, position, 1);
    EXPECT_TRUE(box.IsExtBox());
    EXPECT_FALSE(plain.IsExtBox());
    EXPECT_EQ(box.IsRecAutoWidth(), plain.IsRecAutoWidth());
    EXPECT_EQ(box.IsRecAutoHeight(), plain.IsRecAutoHeight());
    EXPECT_EQ(box.IsRecFixedSize(), plain.IsFixedSize());
    EXPECT_EQ(box.GetMinSize(true), plain.GetMinSize(true));
    EXPECT_EQ(box.GetMaxSize(false), plain.GetMaxSize(false));
    EXPECT_EQ(box.GetMargins(), plain.GetMargins());
    CBoxStyle own(CBoxStyle::AllMembers), answered(CBoxStyle::AllMembers);
    plain.GetBoxStyle(own);
    box.GetBoxStyle(answered);
    EXPECT_TRUE(answered.EqualMembers(own));
    // Without a margins override the box's own margins are raised; another box of the same
    // position keeps the margins its design gives it.
    const double designed = plain.GetMargin(1);
    box.CorrectMargin(1, 5.0);
    EXPECT_DOUBLE_EQ(box.GetMargin(1), 5.0);
    EXPECT_DOUBLE_EQ(box.GetMargins().top, 5.0);
    EXPECT_DOUBLE_EQ(plain.GetMargin(1), designed) << "another box keeps its own";
}

TEST_F(ExtBox, ABoxStyleOverrideIsCompletedByTheBoxsOwnStyle)
{
    {
        // The position's own look, given as a user's format edit would.
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRoundRect;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0x00ff00;
        look.m_borderStyle = brDouble;
        look.m_borderColor = 0x112233;
        CDoingScope step(org.project.Get());
        position->AsDataUnknown()->SetProp(&look);
    }
    CZTBox plain(&chart, nullptr, position, 1);
    CExtZTBox box(&chart, nullptr, position, 1);
    CBoxStyle own(CBoxStyle::AllMembers);
    plain.GetBoxStyle(own);
    ASSERT_EQ(own.m_members & CBoxStyle::mShape, CBoxStyle::mShape);
    ASSERT_EQ(own.m_borderColor, 0x112233u);

    CBoxStyle shapeOnly(CBoxStyle::mShape);
    shapeOnly.m_shape = own.m_shape == bsOctagon ? bsCircle : bsOctagon;
    box.SetBoxStyle(&shapeOnly);
    CBoxStyle answered(CBoxStyle::AllMembers);
    box.GetBoxStyle(answered);
    EXPECT_EQ(answered.m_members, own.m_members | CBoxStyle::mShape);
    EXPECT_EQ(answered.m_shape, shapeOnly.m_shape) << "the override's value";
    EXPECT_EQ(answered.m_borderColor, 0x112233u) << "the own style's value";
    CBoxStyle rest = answered;
    rest.m_shape = own.m_shape;
    EXPECT_TRUE(rest.EqualMembers(own)) << "every other value the box's own";

    box.SetBoxStyle(nullptr);
    box.GetBoxStyle(answered);
    EXPECT_TRUE(answered.EqualMembers(own));
}

TEST_F(ExtBox, APositionLayoutOverrideIsReadMemberByMember)
{
    CZTBox plain(&chart, nullptr, position, 1);
    const bool ownWidth = plain.IsRecAutoWidth();
    const bool ownHeight = plain.IsRecAutoHeight();
    const bool ownFixed = plain.IsFixedSize();
    // Every option value is the opposite of the box's own, so an answer shows where it came
    // from.
    std::uint32_t opposite = 0;
    opposite |= ownWidth ? 0u : std::uint32_t(poAutoWidth);
    opposite |= ownHeight ? 0u : std::uint32_t(poAutoHeight);
    opposite |= ownFixed ? 0u : std::uint32_t(poFixedSize);
    struct Case
    {
        const char *name;
        std::int32_t members;
        bool width, height, fixed;
    };
    const Case cases[] = {
        {"no members", 0, ownWidth, ownHeight, ownFixed},
        {"auto width only", CPosLayout::mAutoWidth, !ownWidth, ownHeight, ownFixed},
        {"auto height only", CPosLayout::mAutoHeight, ownWidth, !ownHeight, ownFixed},
        {"fixed size only", CPosLayout::mFixedSize, ownWidth, ownHeight, !ownFixed},
        {"all three",
         CPosLayout::mAutoWidth | CPosLayout::mAutoHeight | CPosLayout::mFixedSize, !ownWidth,
         !ownHeight, !ownFixed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPosLayout layout(c.members);
        layout.m_options = opposite;
        CExtZTBox box(&chart, nullptr, position, 1);
        box.SetPosLayout(&layout);
        EXPECT_EQ(box.IsRecAutoWidth(), c.width);
        EXPECT_EQ(box.IsRecAutoHeight(), c.height);
        EXPECT_EQ(box.IsRecFixedSize(), c.fixed);
        box.SetPosLayout(nullptr);
        EXPECT_EQ(box.IsRecAutoWidth(), ownWidth) << "the override removed";
    }
}

TEST_F(ExtBox, ASizeOverrideGivesTheLeastAndWidestSizes)
{
    CZTBox plain(&chart, nullptr, position, 1);
    CExtZTBox box(&chart, nullptr, position, 1);
    CPosLayout noSize(CPosLayout::mAutoWidth);
    noSize.m_boxSize = CDSize(7.0, 7.0);
    noSize.m_maxWidth = 9.0;
    box.SetPosLayout(&noSize);
    EXPECT_EQ(box.GetMinSize(false), plain.GetMinSize(false)) << "no size member";
    EXPECT_EQ(box.GetMaxSize(false), plain.GetMaxSize(false));

    CPosLayout sized(CPosLayout::mBoxSize);
    sized.m_boxSize = CDSize(1.5, 0.75);
    sized.m_maxWidth = 3.0;
    box.SetPosLayout(&sized);
    ASSERT_FALSE(box.IsAutoWidth()) << "not laid out: no automatic width dropped";
    EXPECT_EQ(box.GetMinSize(false), CDSize(1.5, 0.75));
    EXPECT_EQ(box.GetMinSize(true), CDSize(1.5, 0.75));
    EXPECT_DOUBLE_EQ(box.GetMaxSize(true), 3.0);
    // Through the box's interface as well.
    CZTBox &asBox = box;
    EXPECT_EQ(asBox.GetMinSize(false), CDSize(1.5, 0.75));
    EXPECT_DOUBLE_EQ(asBox.GetMaxSize(false), 3.0);
}

TEST_F(ExtBox, MarginsOverrideIsAnsweredBySideAndOnlyRaised)
{
    CExtZTBox box(&chart, nullptr, position, 1);
    const CDRect margins(0.2, 0.1, 0.3, 0.4);
    box.SetMargins(&margins);
    EXPECT_EQ(box.GetMargins(), margins);
    const double sides[] = {0.2, 0.1, 0.3, 0.4, 0.0, 0.0};
    const int sideIds[] = {0, 1, 2, 3, 4, -1};
    for (int index = 0; index < 6; ++index)
        EXPECT_DOUBLE_EQ(box.GetMargin(sideIds[index]), sides[index]) << sideIds[index];

    struct Case
    {
        int side;
        double value;
        CDRect after;
    };
    const Case cases[] = {
        {1, 0.05, {0.2, 0.1, 0.3, 0.4}}, // smaller: the top stays 0.1
        {1, 0.1, {0.2, 0.1, 0.3, 0.4}},
        {0, 0.25, {0.25, 0.1, 0.3, 0.4}},
        {2, 0.5, {0.25, 0.1, 0.5, 0.4}},
        {3, 0.45, {0.25, 0.1, 0.5, 0.45}},
        {4, 9.0, {0.25, 0.1, 0.5, 0.45}}, // no such side
        {-1, 9.0, {0.25, 0.1, 0.5, 0.45}},
    };
    for (const Case &c : cases) {
        box.CorrectMargin(c.side, c.value);
        EXPECT_EQ(box.GetMargins(), c.after) << c.side << " " << c.value;
    }
    // The override dropped, the box answers its design's margins as a plain box does.
    box.SetMargins(nullptr);
    CZTBox plain(&chart, nullptr, position, 1);
    EXPECT_EQ(box.GetMargins(), plain.GetMargins());
}

TEST_F(ExtBox, ItPaintsItsOverrideOrItsOwnFrameInInches)
{
    CExtZTBox box(&chart, nullptr, position, 1);
    box.SetPosition(1, 1);
    box.SetAdjustedSize(CDSize(2, 1));
    // Without override: the frame a plain box paints, on a canvas set to inches.
    zt::gfx::RecordingCanvas own;
    box.Render(&own, nullptr);
    zt::gfx::RecordingCanvas plain;
    plain.setPageUnit(zt::gfx::PageUnit::Inch);
    box.Painter().DrawBox(&plain, nullptr, false);
    EXPECT_EQ(own.log(), plain.log());

    CBoxStyle red(CBoxStyle::mBackground | CBoxStyle::mBorderStyle | CBoxStyle::mShape);
    red.m_shape = bsRectangle;
    red.m_background.SetType(bkSimple);
    red.m_background.m_color = 0x0000ff;
    red.m_borderStyle = brSingle;
    box.SetBoxStyle(&red);
    zt::gfx::RecordingCanvas overridden;
    box.Render(&overridden, nullptr);
    const QString text = overridden.text();
    EXPECT_TRUE(text.contains("unit=Inch")) << text.toStdString();
    EXPECT_TRUE(text.contains("solid(#ffff0000) rect[")) << text.toStdString();
    EXPECT_NE(overridden.log(), own.log());
}

TEST_F(ExtBox, ALaidOutBoxPaintsItsContentOverEitherFrame)
{
    // The position shows a label, as a layout the user picked for it.
    boxcontent::CContentLayout shown(org.project.Get());
    ASSERT_TRUE(shown.root);
    shown.SetGrid(1, 1);
    ASSERT_NE(shown.Place(0, 0, QStringLiteral("Sample")), nullptr);
    XPropAuto<CL6PosStyleProp> pick(CL6PosStyle::mBoxLayout);
    pick.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(shown.root.Get());
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &pick)), 0);

    CExtZTBox box(&chart, nullptr, position, 1);
    CLayoutInfo layout;
    box.Layout(&layout);
    CZTBoxLayoutInfo *content = box.GetBoxLayoutInfo();
    ASSERT_NE(content, nullptr) << "the position's fields were laid out";
    ASSERT_FALSE(content->GetElementList().IsEmpty());
    zt::gfx::RecordingCanvas contentOnly;
    content->Render(&contentOnly, nullptr);
    ASSERT_FALSE(contentOnly.log().empty()) << "the content paints something";

    // Without override: the plain frame, then the content.
    zt::gfx::RecordingCanvas painted;
    box.Render(&painted, nullptr);
    zt::gfx::RecordingCanvas expected;
    expected.setPageUnit(zt::gfx::PageUnit::Inch);
    box.Painter().DrawBox(&expected, nullptr, false);
    content->Render(&expected, nullptr);
    EXPECT_EQ(painted.log(), expected.log());

    // With a box style override the content follows the override's frame.
    CBoxStyle red(CBoxStyle::mBackground | CBoxStyle::mBorderStyle | CBoxStyle::mShape);
    red.m_shape = bsRectangle;
    red.m_background.SetType(bkSimple);
    red.m_background.m_color = 0x0000ff;
    red.m_borderStyle = brSingle;
    box.SetBoxStyle(&red);
    zt::gfx::RecordingCanvas overridden;
    box.Render(&overridden, nullptr);
    const QString text = overridden.text();
    const qsizetype frame = text.indexOf("solid(#ffff0000) rect["),
                    label = text.indexOf("drawText \"Sample\"");
    EXPECT_GE(frame, 0) << text.toStdString();
    EXPECT_GT(label, frame) << text.toStdString();
    EXPECT_TRUE(contentOnly.text().contains("drawText \"Sample\""));
}

} // namespace kvx::test::ExtBoxTest
