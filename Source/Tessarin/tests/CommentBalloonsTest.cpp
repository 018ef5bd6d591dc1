// Comment balloons over comment drawings of a real chart, bound to its positions: the inner
// rectangle's smallest size and its growth to a long author name, the text offset of middle
// and bottom alignment, visibility under the chart's comment setting, selection and the
// forced states (kept in the drawing's own flag bits), hit types, a comment whose box the
// chart does not show, the caller's render layer, and comment elements built from the chart's
// drawings, found by their boxes and drawn by the chart.

#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "FreeObjectsFixture.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/FreeObjects/ZTComment.h"

#include <gtest/gtest.h>

namespace kvx::test::CommentBalloonsTest {

using zt::gfx::RecordingCanvas;

class CommentBalloons : public FreeObjects
{
protected:
    /// A comment drawing bound to `box`'s position, `size` large, with `author` (may be empty).
    CDrawing *commentOn(CZTBox *box, const CDSize &size, const QString &author = {})
    {
        CDrawing *made =
            drawing(CDrawing::typeComment, CDRect(0, 0, size.cx, size.cy), box->GetRecord());
        if (!author.isEmpty()) {
            EXPECT_TRUE(made->SetCommentExtra(reinterpret_cast<const char16_t *>(author.utf16())));
        }
        return made;
    }
    CZTComment *comment(CDrawing *on) { return add(new CZTComment(on, &chart)); }
    void setRichText(CDrawing *on, const QString &plain)
    {
        CTextStyle style(0);
        on->GetTextStyle(style);
        QString rtf = plain;
        CRichHelper::ConvertTextToRTF(rtf, style);
        setText(on, rtf);
    }
    /// The chart's comment setting, changed as the user's options command changes it.
    void showComments(bool on)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowComments);
        style.m_showComments = on ? 1 : 0;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand(static_cast<XChProject *>(org.project.Get()), &style)),
                  0);
        ASSERT_EQ(chart.Settings().IsShowComments(), on);
    }
    /// The author band and text area before the text margin.
    static CDRect innerOf(CZTComment &comment)
    {
        const CDRect text = comment.GetTextRect();
        return {text.left, text.top - comment.GetAuthorSize().cy, text.right, text.bottom};
    }
    static bool draws(CZTComment &comment, CViewInfo &view)
    {
        RecordingCanvas canvas;
        comment.Render(&canvas, &view);
        return !canvas.log().isEmpty();
    }
};

