// What a chart view is asked to repaint after an in-place edit, through the view's hook: a free
// text box and a comment balloon given an edited text rectangle, or laid out again after the
// edit, have their new and then their old draw rectangle repainted two device pixels wider; a
// legend whose item's edited text reaches below it grows down and has its new outline
// repainted. Without a view nothing is asked.

#include "Corvalin/Drawings/DrawingLegend.h"
#include "FreeObjectsFixture.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/Views/ZTViewRepaint.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ViewRepaintTest {

struct CRepaintCall
{
    CZTView *view;
    std::vector<CDRect> rects;
    int margin;
};

std::vector<CRepaintCall> &repaintCalls()
{
    static std::vector<CRepaintCall> calls;
    return calls;
}

void recordRepaint(CZTView *view, const CDRect *rects, int count, int margin)
{
    repaintCalls().push_back({view, std::vector<CDRect>(rects, rects + count), margin});
}

class ViewRepaints : public FreeObjects
{
protected:
    void SetUp() override
    {
        FreeObjects::SetUp();
        repaintCalls().clear();
        previous = CZTViewRepaint::SetHostHook(&recordRepaint);
    }
    void TearDown() override
    {
        CZTViewRepaint::SetHostHook(previous);
        repaintCalls().clear();
    }
    /// The view the edit runs in: a token the hook is handed back, never used as a view.
    CZTView *view() { return reinterpret_cast<CZTView *>(&viewToken); }
    void expectOneCall(const std::vector<CDRect> &rects, int margin, const char *why)
    {
        ASSERT_EQ(repaintCalls().size(), 1u) << why;
        EXPECT_EQ(repaintCalls()[0].view, view()) << why;
        EXPECT_EQ(repaintCalls()[0].rects, rects) << why;
        EXPECT_EQ(repaintCalls()[0].margin, margin) << why;
        repaintCalls().clear();
    }

    int viewToken = 0;
    CZTViewRepaint::Hook previous = nullptr;
};

TEST_F(ViewRepaints, AnEditedTextBoxRepaintsItsNewThenItsOldRectangle)
{
    CDrawing *on = drawing(CDrawing::typeLabel, CDRect(1, 1, 3, 1.5));
    QString text = QStringLiteral("Budget review");
    CTextStyle style(0);
    on->GetTextStyle(style);
    CRichHelper::ConvertTextToRTF(text, style);
    setText(on, text);
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    const CDRect laidOut = object->GetDrawRect();

    CDRect edited = object->GetTextRect();
    edited.bottom += 0.75; // the editor needs more room below
    object->SetEditRect(nullptr, edited, false);
    EXPECT_TRUE(repaintCalls().empty()) << "no view, nothing to repaint";
    object->SetEditRect(view(), edited, false);
    const CDRect grown = object->GetDrawRect();
    EXPECT_NEAR(grown.bottom, laidOut.bottom + 0.75, 1e-9);
    expectOneCall({grown, grown}, CZTFreeObjBox::editRepaintMargin, "the same rectangle again");

    object->Layout();
    object->SetEditRect(view(), edited, false);
    expectOneCall({grown, laidOut}, 2, "new, then old");

    // After the edit the box is laid out from its drawing again: back to its own size.
    object->PostEditLayout(view());
    EXPECT_EQ(object->GetDrawRect(), laidOut);
    expectOneCall({laidOut, grown}, 2, "laid out again");
}

TEST_F(ViewRepaints, AnEditedCommentRepaintsItsNewThenItsOldBalloon)
{
    CDrawing *on = drawing(CDrawing::typeComment, CDRect(0, 0, 1.5, 1), boxes[1]->GetRecord());
    auto *balloon = add(new CZTComment(on, &chart));
    balloon->Layout();
    ASSERT_TRUE(balloon->IsLaidOut());
    const CDRect laidOut = balloon->GetDrawRect();

    CDRect edited = balloon->GetTextRect();
    edited.right += 0.5;
    balloon->SetEditRect(view(), edited, false);
    const CDRect widened = balloon->GetDrawRect();
    EXPECT_NEAR(widened.right, laidOut.right + 0.5, 1e-9);
    expectOneCall({widened, laidOut}, CZTComment::repaintMargin, "the edited balloon");

    balloon->PostEditLayout(view());
    EXPECT_EQ(balloon->GetDrawRect(), laidOut);
    expectOneCall({laidOut, widened}, 2, "laid out again");
    balloon->PostEditLayout(nullptr);
    EXPECT_TRUE(repaintCalls().empty());
}

TEST_F(ViewRepaints, ALegendGrowsDownToAnEditedItemAndRepaintsItsOutline)
{
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(1, 1, 3, 1.2));
    {
        CDoingScope step(org.project.Get());
        const std::int16_t kind = CDrawing::childLegend;
        on->SetFieldValue(CDrawing::tagChildKind, &kind, 0);
    }
    auto *entries = dynamic_cast<CDrawingLegend *>(on->Child());
    ASSERT_NE(entries, nullptr);
    for (const char *name : {"Board", "Finance"}) {
        CDoingScope step(org.project.Get());
        XPtr<XChDrawingLegendItem> added;
        ASSERT_TRUE(entries->AddItem(&added) && added);
        XVariant value;
        value.SetText(QString::fromLatin1(name));
        added->AsDataUnknown()->SetValue(value);
    }
    CZTLegend *legend = add(new CZTLegend(on, &chart, false));
    legend->DisableOffset();
    legend->Layout();
    ASSERT_EQ(legend->GetLegendItemList().size(), 2u);
    CZTLegendItem *item = legend->GetLegendItemList().back();
    const CDRect inner = legend->GetInnerRect();
    const CDRect outline = legend->GetExtRect();

    // An edited text that stays inside the legend changes nothing.
    CDRect edited = item->GetTextRect();
    edited.bottom = inner.bottom - 0.01;
    item->SetEditRect(view(), edited, false);
    EXPECT_TRUE(repaintCalls().empty());
    EXPECT_EQ(legend->GetExtRect(), outline);
    // Below it without a view: nothing either.
    edited.bottom = inner.bottom + 0.4;
    item->SetEditRect(nullptr, edited, false);
    EXPECT_TRUE(repaintCalls().empty());
    EXPECT_EQ(legend->GetInnerRect(), inner);

    item->SetEditRect(view(), edited, false);
    EXPECT_NEAR(legend->GetInnerRect().bottom, inner.bottom + 0.4, 1e-9);
    EXPECT_EQ(legend->GetInnerRect().top, inner.top);
    EXPECT_NEAR(legend->GetExtRect().bottom, outline.bottom + 0.4, 1e-9);
    expectOneCall({legend->GetExtRect()}, 0, "the grown outline");
}

} // namespace kvx::test::ViewRepaintTest
