// Free boxes over drawings of a real chart: anchor points by binding, anchors to a position
// with and without a box, layout (growth to the text written to the drawing once, the move
// back onto the chart, Adjust), hit tests and handles, editing rectangles, the walks between
// free objects, the uniform scale of master-page objects, page tags for one paint, degenerate
// sizes, and painting on the recording canvas (what the box style draws, in layer order; no
// text for an empty one).

#include "BookPagesFixture.h"
#include "FreeObjectsFixture.h"


#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Tessarin/Boxes/ZTBox.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::FreeObjectsTest {

using zt::gfx::RecordingCanvas;

TEST_F(FreeObjects, AnchorPointsByBinding)
{
    const CDSize size = chart.Geometry().GetSize();
    const double titles =
        chart.Items().GetHeaderHeight(false) + chart.Items().GetTitleHeight(false);
    const double d = chart.Geometry().GetFreeObjDis();
    struct Row
    {
        int horizontal, vertical;
        double x, y;
    } rows[] = {
        {0, 0, 0, -d},
        {1, 0, size.cx / 2, -d},
        {2, 0, size.cx, -d},
        {0, 16, 0, titles},
        {1, 32, size.cx / 2, size.cy / 2 - d / 2},
        {2, 48, size.cx, size.cy},
        {0, 64, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.horizontal << "/" << row.vertical);
        CZTFreeObjBox *object =
            box(drawing(CDrawing::typeBox, CDRect(0, 0, 1, 1), nullptr, row.horizontal,
                        row.vertical));
        EXPECT_EQ(object->GetHorizBinding(), row.horizontal);
        EXPECT_EQ(object->GetVertBinding(), row.vertical);
        EXPECT_FALSE(object->IsAnchorToPosition());
        expectPoint(object->GetObjOffset(&chart), row.x, row.y, "page anchor");
    }
    // Ten inches wide, centred: the anchor is at x = 5.
    expectPoint(CZTFreeObj::GetObjOffsetSt(&chart, 256, nullptr, 1, 7), 5, 0, "centre, any other");
    expectPoint(CZTFreeObj::GetObjOffsetSt(nullptr, 256, nullptr, 2, 48), 0, 0, "no chart");

    // Anchored to a position: the box's corner, moved by its size.
    CZTBox *target = boxes[2];
    target->SetPosition(3, 4);
    target->SetAdjustedSize(CDSize(2, 1));
    CZTFreeObjBox *bound = box(drawing(CDrawing::typeBox, CDRect(0, 0, 1, 1),
                                       target->GetRecord(), 2, 32));
    EXPECT_TRUE(bound->IsAnchorToPosition());
    EXPECT_TRUE(bound->IsVisible());
    expectPoint(bound->GetObjOffset(&chart), 5, 4.5, "right, middle of the box");
    expectPoint(CZTFreeObj::GetObjOffsetSt(&chart, drawingAnchoredToPosition, nullptr, 2, 48), 0,
                0, "no position");
}

TEST_F(FreeObjects, APositionWithoutABoxPlacesAtTheOriginAndDrawsNothing)
{
    // A chart of one branch shows no box for the positions outside it.
    CZTBox *outside = boxes[1];
    CZTBox *root = boxes[2];
    CTessarin branch(org.subChart.Get());
    branch.Init(root->GetRecord());
    branch.Geometry().SetSize(CDSize(10, 8));
    ASSERT_EQ(branch.Finder().FindBox(outside->GetRecord(), 7), nullptr);
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(0.5, 0.5, 1.5, 1.5), outside->GetRecord());
    auto *object = new CZTFreeObjBox(on, &branch, false);
    branch.Items().GetFreeObjList().AddTail(object);
    expectPoint(object->GetObjOffset(&branch), 0, 0, "no box");
    EXPECT_FALSE(object->IsVisible());
    object->Layout();
    EXPECT_NEAR(object->GetExtRect().left, 0.5 - inset(on), 1e-12) << "placed at the origin";
    RecordingCanvas canvas;
    CViewInfo view;
    object->Render(&canvas, &view);
    EXPECT_TRUE(canvas.log().isEmpty()) << canvas.text().toStdString();
}