TEST_F(CommentBalloons, ASmallDrawingGetsTheSmallestInnerRectangleBesideItsBox)
{
    CZTBox *box = boxes[2];
    CDrawing *on = commentOn(box, CDSize(1, 0.5));
    CZTComment *balloon = comment(on);
    balloon->DisableOffset();
    balloon->Layout();
    ASSERT_TRUE(balloon->IsLaidOut());
    const CDSize author = balloon->GetAuthorSize();
    const CDSize measured = CTextDrawing::GetTextSize(CZTComment::DefaultAuthorLabel(),
                                                      balloon->GetAuthorTextStyle(), 0.0);
    EXPECT_NEAR(author.cx, measured.cx + 14.0 / 72, 1e-9) << "sized as if named \"Author\"";
    EXPECT_NEAR(author.cy, measured.cy + 14.0 / 72, 1e-9);

    const CDRect inner = innerOf(*balloon);
    EXPECT_NEAR(inner.Height(), 1.25, 1e-9);
    EXPECT_NEAR(inner.Width(), std::max(1.0, author.cx), 1e-9);
    // The offsets from the anchor: the borders, half the comment mark and the text margin.
    const CZTBoxStyle own(on, &chart);
    const CZTBoxStyle boxStyle(box, false);
    EXPECT_NEAR(inner.left, own.GetBorderWidth() + 0.25, 1e-9);
    EXPECT_NEAR(inner.top,
                box->Rects().GetCommentRect(nullptr).Height() / 2 + CZTFreeObj::GetTextMargin() +
                    boxStyle.GetBorderWidth() + own.GetBorderWidth() - 0.625,
                1e-9);
    // The band holds the author's height at the top of the grown rectangle.
    const CDRect band = balloon->GetAuthorRect();
    EXPECT_NEAR(band.Height(), author.cy, 1e-9);
    EXPECT_NEAR(band.top, inner.top - CZTFreeObj::GetTextMargin(), 1e-9);
    EXPECT_NEAR(balloon->GetTextRect().top, band.bottom + CZTFreeObj::GetTextMargin(), 1e-9);
    // The outer rectangle holds the shape round the grown rectangle, the draw rectangle adds
    // the shadow; the selection and edit rectangles are the outer and the text rectangles.
    CDRect grown = inner;
    grown.InflateRect(CZTFreeObj::GetTextMargin(), CZTFreeObj::GetTextMargin());
    EXPECT_EQ(balloon->GetExtRect(), CZTShape::GetOuterRect(own, grown));
    CDRect draw = balloon->GetExtRect();
    own.GetSizeWithShadow(draw);
    EXPECT_EQ(balloon->GetDrawRect(), draw);
    CSelectionInfo selection;
    EXPECT_TRUE(balloon->GetSelInfo(selection));
    EXPECT_EQ(selection.m_rect, balloon->GetExtRect());
    CDRect edit;
    EXPECT_TRUE(balloon->GetEditRect(edit));
    EXPECT_EQ(edit, balloon->GetTextRect());
    CDRect real = edit;
    EXPECT_NEAR(balloon->GetRealInnerRect(real).Width(),
                edit.Width() - 2 * CZTFreeObj::GetTextMargin(), 1e-12);

    // Placed by its box: the offset moves every rectangle by the box's corner.
    box->SetPosition(3, 4);
    balloon->EnableOffset();
    balloon->Layout();
    EXPECT_NEAR(innerOf(*balloon).left, inner.left + 3, 1e-9);
    EXPECT_NEAR(balloon->GetAuthorRect().top, band.top + 4, 1e-9);
    EXPECT_NEAR(balloon->GetDrawRect().right, draw.right + 3, 1e-9);
    EXPECT_EQ(on->Rect().Size(), CDSize(1, 0.5)) << "layout writes nothing to the drawing";
}

TEST_F(CommentBalloons, ALongAuthorNameWidensTheBalloon)
{
    const QString name = QStringLiteral("Maria Konstantinopoulou-Vandersteen, Head of Finance");
    CZTComment *balloon = comment(commentOn(boxes[1], CDSize(1, 0.5), name));
    balloon->DisableOffset();
    balloon->Layout();
    const CDSize measured = CTextDrawing::GetTextSize(name, balloon->GetAuthorTextStyle(), 0.0);
    ASSERT_GT(measured.cx, 1.0) << "the name is wider than the drawing";
    EXPECT_NEAR(innerOf(*balloon).Width(), measured.cx + 2 * CZTComment::authorMargin, 1e-9);
    EXPECT_NEAR(innerOf(*balloon).Height(), 1.25, 1e-9);
    const CTextStyle &style = balloon->GetAuthorTextStyle();
    EXPECT_EQ(style.m_members, CTextStyle::AllMembers);
    EXPECT_EQ(style.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(style.m_font.lfHeight, -8);
    EXPECT_EQ(style.m_font.lfWeight, 700);
    EXPECT_EQ(style.m_color, 0x282828u);
    EXPECT_EQ(style.m_alignment & CTextStyle::alignVertMask, CTextStyle::alignMiddle);
}

TEST_F(CommentBalloons, MiddleAndBottomTextMoveDownByTheSpareHeight)
{
    const QString text = QStringLiteral("First line\nSecond line\nThird line\nFourth line");
    struct Row
    {
        std::uint8_t alignment;
        double offset;
    } rows[] = {
        {CTextStyle::alignBottom, 0.4},
        {CTextStyle::alignMiddle, 0.2},
        {CTextStyle::alignTop, 0.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.alignment));
        CDrawing *on = commentOn(boxes[3], CDSize(2, 0.5));
        setRichText(on, text);
        align(on, row.alignment);
        CZTComment *balloon = comment(on);
        balloon->DisableOffset();
        balloon->Layout();
        // The text's height at the text rectangle's width, in whole pixels.
        CTextStyle style(0);
        on->GetTextStyle(style);
        QString shown;
        balloon->GetViewString(shown);
        ASSERT_FALSE(shown.isEmpty());
        const zt::platform::Size dpi = CChartUnits::GetDCResolution();
        zt::platform::Size pixels;
        ASSERT_TRUE(
            CRichHelper::GetRTFSize(style, shown, {std::int32_t(2.0 * dpi.cx + 0.5), 100}, pixels));
        const double textHeight = double(pixels.cy) / dpi.cy;
        // A text rectangle 0.4 higher than the text.
        const double height = balloon->GetAuthorSize().cy + textHeight + 0.4;
        ASSERT_GT(height, 1.25) << "taller than the smallest inner rectangle";
        {
            CDoingScope step(org.project.Get());
            on->SetSize(2, height);
        }
        balloon->Layout();
        EXPECT_NEAR(balloon->GetTextRect().Height(), textHeight + 0.4, 1e-9);
        EXPECT_NEAR(balloon->GetVertOffset(), row.offset, 1e-9);
    }
}

