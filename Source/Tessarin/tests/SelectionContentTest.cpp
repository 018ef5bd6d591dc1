// What the view's selection says of its content: the content mask the commands are enabled by
// (with and without a filter), the kind tests and filtered lists over boxes, free objects,
// lines and comments, the bounding rectangle, the handle squares, and the marks it draws into
// a recording canvas (none for a comment, none on paper, into a metafile or for the overview).

#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "ViewOverlaysFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::SelectionContentTest {

class SelectionContent : public ViewOverlays
{
protected:
    void SetUp() override
    {
        ViewOverlays::SetUp();
        if (HasFatalFailure())
            return;
        text = laidOut(box(drawing(CDrawing::typeLabel, CDRect(1, 5, 3, 6))));
        setText(text->GetXDrawing(), QStringLiteral("Note"));
        shape = laidOut(box(drawing(CDrawing::typeBox, CDRect(4, 5, 5, 6))));
        freeLine = laidOut(line(drawing(CDrawing::typeLine, CDRect(6, 5, 8, 6))));
        comment = laidOut(add(new CZTComment(
            drawing(CDrawing::typeComment, CDRect(0, 0, 1.5, 1), boxes[1]->GetRecord()), &chart)));
        for (CZTBox *each : boxes) {
            if (each->SegmentCount() > 0 && each->SegmentAt(0)) {
                segment = each->SegmentAt(0);
                break;
            }
        }
        ASSERT_NE(segment, nullptr);
        boxes[1]->SetPosition(1, 1);
        boxes[1]->SetAdjustedSize(CDSize(0.5, 0.5));
        boxes[2]->SetPosition(3, 2);
        boxes[2]->SetAdjustedSize(CDSize(1, 0.5));
    }

    template <class T> T *laidOut(T *object)
    {
        object->Layout();
        return object;
    }

    CZTFreeObjBox *text = nullptr;
    CZTFreeObjBox *shape = nullptr;
    CZTFreeObjLine *freeLine = nullptr;
    CZTComment *comment = nullptr;
    CZTConnectorSegment *segment = nullptr;
};

TEST_F(SelectionContent, TheMaskNamesWhatIsSelected)
{
    struct Row
    {
        std::vector<CZTElement *> elements;
        std::uint64_t filter;
        std::uint64_t mask;
    };
    const Row rows[] = {
        {{boxes[1], text}, 0, 0x88},
        {{boxes[1], text}, 0x8, 0x8},
        {{text, boxes[1], boxes[2]}, 0x8, 0x8},
        {{segment}, 0, 0x40000000},
        {{comment}, 0, 0x1},
        {{freeLine}, 0, 0x10},
        {{shape}, 0, 0x20},
        {{boxes[1], freeLine, comment}, CZTSelection::amCommandFilter, 0x9},
        {{segment, freeLine}, CZTSelection::amCommandFilter, 0},
        {{boxes[1], segment, shape, text}, 0, 0x400000A8},
    };
    for (const Row &row : rows) {
        CZTSelection selection;
        for (CZTElement *element : row.elements)
            selection.AddElement(element);
        ASSERT_EQ(selection.GetCount(), int(row.elements.size()));
        EXPECT_EQ(selection.AnalizeSelectionObjects(row.filter), row.mask)
            << row.elements.size() << " elements, filter " << row.filter;
        EXPECT_EQ(selection.AnalizeSelectionObjects(row.filter) >> 32, 0u);
    }
}

TEST_F(SelectionContent, KindTestsAndFilteredListsFollowTheElementClasses)
{
    struct Row
    {
        CZTElement *element;
        bool freeBoxes, freeLines, drawing, text, freeObject, hidden;
    };
    const Row rows[] = {
        {text, true, false, true, true, true, false},
        {shape, true, false, true, false, true, false},
        {freeLine, false, true, true, false, true, false},
        {boxes[1], false, false, false, true, false, false},
        {comment, false, false, false, false, false, false},
        {segment, false, false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.element->GetType());
        CZTSelection selection;
        selection.AddElement(row.element);
        EXPECT_EQ(selection.IsFreeBoxes(), row.freeBoxes);
        EXPECT_EQ(selection.IsFreeLines(), row.freeLines);
        EXPECT_EQ(selection.IsDrawing(), row.drawing);
        EXPECT_EQ(selection.HasTextAnywhere(), row.text);
        CZTElementList free;
        EXPECT_EQ(selection.GetFreeObjects(free), row.freeObject);
        EXPECT_EQ(selection.HasHiddenObjects(), row.hidden);
        EXPECT_FALSE(selection.IsLegend());
        EXPECT_FALSE(selection.AreAllItmsLegends());
        EXPECT_FALSE(selection.IsLineLabelsOnly());
        EXPECT_FALSE(selection.HasTextFields());
    }
    CZTSelection mixed;
    for (CZTElement *element :
         {static_cast<CZTElement *>(boxes[1]), static_cast<CZTElement *>(comment),
          static_cast<CZTElement *>(segment)})
        mixed.AddElement(element);
    EXPECT_TRUE(mixed.HasShownObjects());
    CZTElementList comments;
    EXPECT_TRUE(mixed.GetSelected(comments, zteComment));
    EXPECT_EQ(comments.GetCount(), 1);
    EXPECT_TRUE(mixed.RemoveComments());
    EXPECT_FALSE(comment->IsSelect());
    EXPECT_EQ(mixed.GetCount(), 2);
    EXPECT_FALSE(mixed.IsElementSelected(zteComment));
    EXPECT_FALSE(mixed.RemoveComments());
}