TEST_F(FreeObjects, ATextBoxGrowsToItsTextOnceAndTheDrawingKeepsTheSize)
{
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    ASSERT_GT(dpi.cx, 0);
    // 100 x 60 pixels; a long line that does not wrap.
    const CDRect rect(1, 1, 1 + 100.0 / dpi.cx, 1 + 60.0 / dpi.cy);
    CDrawing *on = drawing(CDrawing::typeLabel, rect);
    fitText(on);
    align(on, CTextStyle::alignLeft | CTextStyle::alignTop);
    CTextStyle plain(0);
    on->GetTextStyle(plain);
    QString text = QStringLiteral("A text that needs far more than a hundred pixels");
    CRichHelper::ConvertTextToRTF(text, plain);
    setText(on, text);
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    const CDRect inner = object->GetInnerRect();
    EXPECT_GT(inner.Width(), 100.0 / dpi.cx + 0.5) << "wider";
    EXPECT_NEAR(inner.Height(), 60.0 / dpi.cy, 1e-9) << "the height was enough";
    EXPECT_NEAR(on->Rect().Width(), inner.Width(), 1e-9) << "the drawing remembers";
    EXPECT_NEAR(on->Rect().Height(), inner.Height(), 1e-9);
    // The outline holds the text margin around the inner rectangle, the real text lies inside.
    EXPECT_NEAR(object->GetExtRect().left, inner.left - CZTFreeObj::GetTextMargin() - inset(on),
                1e-9);
    const CDRect real = object->GetRealTextRect();
    EXPECT_GE(real.left, inner.left - 1e-9);
    EXPECT_LE(real.right, inner.right + 1e-9);
    EXPECT_LT(real.Height(), inner.Height()) << "top aligned: the bottom moves up";
    EXPECT_NEAR(real.top, inner.top, 1e-9);

    // A second layout gives the same sizes and writes nothing more.
    const CDRect first = object->GetExtRect();
    const CDRect stored = on->Rect();
    object->Layout();
    EXPECT_EQ(object->GetExtRect(), first);
    EXPECT_EQ(on->Rect(), stored);

    // A box larger than its text keeps its size.
    const CDRect large(1, 3, 9, 5);
    CDrawing *roomy = drawing(CDrawing::typeLabel, large);
    setText(roomy, text);
    CZTFreeObjBox *kept = box(roomy);
    kept->DisableOffset();
    kept->Layout();
    EXPECT_EQ(kept->GetInnerRect(), large);
    EXPECT_EQ(roomy->Rect(), large);

    // Centred both ways, the real text rectangle lies in the middle of the text rectangle (a
    // wrapping text takes the whole width: this one fits its text).
    fitText(roomy);
    align(roomy, CTextStyle::alignCenter | CTextStyle::alignMiddle);
    kept->Layout();
    const CDRect centred = kept->GetRealTextRect();
    EXPECT_LT(centred.Width(), large.Width());
    EXPECT_NEAR(centred.left - large.left, large.right - centred.right, 1e-9);
    EXPECT_NEAR(centred.top - large.top, large.bottom - centred.bottom, 1e-9);
    // Right and bottom: the spare room goes before the text.
    align(roomy, CTextStyle::alignRight | CTextStyle::alignBottom);
    kept->Layout();
    EXPECT_NEAR(kept->GetRealTextRect().right, large.right, 1e-9);
    EXPECT_NEAR(kept->GetRealTextRect().bottom, large.bottom, 1e-9);
    EXPECT_NEAR(kept->GetRealTextRect().Width(), centred.Width(), 1e-9);
    // The box measures what its text is now: a longer text after the user's edit is wider.
    QString longer = QStringLiteral("A text that needs far more than a hundred pixels, and more");
    CRichHelper::ConvertTextToRTF(longer, plain);
    setText(roomy, longer);
    kept->Layout();
    EXPECT_GT(kept->GetRealTextRect().Width(), centred.Width() + 0.1);
    EXPECT_NEAR(kept->GetRealTextRect().right, large.right, 1e-9);
}