TEST_F(CommentBalloons, VisibilityFollowsTheSettingSelectionAndTheForcedStates)
{
    CZTComment *plain = comment(commentOn(boxes[1], CDSize(1, 1), QStringLiteral("Ann")));
    CZTComment *selected = comment(commentOn(boxes[2], CDSize(1, 1)));
    CZTComment *shown = comment(commentOn(boxes[3], CDSize(1, 1)));
    CZTComment *hidden = comment(commentOn(boxes[4], CDSize(1, 1)));
    for (CZTComment *each : {plain, selected, shown, hidden})
        each->Layout();
    selected->SetSelect(true);
    shown->ForceShowComment();
    hidden->ForceHideComment();
    const auto centre = [](CZTComment *c) { return c->GetExtRect().CenterPoint(); };
    CViewInfo view;

    struct Row
    {
        CZTComment *comment;
        bool withSetting, withoutSetting;
    } rows[] = {
        {plain, true, false},
        {selected, true, true},
        {shown, true, true},
        {hidden, false, false},
    };
    for (bool setting : {true, false}) {
        showComments(setting);
        for (const Row &row : rows) {
            const bool expected = setting ? row.withSetting : row.withoutSetting;
            SCOPED_TRACE(testing::Message()
                         << "setting " << setting << ", comment " << (&row - rows));
            EXPECT_EQ(row.comment->IsShown(&view), expected);
            EXPECT_EQ(draws(*row.comment, view), expected);
            EXPECT_EQ(row.comment->PtIn(centre(row.comment), &view), expected);
        }
    }
    // A force-hidden comment shows when selected; edit mode without a chart view does not.
    hidden->SetEditMode(true);
    EXPECT_FALSE(hidden->IsShown(&view));
    hidden->SetEditMode(false);
    hidden->SetSelect(true);
    EXPECT_TRUE(draws(*hidden, view));
    EXPECT_TRUE(hidden->PtIn(centre(hidden), &view));
    // A pass that draws no comments draws none, and PtIn does not ask it.
    view.m_drawComments = false;
    EXPECT_FALSE(draws(*selected, view));
    EXPECT_TRUE(selected->PtIn(centre(selected), &view));
    // Without view information nothing is drawn.
    RecordingCanvas canvas;
    selected->Render(&canvas, nullptr);
    EXPECT_TRUE(canvas.log().isEmpty());
}

