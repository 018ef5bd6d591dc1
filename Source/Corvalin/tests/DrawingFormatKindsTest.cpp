// The looks a drawing keeps in shared formats: which types serve which kinds, the comment's
// fixed shape, the transparent background's colour, lines, dates and line labels, and the look
// a legend entry takes from its drawing.

#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "DrawingBoard.h"

namespace kvx::test::DrawingFormatKindsTest {

using drawing_board::DrawingBoardFixture;

class FormatKindsFixture : public DrawingBoardFixture
{
protected:
    template <class Prop> void Apply(CDrawing &drawing, Prop &property)
    {
        CDoingScope step(project.Get());
        drawing.SetProp(&property);
    }
    CBoxStyle SolidBox(std::uint32_t colour)
    {
        CBoxStyle box(CBoxStyle::AllMembers);
        box.m_background.SetType(bkSimple);
        box.m_background.m_color = colour;
        box.m_shape = 2;
        box.m_borderPattern = lsSolid;
        return box;
    }
};

TEST_F(FormatKindsFixture, AKindTheTypeDoesNotServeAnswersNothing)
{
    CDrawing *box = NewDrawing(5);
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    EXPECT_FALSE(box->GetProp(&line, false));
    EXPECT_EQ(line.GetMembers(), 0);
    XPropAuto<CDateTimeStyleProp> date(CDateTimeStyle::AllMembers);
    EXPECT_FALSE(box->GetProp(&date, false));
}

TEST_F(FormatKindsFixture, ABoxLookIsStoredAsSharedFormatsAndUndone)
{
    CDrawing *drawing = NewDrawing(5);
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    static_cast<CBoxStyle &>(box) = SolidBox(0x00FF00);
    box.SetMembers(CBoxStyle::AllMembers);
    Apply(*drawing, box);
    XPropAuto<CBoxStyleProp> read(CBoxStyle::AllMembers);
    ASSERT_TRUE(drawing->GetProp(&read, false));
    EXPECT_EQ(read.m_background.m_color, 0x00FF00u);
    EXPECT_EQ(read.m_shape, 2);
    EXPECT_EQ(read.GetApplicableMembers(), CBoxStyle::AllMembers);
    EXPECT_NE(drawing->Format(2), nullptr);

    EXPECT_EQ(project->UndoRedo(-1), 0);
    XPropAuto<CBoxStyleProp> before(CBoxStyle::mShape);
    ASSERT_TRUE(drawing->GetProp(&before, false));
    EXPECT_NE(before.m_shape, 2);
}

TEST_F(FormatKindsFixture, ACommentKeepsItsShapeAndATransparentFillAnswersColour128)
{
    CDrawing *comment = NewDrawing(5, CDrawing::typeComment);
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    static_cast<CBoxStyle &>(box) = SolidBox(0x123456);
    box.m_background.SetType(bkTransparent);
    box.SetMembers(CBoxStyle::AllMembers);
    Apply(*comment, box);
    EXPECT_EQ(box.m_shape, 2); // the caller's style is given back unchanged

    XPropAuto<CBoxStyleProp> read(CBoxStyle::AllMembers);
    ASSERT_TRUE(comment->GetProp(&read, false));
    EXPECT_EQ(read.m_shape, 100);
    EXPECT_EQ(read.GetApplicableMembers() & CBoxStyle::mShape, 0);
    EXPECT_EQ(read.m_background.m_color, 128u);
}

TEST_F(FormatKindsFixture, ALineStoresItsLineAndADateItsFormat)
{
    CDrawing *line = NewDrawing(5, CDrawing::typeLine);
    XPropAuto<CLineStyleProp> style(CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth |
                                    CLineStyle::mDirection);
    style.m_pattern = lsDashed;
    style.m_color = 0x0000FF;
    style.m_width = 0.05;
    Apply(*line, style);
    XPropAuto<CLineStyleProp> read(CLineStyle::mColor | CLineStyle::mConnectorCode);
    ASSERT_TRUE(line->GetProp(&read, false));
    EXPECT_EQ(read.m_color, 0x0000FFu);
    EXPECT_EQ(read.m_connectorCode, 0);
    EXPECT_EQ(read.GetApplicableMembers(), 0x3F);

    CDrawing *date = NewDrawing(6, CDrawing::typeDate);
    XPropAuto<CDateTimeStyleProp> format(CDateTimeStyle::AllMembers);
    format.m_format.SetText(QStringLiteral("%x"));
    Apply(*date, format);
    EXPECT_EQ(date->DateFormat(), QStringLiteral("%x"));
}

TEST_F(FormatKindsFixture, ALineLabelIsMadeWithItsTextAndNotMadeWhenHidden)
{
    CDrawing *line = NewDrawing(5, CDrawing::typeLine);
    XPropAuto<CLineLabelStyleProp> style(CLineLabelStyle::AllMembers);
    style.m_labelMode = 0;
    line->SetProp(&style);
    EXPECT_EQ(line->FirstBoundOfType(CDrawing::typeLineLabel), nullptr);

    style.m_labelMode = CLineLabelStyle::labelShown;
    style.m_labelText = QStringLiteral("dotted");
    line->SetProp(&style);
    CDrawing *label = line->FirstBoundOfType(CDrawing::typeLineLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->BindingKind(), CDrawing::bindDrawing);
    XPropAuto<CLineLabelStyleProp> read(CLineLabelStyle::AllMembers);
    ASSERT_TRUE(line->GetProp(&read, false));
    EXPECT_EQ(read.m_labelText, QStringLiteral("dotted"));
}

TEST_F(FormatKindsFixture, ALegendEntryInvertsItsDrawingsPlainFill)
{
    CDrawing *drawing = NewDrawing(5);
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    static_cast<CBoxStyle &>(box) = SolidBox(0x00336699);
    box.SetMembers(CBoxStyle::AllMembers);
    Apply(*drawing, box);
    {
        CDoingScope step(project.Get());
        const std::int16_t legend = CDrawing::childLegend;
        drawing->SetFieldValue(CDrawing::tagChildKind, &legend, 0);
    }
    auto *legend = dynamic_cast<CDrawingLegend *>(drawing->Child());
    ASSERT_NE(legend, nullptr);
    XPtr<XChDrawingLegendItem> added;
    ASSERT_TRUE(legend->AddItem(&added));
    CBoxStyle look(CBoxStyle::AllMembers);
    ASSERT_TRUE(added->GetBoxStyle(look));
    EXPECT_EQ(look.m_background.m_type, bkSimple);
    EXPECT_EQ(look.m_background.m_color, 0x00CC9966u);
    EXPECT_EQ(look.m_borderColor, 0x00CC9966u);
}

TEST_F(FormatKindsFixture, APicturesFrameIsItsBoxAndAScaleResizesIt)
{
    CDrawing *picture = NewDrawing(5, CDrawing::typePicture);
    {
        CDoingScope step(project.Get());
        const double rect[4] = {1.0, 1.0, 4.0, 3.0};
        picture->SetFieldValue(CDrawing::tagRect, rect, 4);
    }
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    static_cast<CBoxStyle &>(box) = SolidBox(0);
    box.SetMembers(CBoxStyle::AllMembers);
    Apply(*picture, box);
    XPropAuto<CImageStyleProp> image(CZtImageStyle::mFrameColor | CZtImageStyle::mSize);
    image.m_frameColor = 0x00ABCDEF;
    image.m_sizeMode = ismAutoFrame;
    image.m_scale = CDSize{50.0, 0.0};
    Apply(*picture, image);
    EXPECT_DOUBLE_EQ(picture->Rect().right, 2.5);
    EXPECT_DOUBLE_EQ(picture->Rect().bottom, 3.0);

    XPropAuto<CImageStyleProp> read(CZtImageStyle::mFrameColor | CZtImageStyle::mSize |
                                    CZtImageStyle::mAlignment);
    ASSERT_TRUE(picture->GetProp(&read, false));
    EXPECT_EQ(read.m_frameColor, 0x00ABCDEFu);
    EXPECT_DOUBLE_EQ(read.m_rect.right, 1.5);
    EXPECT_EQ(read.m_alignment, 30);
    EXPECT_EQ(read.GetApplicableMembers(), 0x1F6);
}

} // namespace kvx::test::DrawingFormatKindsTest