TEST_F(FreeObjects, AnEmptyTextIsNeitherMeasuredNorDrawn)
{
    const CDRect rect(1, 1, 1.2, 1.1);
    CDrawing *on = drawing(CDrawing::typeLabel, rect);
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    EXPECT_EQ(object->GetInnerRect(), rect) << "no growth";
    EXPECT_EQ(object->GetRealTextRect(), CDRect());
    QString shown;
    object->GetViewString(shown);
    EXPECT_TRUE(shown.isEmpty());

    RecordingCanvas canvas;
    CViewInfo view;
    object->Render(&canvas, &view);
    // Exactly what the style draws on the outline: the shadow pass, then the box; no text.
    RecordingCanvas expected;
    CViewInfo pass;
    CZTBoxStyle style(on, &chart);
    pass.SetRenderLayer(zrlShadows);
    style.Draw(expected, &pass, object->GetExtRect(), true, false);
    pass.SetRenderLayer(zrlBoxes);
    style.Draw(expected, &pass, object->GetExtRect(), true, false);
    EXPECT_EQ(canvas.log(), expected.log()) << canvas.text().toStdString();
    EXPECT_FALSE(canvas.text().contains("drawText"));
    EXPECT_EQ(view.GetRenderLayer(), zrlBoxes) << "the layer is put back";

    // With text the frame comes first and the text after it.
    setText(on, QStringLiteral("{\\rtf1 Budget}"));
    object->Layout();
    RecordingCanvas withText;
    object->Render(&withText, &view);
    const QStringList log = withText.log();
    ASSERT_GT(log.size(), expected.log().size());
    RecordingCanvas frame;
    CViewInfo again;
    CZTBoxStyle grown(on, &chart);
    again.SetRenderLayer(zrlShadows);
    grown.Draw(frame, &again, object->GetExtRect(), true, false);
    again.SetRenderLayer(zrlBoxes);
    grown.Draw(frame, &again, object->GetExtRect(), true, false);
    EXPECT_EQ(log.mid(0, frame.log().size()), frame.log());
    EXPECT_TRUE(log.mid(frame.log().size()).join('\n').contains("Budget"))
        << withText.text().toStdString();
}

TEST_F(FreeObjects, AnUnanchoredBoxStaysOnTheChart)
{
    // Reaching half an inch past the right edge: laid out half an inch further left.
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(9, 1, 10.5, 2));
    CZTFreeObjBox *object = box(on);
    object->Layout();
    EXPECT_NEAR(object->GetDrawRect().right, 10, 1e-9) << object->GetDrawRect().left;
    EXPECT_NEAR(on->Rect().right, 10.5, 1e-9) << "layout leaves the drawing alone";

    // Adjust moves the drawing itself.
    CDrawing *above = drawing(CDrawing::typeBox, CDRect(2, -1, 3, -0.5));
    CZTFreeObjBox *high = box(above);
    high->DisableOffset();
    high->Layout();
    const double reach = high->GetDrawRect().top;
    ASSERT_LT(reach, 0);
    high->Adjust();
    EXPECT_NEAR(high->GetDrawRect().top, 0, 1e-9);
    EXPECT_NEAR(above->Rect().top, -1 - reach, 1e-9) << "written back";
    // A second Adjust finds nothing to move.
    high->Adjust();
    EXPECT_NEAR(above->Rect().top, -1 - reach, 1e-9);
}

TEST_F(FreeObjects, BoxHitTestsCountTheLeftAndTopEdgesOnly)
{
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(1, 1, 3, 2));
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    const CDRect r = object->GetExtRect();
    CViewInfo view;
    EXPECT_TRUE(object->PtIn(CDPoint(r.left, r.top), &view));
    EXPECT_FALSE(object->PtIn(CDPoint(r.right, r.top), &view));
    EXPECT_FALSE(object->PtIn(CDPoint(r.left, r.bottom), &view));
    EXPECT_TRUE(object->InRect(CDRect(0, 0, 5, 5), &view));
    EXPECT_FALSE(object->InRect(CDRect(0, 0, r.right, 5), &view)) << "the right edge is out";
    EXPECT_EQ(object->PtInSelector(CDPoint(r.left, r.top), &view), 0) << "not selected";
    object->SetSelect(true);
    EXPECT_EQ(object->PtInSelector(CDPoint(r.left, r.top), &view), 1);
    EXPECT_EQ(object->PtInSelector(CDPoint(r.right, r.bottom), &view), 5);
    EXPECT_EQ(object->PtInSelector(CDPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), &view),
              0);
    std::unique_ptr<CElHitTestInfo> frame(
        object->CreateElHitTestInfo(CDPoint(r.left, r.top), htBody, &view));
    EXPECT_EQ(frame->GetType(), htFrame);
    std::unique_ptr<CElHitTestInfo> body(object->CreateElHitTestInfo(
        CDPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), htBody, &view));
    EXPECT_EQ(body->GetType(), htBody) << "a shape without text";
    CSelectionInfo selection;
    EXPECT_TRUE(object->GetSelInfo(selection));
    EXPECT_EQ(selection.m_rect, r);
}