TEST_F(CommentBalloons, ForcingOneStateClearsTheOtherInTheDrawingsOwnBits)
{
    CDrawing *on = commentOn(boxes[1], CDSize(1, 1));
    CZTComment *balloon = comment(on);
    EXPECT_FALSE(balloon->IsForceShowComment());
    EXPECT_FALSE(balloon->IsForceHideComment());
    balloon->ForceShowComment();
    EXPECT_TRUE(balloon->IsForceShowComment());
    EXPECT_FALSE(balloon->IsForceHideComment());
    EXPECT_EQ(on->Flags() & (CDrawing::flagForceShow | CDrawing::flagForceHide),
              CDrawing::flagForceShow)
        << "kept in the bits stored files rely on";
    EXPECT_EQ(balloon->GetForceFlags(), CZTComment::forceShown);
    balloon->ForceHideComment();
    EXPECT_FALSE(balloon->IsForceShowComment());
    EXPECT_TRUE(balloon->IsForceHideComment());
    EXPECT_TRUE(on->IsForceHidden());
    EXPECT_EQ(balloon->GetForceFlags(), CZTComment::forceHidden);
    // The drawing style shows the same state; a second force changes nothing.
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mFlag1 | CDrawingStyle::mFlag2);
    ASSERT_TRUE(on->GetProp(&style, true));
    EXPECT_EQ(style.m_flag1, 0);
    EXPECT_EQ(style.m_flag2, 1);
    balloon->ForceHideComment();
    EXPECT_EQ(balloon->GetForceFlags(), CZTComment::forceHidden);
    balloon->ForceShowComment();
    EXPECT_EQ(balloon->GetForceFlags(), CZTComment::forceShown);

    // A comment without a drawing is in neither state and forcing it does nothing.
    CZTComment orphan(nullptr, &chart);
    orphan.ForceShowComment();
    EXPECT_EQ(orphan.GetForceFlags(), 0);
    orphan.Layout();
    EXPECT_FALSE(orphan.IsLaidOut());
}

TEST_F(CommentBalloons, TheTextAreaAnswersTextAndTheRestOfTheBalloonItsFrame)
{
    CZTComment *balloon = comment(commentOn(boxes[2], CDSize(1.5, 1.5)));
    balloon->Layout();
    CViewInfo view;
    const CDRect text = balloon->GetTextRect();
    const CDRect band = balloon->GetAuthorRect();
    struct Row
    {
        CDPoint point;
        EHitTestType type;
    } rows[] = {
        {text.CenterPoint(), htText},
        {band.CenterPoint(), EHitTestType(14)},
        {CDPoint(text.left + 0.001, text.bottom - 0.001), htText},
    };
    for (const Row &row : rows) {
        std::unique_ptr<CElHitTestInfo> info(
            balloon->CreateElHitTestInfo(row.point, htBody, &view));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetType(), row.type);
    }
    std::unique_ptr<CElHitTestInfo> asked(
        balloon->CreateElHitTestInfo(text.CenterPoint(), EHitTestType(3), &view));
    EXPECT_EQ(asked->GetType(), EHitTestType(3)) << "a given type is kept";

    // Handles only on a selected comment.
    const CDRect outer = balloon->GetExtRect();
    EXPECT_EQ(balloon->PtInSelector(CDPoint(outer.left, outer.top), &view), 0);
    balloon->SetSelect(true);
    EXPECT_EQ(balloon->PtInSelector(CDPoint(outer.left, outer.top), &view), 1);
    EXPECT_EQ(balloon->PtInSelector(CDPoint(outer.left, outer.top), nullptr), 0);
    EXPECT_EQ(balloon->PtInSelector(outer.CenterPoint(), &view), 0);
    EXPECT_EQ(balloon->CreateEditor(nullptr), nullptr);
}

