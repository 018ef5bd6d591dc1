// Legends laid out on a real chart, made through the engine's own edits (a box drawing asked
// to hold a legend, entries added and named): the rectangle growing to one column and never
// shrinking, the height of one column, three columns filled top to bottom, a wrapped text
// giving a second measuring pass with a wider text width, the hit tests of frame, sample and
// text, a legend dragged off the chart kept on it, the empty legend, the hiding style, the
// painting log, the entries' plain texts, the items moved with a master-page legend at a
// uniform scale, and a second layout that gives the same rectangles and writes nothing.

#include "FreeObjectsFixture.h"

#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/FreeObjects/LegendHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTLegend.h"

#include <algorithm>

namespace kvx::test::LegendsTest {

using zt::gfx::RecordingCanvas;

class Legends : public FreeObjects
{
protected:
    /// A box drawing on `rect` holding a legend with entries named `names`.
    CDrawing *legendDrawing(const CDRect &rect, const std::vector<QString> &names)
    {
        CDrawing *on = drawing(CDrawing::typeBox, rect);
        {
            CDoingScope step(org.project.Get());
            const std::int16_t kind = CDrawing::childLegend;
            on->SetFieldValue(CDrawing::tagChildKind, &kind, 0);
        }
        auto *legend = dynamic_cast<CDrawingLegend *>(on->Child());
        EXPECT_NE(legend, nullptr);
        for (const QString &name : names) {
            CDoingScope step(org.project.Get());
            XPtr<XChDrawingLegendItem> added;
            EXPECT_TRUE(legend && legend->AddItem(&added) && added);
            if (!added)
                continue;
            XVariant value;
            value.SetText(name);
            added->AsDataUnknown()->SetValue(value);
        }
        return on;
    }
    CZTLegend *legendOf(CDrawing *on, bool offset = false)
    {
        CZTLegend *legend = add(new CZTLegend(on, &chart, false));
        if (!offset)
            legend->DisableOffset();
        legend->Layout();
        return legend;
    }
    static std::vector<QString> names(int count)
    {
        static const char *words[] = {"Board", "Finance", "Sales", "Engineering", "Interim",
                                      "Vacant", "External"};
        std::vector<QString> out;
        for (int i = 0; i < count; ++i)
            out.push_back(QString::fromLatin1(words[i % 7]));
        return out;
    }
    /// The column width the items ask for: 2h + 2g + T + S.
    static double columnWidth(CZTLegend &legend)
    {
        double h = 1e9, T = 0, S = 0;
        for (CZTLegendItem *item : legend.GetLegendItemList()) {
            h = std::min(h, item->GetTextSize().cy / item->GetLineCount());
            T = std::max(T, item->GetTextSize().cx);
            S = std::max(S, item->GetShadowRoom().Width());
        }
        return 2 * h + 2 * CZTLegend::itemGap + T + S;
    }
    int undoSteps()
    {
        XPtr<XIterator> steps;
        return org.project->GetUndoSteps(&steps) && steps ? steps->xiGetSize() : -1;
    }
};

TEST_F(Legends, ANarrowLegendGrowsToOneColumnAWideOneNeverShrinks)
{
    CZTLegend *narrow = legendOf(legendDrawing(CDRect(1, 1, 1.1, 1.1), names(3)));
    ASSERT_EQ(narrow->GetLegendItemList().size(), 3u);
    const double W = columnWidth(*narrow);
    EXPECT_NEAR(narrow->GetInnerRect().Width(), W + 2 * CZTLegend::margin - CZTLegend::itemGap,
                1e-9);
    EXPECT_NEAR(narrow->GetInnerRect().left, 1, 1e-12);
    // One column: the sum of the rows, the margins, less the last gap.
    double rows = 0;
    for (CZTLegendItem *item : narrow->GetLegendItemList()) {
        EXPECT_EQ(item->GetLineCount(), 1);
        EXPECT_GE(item->GetTextSize().cy, 0.1);
        rows += item->GetTextSize().cy + 0.05 + item->GetShadowRoom().Height();
    }
    EXPECT_NEAR(narrow->GetInnerRect().Height(), rows + 0.04 - 0.05, 1e-9);

    CZTLegend *wide = legendOf(legendDrawing(CDRect(1, 1, 9, 5), names(3)));
    EXPECT_EQ(wide->GetInnerRect(), CDRect(1, 1, 9, 5)) << "never shrinks";
    EXPECT_FALSE(wide->HasMultiLineItems());
}

TEST_F(Legends, SevenItemsInThreeColumnsFillThemTopToBottom)
{
    CZTLegend *probe = legendOf(legendDrawing(CDRect(0, 0, 0.1, 0.1), names(7)));
    const double W = columnWidth(*probe);
    // Room for three columns and a little more, not four.
    const double width = 3 * W + 2 * CZTLegend::margin + W / 2;
    CZTLegend *legend = legendOf(legendDrawing(CDRect(1, 1, 1 + width, 1.2), names(7)));
    const auto &items = legend->GetLegendItemList();
    ASSERT_EQ(items.size(), 7u);
    const double left = items[0]->GetExtRect().left;
    for (int i = 0; i < 7; ++i) {
        const int column = i / 3;
        EXPECT_NEAR(items[i]->GetExtRect().left, left + column * W, 1e-9) << i;
        if (i % 3 == 0)
            EXPECT_NEAR(items[i]->GetDrawRect().top, items[0]->GetDrawRect().top, 1e-9) << i;
        else
            EXPECT_GT(items[i]->GetDrawRect().top, items[i - 1]->GetDrawRect().top) << i;
        // The sample comes before the text, both inside the legend.
        EXPECT_LT(items[i]->GetExtRect().right, items[i]->GetInnerRect().left + 1e-9) << i;
        EXPECT_GE(items[i]->GetDrawRect().left, legend->GetInnerRect().left - 1e-9) << i;
        EXPECT_LE(items[i]->GetDrawRect().right, legend->GetInnerRect().right + 1e-9) << i;
    }
    EXPECT_NEAR(legend->GetInnerRect().Width(), width, 1e-12) << "wide enough already";
    // Three rows: the height of the tallest column, its gaps and the margins.
    double tallest = 0;
    for (int column = 0; column < 3; ++column) {
        double total = 0;
        for (int i = column * 3; i < std::min(7, column * 3 + 3); ++i)
            total += items[i]->GetTextSize().cy;
        tallest = std::max(tallest, total);
    }
    EXPECT_NEAR(legend->GetInnerRect().Height(), 2 * 0.05 + tallest + 0.04, 1e-9);
    // Items move with the legend without a layout.
    const CDRect before = items[4]->GetDrawRect();
    legend->Offset(CDPoint(1, 2));
    expectPoint(CDPoint(items[4]->GetDrawRect().left, items[4]->GetDrawRect().top),
                before.left + 1, before.top + 2, "relative to the legend");
}

TEST_F(Legends, AWrappedTextGivesASecondPassWithAWiderTextWidth)
{
    std::vector<QString> texts = names(3);
    texts[1] = QStringLiteral("Regional\nmanagement");
    CZTLegend *legend = legendOf(legendDrawing(CDRect(1, 1, 8, 2), texts));
    ASSERT_EQ(legend->GetLegendItemList()[1]->GetLineCount(), 2);
    EXPECT_TRUE(legend->HasMultiLineItems());
    double widest = 0;
    for (CZTLegendItem *item : legend->GetLegendItemList())
        widest = std::max(widest, item->GetTextSize().cx);
    EXPECT_GT(legend->GetTextWidth(), widest) << "the columns had room to spare";
}

TEST_F(Legends, HitTestsTellFrameSampleAndText)
{
    CZTLegend *legend = legendOf(legendDrawing(CDRect(1, 1, 4, 3), names(2)));
    CZTLegendItem *first = legend->GetLegendItemList()[0];
    CViewInfo view;
    auto hit = [&](const CDPoint &point) {
        return std::unique_ptr<CLegendHitTestInfo>(static_cast<CLegendHitTestInfo *>(
            legend->CreateElHitTestInfo(point, htBody, &view)));
    };
    auto onSample = hit(first->GetExtRect().CenterPoint());
    EXPECT_EQ(onSample->GetType(), htLegendItem);
    EXPECT_EQ(onSample->GetItem(), first);
    EXPECT_EQ(onSample->GetPart(), CLegendHitTestInfo::partSample);
    auto onText = hit(first->GetInnerRect().CenterPoint());
    EXPECT_EQ(onText->GetType(), htLegendItem);
    EXPECT_EQ(onText->GetPart(), CLegendHitTestInfo::partText);
    auto onFrame = hit(CDPoint(legend->GetExtRect().left, legend->GetExtRect().top));
    EXPECT_EQ(onFrame->GetType(), htLegend);
    auto away = hit(CDPoint(legend->GetInnerRect().left + 0.01, legend->GetInnerRect().bottom - 0.01));
    EXPECT_EQ(away->GetType(), htBody);
    EXPECT_EQ(away->GetItem(), nullptr);
    // An item answers for its legend, other types are carried.
    std::unique_ptr<CElHitTestInfo> viaItem(
        first->CreateElHitTestInfo(first->GetExtRect().CenterPoint(), htBody, &view));
    EXPECT_EQ(viaItem->GetType(), htLegendItem);
    std::unique_ptr<CElHitTestInfo> handle(legend->CreateElHitTestInfo(CDPoint(), htLineEnd, &view));
    EXPECT_EQ(handle->GetType(), htLineEnd);
    // The items wrap round in both directions.
    CZTLegendItem *second = legend->GetLegendItemList()[1];
    EXPECT_EQ(first->GetNextObject(), second);
    EXPECT_EQ(second->GetNextObject(), first);
    EXPECT_EQ(first->GetPrevObject(), second);
    CSelectionInfo selection;
    ASSERT_TRUE(first->GetSelInfo(selection));
    EXPECT_EQ(selection.m_rect, first->GetDrawRect());
}

TEST_F(Legends, ALegendDraggedOffTheChartComesBackAndAnEmptyOneKeepsItsRectangle)
{
    CZTLegend *legend = legendOf(legendDrawing(CDRect(-1, 1, 2, 3), names(2)), true);
    EXPECT_NEAR(legend->GetDrawRect().left, 0, 1e-9);
    CZTLegend *empty = legendOf(legendDrawing(CDRect(1, 1, 3, 2), {}));
    EXPECT_TRUE(empty->GetLegendItemList().empty());
    EXPECT_EQ(empty->GetInnerRect(), CDRect(1, 1, 3, 2));
}

TEST_F(Legends, ASecondLayoutGivesTheSameRectanglesAndWritesNothing)
{
    CDrawing *on = legendDrawing(CDRect(1, 1, 1.2, 1.2), names(5));
    CZTLegend *legend = legendOf(on);
    const CDRect outline = legend->GetExtRect();
    std::vector<CDRect> items;
    for (CZTLegendItem *item : legend->GetLegendItemList())
        items.push_back(item->GetDrawRect());
    const CDRect stored = on->Rect();
    const int steps = undoSteps();
    legend->Layout();
    EXPECT_EQ(legend->GetExtRect(), outline);
    ASSERT_EQ(legend->GetLegendItemList().size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(legend->GetLegendItemList()[i]->GetDrawRect(), items[i]);
    EXPECT_EQ(on->Rect(), stored);
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(Legends, PaintingDrawsFrameThenItemsUnlessTheStyleHidesIt)
{
    CDrawing *on = legendDrawing(CDRect(1, 1, 4, 3), names(3));
    CZTLegend *legend = legendOf(on);
    CViewInfo view;
    RecordingCanvas canvas;
    legend->Render(&canvas, &view);
    RecordingCanvas frame;
    legend->CZTFreeObjBox::Render(&frame, &view);
    EXPECT_GT(canvas.log().size(), frame.log().size()) << "the items after the frame";
    for (int i = 0; i < frame.log().size(); ++i)
        EXPECT_EQ(canvas.log()[i], frame.log()[i]);
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> hide(CDrawingStyle::mFlag1);
        hide.m_flag1 = 1;
        on->SetProp(&hide);
    }
    ASSERT_TRUE(legend->IsHiddenLegend());
    RecordingCanvas hidden;
    legend->Render(&hidden, &view);
    EXPECT_TRUE(hidden.log().isEmpty()) << hidden.text().toStdString();
}

/// The place of the first text drawn in a recording: the left and top of its rectangle.
CDPoint firstTextPlace(const RecordingCanvas &canvas)
{
    for (const QString &line : canvas.log()) {
        if (!line.startsWith(QStringLiteral("drawText ")))
            continue;
        const int open = line.indexOf(QStringLiteral("["));
        const int comma = line.indexOf(u',', open);
        const int space = line.indexOf(u' ', comma);
        return CDPoint(line.mid(open + 1, comma - open - 1).toDouble(),
                       line.mid(comma + 1, space - comma - 1).toDouble());
    }
    return CDPoint(-1, -1);
}

TEST_F(Legends, AtAUniformMasterPageScaleTheItemsMoveWithTheirLegend)
{
    CDrawing *on = legendDrawing(CDRect(1, 1, 4, 3), names(2));
    {
        // Bound to the right and the bottom of the page.
        CDoingScope step(org.project.Get());
        XPropAuto<CDrawingStyleProp> bindings(CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2);
        bindings.m_options1 = 2;
        bindings.m_options2 = 48;
        on->SetProp(&bindings);
    }
    auto *legend = new CZTLegend(on, &chart, true);
    chart.PageState().GetFreeMPObjList().AddTail(legend);
    legend->DisableOffset();
    legend->Layout();
    ASSERT_FALSE(legend->GetLegendItemList().empty());
    const CDRect before = legend->GetExtRect();
    CViewInfo view;
    RecordingCanvas plain;
    legend->Render(&plain, &view);

    chart.SetUniformMPO(true, 0.5);
    view.m_scaleMPO = true;
    RecordingCanvas scaled;
    legend->Render(&scaled, &view);
    const CDPoint offset = legend->GetUniformedMPOffset(0.5);
    ASSERT_GT(offset.x, 1.0);
    const CDPoint was = firstTextPlace(plain), now = firstTextPlace(scaled);
    ASSERT_GE(was.x, 0.0);
    EXPECT_NEAR(now.x - was.x, offset.x, 1e-3) << "the item's text moved with the frame";
    EXPECT_NEAR(now.y - was.y, offset.y, 1e-3);
    EXPECT_EQ(legend->GetExtRect(), before) << "moved back after the paint";

    // Items outside the canvas's visible region paint nothing.
    RecordingCanvas clipped;
    clipped.setClip(zt::gfx::RectF{0, 0, 0.1, 0.1}, zt::gfx::CombineMode::Replace);
    clipped.clearLog();
    legend->GetLegendItemList().front()->Render(&clipped, &view);
    EXPECT_TRUE(clipped.log().isEmpty()) << clipped.text().toStdString();
}

TEST_F(Legends, ItemsAnswerForTheirEntriesAndStandAloneWithoutALegend)
{
    CDrawing *on = legendDrawing(CDRect(1, 1, 3, 2), names(2));
    CZTLegend *legend = legendOf(on);
    auto *model = dynamic_cast<CDrawingLegend *>(on->Child());
    ASSERT_NE(model, nullptr);
    for (std::size_t i = 0; i < model->Items().size(); ++i) {
        XObj *entry = model->Items()[i].Get();
        EXPECT_EQ(CChartFinder::FindLegendItem(entry, legend), legend->GetLegendItemList()[i]);
        EXPECT_EQ(legend->GetLegendItemList()[i]->GetXObj(), entry);
        EXPECT_EQ(legend->GetLegendItemList()[i]->GetZTLegend(), legend);
    }
    EXPECT_EQ(CChartFinder::FindLegendItem(on, legend), nullptr);
    EXPECT_EQ(legend->GetType6(), zteLegend);

    CZTLegendItem alone(nullptr, model->Items()[0].Get(), &chart);
    EXPECT_EQ(alone.GetNextObject(), &alone);
    EXPECT_EQ(alone.GetPrevObject(), &alone);
    EXPECT_EQ(alone.CreateElHitTestInfo(CDPoint(), htBody, nullptr), nullptr);
    alone.Layout();
    EXPECT_GE(alone.GetTextSize().cy, 0.1);
    EXPECT_EQ(alone.GetLineCount(), 1);
    // The entry's text is plain: measured and drawn as the chart's plain texts are.
    EXPECT_EQ(alone.GetEntryText(), QStringLiteral("Board"));
    CTextStyle style(0);
    model->Items()[0]->GetTextStyle(style);
    const CDSize plain = CTextDrawing::GetTextSize(QStringLiteral("Board"), style, -1.0);
    EXPECT_NEAR(alone.GetTextSize().cx, plain.cx, 1e-9);
    EXPECT_NEAR(alone.GetTextSize().cy, std::max(plain.cy, 0.1), 1e-9);
    CViewInfo view;
    RecordingCanvas canvas;
    legend->GetLegendItemList()[0]->Render(&canvas, &view);
    EXPECT_TRUE(canvas.text().contains(QStringLiteral("drawText \"Board\"")))
        << canvas.text().toStdString();
}

} // namespace kvx::test::LegendsTest