TEST_F(FreeObjects, EditingRectanglesAndOffsets)
{
    CDrawing *on = drawing(CDrawing::typeFreeText, CDRect(1, 1, 2, 2));
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    CDRect edit;
    ASSERT_TRUE(object->GetEditRect(edit));
    EXPECT_EQ(edit, CDRect(1, 1, 2, 2));
    object->SetEditRect(nullptr, CDRect(1, 1, 4, 3), false);
    EXPECT_EQ(object->GetInnerRect(), CDRect(1, 1, 4, 3));
    EXPECT_EQ(object->GetRealTextRect(), CDRect(1, 1, 4, 3));
    const double m = CZTFreeObj::GetTextMargin();
    EXPECT_NEAR(object->GetExtRect().left, 1 - m - inset(on), 1e-9);
    EXPECT_NEAR(object->GetExtRect().right, 4 + m + inset(on), 1e-9) << "plus the border";
    EXPECT_EQ(on->Rect(), CDRect(1, 1, 2, 2)) << "the drawing changes through its edit only";
    CDRect real = CDRect(0, 0, 1, 1);
    EXPECT_EQ(object->GetRealInnerRect(real), CDRect(m, m, 1 - m, 1 - m));
    const CDRect before = object->GetDrawRect();
    object->Offset(CDPoint(0.5, -0.25));
    EXPECT_NEAR(object->GetDrawRect().left, before.left + 0.5, 1e-12);
    EXPECT_NEAR(object->GetInnerRect().top, 0.75, 1e-12);
    object->PostEditLayout(nullptr);
    EXPECT_EQ(object->GetInnerRect(), CDRect(1, 1, 2, 2)) << "layout starts from the drawing";
}

TEST_F(FreeObjects, WalksStayWithinTheirClassAndList)
{
    CZTFreeObjLine *only = line(drawing(CDrawing::typeLine, CDRect(0, 0, 1, 1)));
    EXPECT_EQ(only->GetNextObject(), only) << "the only line is its own next";
    EXPECT_EQ(only->GetPrevObject(), only);
    CZTFreeObjBox *a = box(drawing(CDrawing::typeBox, CDRect(0, 0, 1, 1)));
    CZTFreeObjBox *b = box(drawing(CDrawing::typeFreeText, CDRect(0, 0, 1, 1)));
    EXPECT_EQ(a->GetNextObject(), b);
    EXPECT_EQ(b->GetNextObject(), a) << "wrapping over the line";
    EXPECT_EQ(a->GetPrevObject(), b);
    EXPECT_EQ(only->GetNextObject(), only);
    CZTFreeObjBox stray(held.back().Get(), nullptr, false);
    EXPECT_EQ(stray.GetNextObject(), nullptr) << "no chart";
}

TEST_F(FreeObjects, MasterPageObjectsAtAUniformScale)
{
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(1, 1, 2, 2), nullptr, 2, 48);
    auto *object = new CZTFreeObjBox(on, &chart, true);
    chart.PageState().GetFreeMPObjList().AddTail(object);
    object->DisableOffset();
    object->Layout();
    // Bound right and bottom: the distance to those edges is kept.
    expectPoint(object->GetUniformedMPOffset(0.5), 10, 8, "half scale");
    expectPoint(object->GetUniformedMPOffset(1), 0, 0, "scale 1");
    expectPoint(object->GetUniformedMPOffset(0), 0, 0, "a scale of 0 counts as 1");
    expectPoint(object->GetUniformedMPOffset(-2), 0, 0, "a negative scale too");

    RecordingCanvas canvas;
    CDPoint out;
    EXPECT_EQ(object->AdjustContentUniformMPO(&canvas, out), 0) << "not in uniform mode";
    chart.SetUniformMPO(true, 0.0);
    EXPECT_EQ(object->AdjustContentUniformMPO(&canvas, out), 0) << "scale 0: nothing";
    chart.SetUniformMPO(true, 0.5);
    chart.SetLayoutMPMode(true);
    EXPECT_EQ(object->AdjustContentUniformMPO(&canvas, out), 0) << "while laid out";
    chart.SetLayoutMPMode(false);
    const CDRect before = object->GetExtRect();
    const int state = object->AdjustContentUniformMPO(&canvas, out);
    ASSERT_NE(state, 0);
    EXPECT_DOUBLE_EQ(canvas.pageScale(), 0.5);
    expectPoint(out, 10, 8, "offset");
    EXPECT_NEAR(object->GetExtRect().left, before.left + 10, 1e-12);
    canvas.restore(state);
    object->Offset(CDPoint(-out.x, -out.y));

    // Hit tests see the scaled, moved outline.
    CViewInfo view;
    const CDPoint inside((before.left + 10 + 0.1) * 0.5, (before.top + 8 + 0.1) * 0.5);
    EXPECT_TRUE(object->PtIn(inside, &view));
    EXPECT_FALSE(object->PtIn(CDPoint(before.left + 0.1, before.top + 0.1), &view));

    // A paint that scales master-page objects at a scale of 0 paints as unscaled.
    RecordingCanvas plain;
    object->Render(&plain, &view);
    chart.SetUniformMPO(true, 0.0);
    view.m_scaleMPO = true;
    RecordingCanvas zero;
    object->Render(&zero, &view);
    EXPECT_EQ(zero.log(), plain.log());
    EXPECT_EQ(object->GetExtRect(), before) << "moved back after the paint";
}