TEST_F(CommentBalloons, AnEditedTextRectangleRebuildsTheBalloonAndOffsetMovesItWhole)
{
    CDrawing *on = commentOn(boxes[2], CDSize(1.5, 1.5), QStringLiteral("Ann"));
    setRichText(on, QStringLiteral("A note"));
    CZTComment *balloon = comment(on);
    balloon->Layout();
    const CDRect text = balloon->GetTextRect();
    const CDRect outer = balloon->GetExtRect();
    const CDRect band = balloon->GetAuthorRect();
    const CDRect draw = balloon->GetDrawRect();
    const CDRect stored = on->Rect();

    // A second layout gives the same rectangles and writes nothing to the drawing.
    balloon->Layout();
    EXPECT_EQ(balloon->GetTextRect(), text);
    EXPECT_EQ(balloon->GetExtRect(), outer);
    EXPECT_EQ(on->Rect(), stored);

    // The editor asks for a text rectangle half an inch taller and wider.
    CDRect edited = text;
    edited.right += 0.5;
    edited.bottom += 0.5;
    balloon->SetEditRect(nullptr, edited, true);
    EXPECT_EQ(balloon->GetTextRect(), edited);
    EXPECT_NEAR(balloon->GetExtRect().right, outer.right + 0.5, 1e-9);
    EXPECT_NEAR(balloon->GetExtRect().bottom, outer.bottom + 0.5, 1e-9);
    EXPECT_NEAR(balloon->GetExtRect().top, outer.top, 1e-9);
    EXPECT_NEAR(balloon->GetAuthorRect().right, band.right + 0.5, 1e-9);
    EXPECT_NEAR(balloon->GetAuthorRect().Height(), band.Height(), 1e-9);
    EXPECT_NEAR(balloon->GetDrawRect().bottom, draw.bottom + 0.5, 1e-9);
    // Laying out again after the edit goes back to the drawing's size.
    balloon->PostEditLayout(nullptr);
    EXPECT_EQ(balloon->GetExtRect(), outer);

    balloon->Offset(CDPoint(1, -0.5));
    for (const auto &[got, was] :
         {std::pair{balloon->GetTextRect(), text}, std::pair{balloon->GetExtRect(), outer},
          std::pair{balloon->GetAuthorRect(), band}, std::pair{balloon->GetDrawRect(), draw}}) {
        EXPECT_NEAR(got.left, was.left + 1, 1e-12);
        EXPECT_NEAR(got.bottom, was.bottom - 0.5, 1e-12);
    }
}

TEST_F(CommentBalloons, ABalloonOutsideTheVisibleRegionIsNotDrawn)
{
    CZTComment *balloon = comment(commentOn(boxes[2], CDSize(1, 1), QStringLiteral("Ann")));
    boxes[2]->SetPosition(5, 5);
    balloon->Layout();
    balloon->SetSelect(true);
    CViewInfo view;
    for (bool clipped : {false, true}) {
        RecordingCanvas canvas;
        if (clipped)
            canvas.setClip(zt::gfx::RectF{0, 0, 2, 2}, zt::gfx::CombineMode::Replace);
        balloon->Render(&canvas, &view);
        EXPECT_EQ(canvas.text().contains(QStringLiteral("Ann")), !clipped)
            << canvas.text().toStdString();
    }
}

TEST_F(CommentBalloons, ACommentWhoseBoxIsGoneIsNeitherLaidOutNorDrawn)
{
    // A chart of one branch shows no box for the positions outside it.
    CZTBox *outside = boxes[1];
    CTessarin branch(org.subChart.Get());
    branch.Init(boxes[2]->GetRecord());
    branch.Geometry().SetSize(CDSize(10, 8));
    ASSERT_EQ(branch.Finder().FindBox(outside->GetRecord(), 7), nullptr);
    auto *balloon =
        new CZTComment(commentOn(outside, CDSize(1, 1), QStringLiteral("Ann")), &branch);
    branch.Items().GetFreeObjList().AddTail(balloon);
    balloon->SetSelect(true);
    balloon->Layout();
    EXPECT_FALSE(balloon->IsLaidOut());
    EXPECT_EQ(balloon->GetExtRect(), CDRect());
    EXPECT_EQ(balloon->GetDrawRect(), CDRect());
    CViewInfo view;
    RecordingCanvas canvas;
    balloon->Render(&canvas, &view);
    branch.DrawComments(&canvas, &view);
    EXPECT_TRUE(canvas.log().isEmpty()) << canvas.text().toStdString();
    EXPECT_FALSE(balloon->PtIn(CDPoint(0, 0), &view));
    EXPECT_EQ(balloon->PtInSelector(CDPoint(0, 0), &view), 0);
}