TEST_F(SelectionContent, TheBoundRectangleUnitesTheMarks)
{
    CZTSelection selection;
    CDRect bound;
    selection.AddElement(boxes[1]);
    selection.AddElement(boxes[2]);
    selection.GetBoundRect(bound, false, false);
    EXPECT_EQ(bound, CDRect(1, 1, 4, 2.5));
    bound = CDRect(7, 7, 8, 8);
    selection.GetBoundRect(bound, true, false);
    EXPECT_EQ(bound, CDRect(0, 0, 0, 0)) << "no free object selected";
    selection.AddElement(shape);
    selection.GetBoundRect(bound, true, true);
    EXPECT_EQ(bound, shape->GetDrawRect());
    selection.GetBoundRect(bound, false, true);
    CDRect expected = shape->GetDrawRect();
    expected.UnionRect(boxes[1]->GetDrawRect());
    expected.UnionRect(boxes[2]->GetDrawRect());
    EXPECT_EQ(bound, expected);
}

TEST_F(SelectionContent, EachHandleSquareSitsOnItsAnchor)
{
    const CDRect rect(1, 2, 5, 4);
    const CDSize half(0.5, 0.25);
    const CDPoint anchors[] = {{1, 2}, {3, 2}, {5, 2}, {5, 3}, {5, 4},
                               {3, 4}, {1, 4}, {1, 3}, {0, 0}, {0, 0}};
    for (int handle = 1; handle <= 10; ++handle) {
        const CDPoint at = anchors[handle - 1];
        EXPECT_EQ(CSelectionInfo::GetSelTrackRect(rect, half, EHitTestType(handle)),
                  CDRect(at.x - 0.5, at.y - 0.25, at.x + 0.5, at.y + 0.25))
            << "handle " << handle;
    }
}

TEST_F(SelectionContent, TheMarksAreDrawnOnScreenOnlyAndNeverForAComment)
{
    CSelectionInfo own;
    ASSERT_TRUE(comment->GetSelInfo(own)) << "a comment has a mark of its own";
    enum EPass { onScreen, printing, metafile, overview };
    struct Row
    {
        std::vector<CZTElement *> elements;
        EPass pass;
        int handles;
    };
    const Row rows[] = {
        {{boxes[1]}, onScreen, 8}, {{boxes[1], boxes[2]}, onScreen, 16},
        {{comment}, onScreen, 0},  {{comment, boxes[1]}, onScreen, 8},
        {{boxes[1]}, printing, 0}, {{boxes[1]}, metafile, 0},
        {{boxes[1]}, overview, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.elements.size() << " elements, pass " << row.pass);
        CZTSelection selection;
        for (CZTElement *element : row.elements)
            selection.AddElement(element);
        CViewInfo view(1.0, &selection);
        view.m_printing = row.pass == printing;
        view.m_dcMetafile = row.pass == metafile;
        view.SetPanMode(row.pass == overview);
        ChartCanvas out(chart);
        selection.Render(&out.canvas, &view, &chart);
        EXPECT_EQ(countLines(out.canvas, "drawRectangle"), row.handles)
            << out.canvas.text().toStdString();
        out.expectStateKept();
    }
    // Without a chart nothing at all.
    CZTSelection selection;
    selection.AddElement(boxes[1]);
    CViewInfo view(1.0, &selection);
    ChartCanvas out(chart);
    selection.Render(&out.canvas, &view, nullptr);
    EXPECT_TRUE(out.drawing().isEmpty());
}

} // namespace kvx::test::SelectionContentTest