/// A label's rich text "Page <page number> of <pages>" as the tag editors write it.
QString pageLabel()
{
    QString number, pages;
    GetTagString(attPageNumber, number);
    GetTagString(attPages, pages);
    QString body = QStringLiteral("Page ") + number + QStringLiteral(" of ") + pages;
    body.replace(QChar(0x0001), QStringLiteral("\\u1?"));
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 ") + body + u'}';
}

/// The texts a paint drew, one after the other.
QString drawnText(const QStringList &log)
{
    QString out;
    for (const QString &line : log) {
        if (line.startsWith(QLatin1String("drawText")))
            out += line.section(QLatin1Char('"'), 1, 1);
    }
    return out;
}

TEST_F(FreeObjects, PageTagsTakeThePublishedPageForOnePaint)
{
    CTessarinAttr attributes;
    attributes.m_publishPageNumber = 3;
    attributes.m_publishPageCount = 7;
    CTessarin published(org.subChart.Get(), &attributes);
    published.Init();
    published.Geometry().SetSize(CDSize(10, 8));
    CDrawing *on = drawing(CDrawing::typeLabel, CDRect(1, 1, 4, 2));
    setText(on, pageLabel());
    auto *object = new CZTFreeObjBox(on, &published, false);
    published.Items().GetFreeObjList().AddTail(object);
    object->DisableOffset();
    object->Layout();
    EXPECT_FALSE(object->IsContainsDateTargets());
    unsigned short format = 0;
    EXPECT_FALSE(object->GetFirstDateFormat(format));

    CViewInfo view;
    RecordingCanvas ordinary;
    object->Render(&ordinary, &view);
    const QString plain = drawnText(ordinary.log());
    EXPECT_TRUE(plain.contains(QStringLiteral("Page 1 of"))) << plain.toStdString();

    // A chart whose page flags are recalculated shows its published page in this paint only.
    published.Flags().SetRecalcPageFlags(true);
    RecordingCanvas paginated;
    object->Render(&paginated, &view);
    const QString paged = drawnText(paginated.log());
    EXPECT_TRUE(paged.contains(QStringLiteral("Page 3 of 7"))) << paged.toStdString();
    QString shown;
    object->GetViewString(shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("3 of 7"))) << "nothing kept after the paint";
    // Drawn for a view, the page comes from the view's book: the first page of the chart's
    // sub-chart and the book's page count.
    CBookView book;
    std::int64_t id = -1;
    published.GetSubchartId(&id);
    book.subChartPages[id] = 5;
    book.pageCount = 9;
    CViewInfo forBook;
    forBook.SetBookView(&book);
    RecordingCanvas booked;
    object->Render(&booked, &forBook);
    const QString inBook = drawnText(booked.log());
    EXPECT_TRUE(inBook.contains(QStringLiteral("Page 5 of 9"))) << inBook.toStdString();
    // Without view information no page is known.
    RecordingCanvas bare;
    object->Render(&bare, nullptr);
    EXPECT_FALSE(drawnText(bare.log()).contains(QStringLiteral("3 of 7")));
}