TEST_F(CommentBalloons, RenderPutsTheCallersLayerBack)
{
    CDrawing *on = commentOn(boxes[2], CDSize(1.5, 1), QStringLiteral("Ann"));
    setRichText(on, QStringLiteral("Check the budget"));
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::mStyle);
        shadow.m_style = 1;
        on->SetProp(&shadow);
    }
    CZTComment *balloon = comment(on);
    balloon->Layout();
    for (int layer : {int(zrlConnectors), int(zrlLabels), int(zrlConnectorsAndBoxes)}) {
        CViewInfo view;
        view.SetRenderLayer(layer);
        RecordingCanvas canvas;
        balloon->Render(&canvas, &view);
        EXPECT_FALSE(canvas.log().isEmpty());
        EXPECT_EQ(view.GetRenderLayer(), layer);
    }
}

TEST_F(CommentBalloons, CommentsMadeByTheEnginesEditsAreBuiltOnceAndDrawnByTheChart)
{
    CDrawing *first = commentOn(boxes[1], CDSize(1.5, 1), QStringLiteral("Ann, 3 May"));
    setRichText(first, QStringLiteral("Ask about the new team"));
    CDrawing *second = commentOn(boxes[3], CDSize(1, 1));
    drawing(CDrawing::typeLabel, CDRect(0, 0, 1, 1), boxes[2]->GetRecord()); // not a comment
    drawing(CDrawing::typeComment, CDRect(0, 0, 1, 1)); // on the page: no box to belong to

    // The chart is told its drawings changed, as the view tells it after an edit, twice.
    auto comments = [&] {
        int count = 0;
        for (CZTFreeObj *object : chart.Items().GetFreeObjList())
            count += dynamic_cast<CZTComment *>(object) ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(boxes[1]->HasComment());
    EXPECT_EQ(boxes[1]->GetComment(), nullptr) << "the chart has made no balloon yet";
    for (int round = 0; round < 2; ++round) {
        CViewUpdateInfo update;
        update.m_initKind = ikDrawings;
        chart.Reconstruct(update);
        EXPECT_EQ(comments(), 2) << "an element per comment drawing of a box, round " << round;
    }
    CZTComment *made = chart.Finder().FindComment(first);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(chart.Finder().FindComment(second), nullptr);
    EXPECT_EQ(made->GetType(), zteComment);
    // Each box finds its own balloon; a box with a label only, or nothing, finds none.
    EXPECT_EQ(boxes[1]->GetComment(), made);
    EXPECT_EQ(boxes[3]->GetComment(), chart.Finder().FindComment(second));
    EXPECT_EQ(boxes[2]->GetComment(), nullptr);
    EXPECT_EQ(boxes[0]->GetComment(), nullptr);
    for (CZTFreeObj *object : chart.Items().GetFreeObjList())
        object->Layout();
    EXPECT_TRUE(made->IsLaidOut());
    QString text;
    made->GetViewString(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Ask about the new team"))) << text.toStdString();

    // The chart draws both; forcing one hidden leaves the other.
    showComments(false);
    made->ForceShowComment();
    chart.Finder().FindComment(second)->ForceShowComment();
    CViewInfo view;
    RecordingCanvas both;
    chart.DrawComments(&both, &view);
    chart.Finder().FindComment(second)->ForceHideComment();
    RecordingCanvas one;
    chart.DrawComments(&one, &view);
    EXPECT_GT(both.log().size(), one.log().size());
    EXPECT_FALSE(one.log().isEmpty());
    EXPECT_TRUE(one.text().contains(QStringLiteral("Ann, 3 May"))) << one.text().toStdString();
}

} // namespace kvx::test::CommentBalloonsTest