TEST_F(FreeObjects, DegenerateBoxesLayOutAndPaintTheirFrameOnly)
{
    for (const CDRect &rect : {CDRect(2, 2, 2, 2), CDRect(2, 2, 2, 3), CDRect(2, 2, 3, 2)}) {
        SCOPED_TRACE(rect.Width());
        CDrawing *on = drawing(CDrawing::typeFreeText, rect);
        CZTFreeObjBox *object = box(on);
        object->DisableOffset();
        object->Layout();
        EXPECT_EQ(object->GetInnerRect(), rect);
        RecordingCanvas canvas;
        CViewInfo view;
        object->Render(&canvas, &view);
        EXPECT_FALSE(canvas.text().contains("drawText"));
        EXPECT_FALSE(object->PtIn(CDPoint(rect.right + 1, rect.bottom + 1), &view));
    }
    // A box without drawing: nothing to lay out, paint or hit.
    CZTFreeObjBox orphan(nullptr, &chart, false);
    orphan.Layout();
    EXPECT_FALSE(orphan.IsPicture());
    RecordingCanvas canvas;
    orphan.Render(&canvas, nullptr);
    QString shown;
    orphan.GetViewString(shown);
    EXPECT_TRUE(shown.isEmpty());
}
/// The log without the lines that tell the canvas's state.
QStringList drawsOnly(const QStringList &log)
{
    QStringList out;
    for (const QString &line : log)
        if (!line.startsWith(QLatin1String("state ")))
            out.push_back(line);
    return out;
}

TEST_F(FreeObjects, APicturePaintsBackgroundPictureAndBorderInThatOrder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("logo.png"));
    QImage logo(4, 2, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(file));
    XPtr<kvxpu::IPUPicture> picture;
    ASSERT_TRUE(org.project->Pictures().GetPictureForFile(&picture, file, psFile));
    CDrawing *on = drawing(CDrawing::typePicture, CDRect(1, 1, 3, 2));
    {
        CDoingScope step(org.project.Get());
        const std::int32_t id = picture->GetPictureId();
        on->SetFieldValue(CDrawing::tagPicture, &id, 0);
    }
    CZTFreeObjBox *object = box(on);
    object->DisableOffset();
    object->Layout();
    EXPECT_TRUE(object->IsPicture());
    EXPECT_TRUE(object->IsHyperLink());
    EXPECT_EQ(object->GetInnerRect(), CDRect(1, 1, 3, 2)) << "a picture carries no text margin";

    RecordingCanvas canvas;
    CViewInfo view;
    object->Render(&canvas, &view);
    const QStringList log = drawsOnly(canvas.log());
    const qsizetype at = log.indexOf(QStringLiteral("drawImage 4x2 [1,1 2x1] from [0,0 0x0] opacity=1"));
    ASSERT_GE(at, 0) << canvas.text().toStdString();
    // Before it the background, after it exactly the border.
    RecordingCanvas border;
    CViewInfo pass;
    CZTBoxStyle style(on, &chart);
    style.SetDrawMode(zbdmBorderOnly);
    style.Draw(border, &pass, object->GetExtRect(), true, false);
    EXPECT_EQ(log.mid(at + 1), drawsOnly(border.log()));
    RecordingCanvas background;
    style.SetDrawMode(zbdmBackgroundOnly);
    style.Draw(background, &pass, object->GetExtRect(), true, false);
    const QStringList fill = drawsOnly(background.log());
    ASSERT_LE(fill.size(), at);
    EXPECT_EQ(log.mid(at - fill.size(), fill.size()), fill);
    EXPECT_EQ(view.GetRenderLayer(), zrlBoxes) << "the layer is put back";
}

TEST_F(FreeObjects, TheChartPaintsItsFreeBoxesBeforeItsTree)
{
    CDrawing *on = drawing(CDrawing::typeBox, CDRect(1, 1, 2, 2));
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0x123456;
        on->SetProp(&look);
    }
    CZTFreeObjBox *object = box(on);
    object->Layout();
    RecordingCanvas canvas;
    CViewInfo view;
    view.m_enableBackground = false;
    chart.Render(&canvas, &view);
    const QString text = canvas.text();
    const qsizetype fill = text.indexOf(QStringLiteral("#ff563412"));
    ASSERT_GE(fill, 0) << text.left(2000).toStdString();
    const qsizetype tree = text.indexOf(QStringLiteral("layer 0 tree"));
    ASSERT_GE(tree, 0);
    EXPECT_LT(fill, tree) << "free objects lie under the boxes";
    EXPECT_EQ(view.GetRenderLayer(), zrlBoxes);
}

} // namespace kvx::test::FreeObjectsTest
