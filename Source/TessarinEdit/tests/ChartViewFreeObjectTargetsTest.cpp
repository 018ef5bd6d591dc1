// The select targets of free objects: text-bearing shapes, the objects anchored to the
// selected boxes (or to any box) and the boxes that have anchored objects, on a chart given
// its drawings by the chart's own edits.

#include "ChartViewTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ChartViewFreeObjectTargetsTest {

using T = CZTSelection;

struct CChartWithDrawings
{
    CShownChartView shown{30};
    std::vector<XPtr<CDrawing>> held;
    XChPosition *anchorA = nullptr;
    XChPosition *anchorB = nullptr;
    CDrawing *textOnA = nullptr;
    CDrawing *shapeOnB = nullptr;
    CDrawing *freeText = nullptr;
    CDrawing *pageShape = nullptr;

    CChartWithDrawings()
    {
        if (!shown.org.built)
            return;
        CZTBoxList boxes;
        shown.view->GetTessarin()->GetBoxList(&boxes, 1);
        for (CZTBox *box : boxes)
            if (box->GetRecord() && !box->IsIntermediate()) {
                if (!anchorA)
                    anchorA = box->GetRecord();
                else if (!anchorB)
                    anchorB = box->GetRecord();
            }
        textOnA = drawing(CDrawing::typeLabel, anchorA, CDRect(0, 0, 1, 0.5));
        shapeOnB = drawing(CDrawing::typeBox, anchorB, CDRect(0, 0, 1, 0.5));
        freeText = drawing(CDrawing::typeFreeText, nullptr, CDRect(1, 1, 2, 1.5));
        pageShape = drawing(CDrawing::typeBox, nullptr, CDRect(2, 2, 3, 2.5));
        // The view builds its chart again with the drawings.
        shown.view->Init(shown.org.subChart.Get());
    }

    /// A new drawing of `type` bound to `anchor` (none: the chart page), as a user's edit
    /// makes it.
    CDrawing *drawing(std::int16_t type, XObj *anchor, const CDRect &rect)
    {
        auto *page = dynamic_cast<CChart *>(shown.org.generator->Charts().front());
        if (!page)
            return nullptr;
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        request.binding = anchor ? anchor : shown.org.subChart.Get();
        request.type = type;
        if (page->AddDrawing(request) < 0 || !made)
            return nullptr;
        CDoingScope step(shown.org.project.Get());
        made->SetFieldValue(CDrawing::tagType, &type, 0);
        made->SetRect(rect);
        held.push_back(made);
        return made.Get();
    }

    CZTView &view() { return *shown.view; }
    CZTBox *boxOf(XChPosition *position)
    {
        CZTGroupBox *node = view().GetTessarin()->Finder().FindBox(position, 7);
        return node ? node->AsBox() : nullptr;
    }
    CZTFreeObj *objectOf(CDrawing *drawing)
    {
        for (CZTFreeObj *object : view().GetTessarin()->Items().GetFreeObjList())
            if (object->GetXDrawing() == drawing)
                return object;
        return nullptr;
    }
    /// The drawings (of free objects) and positions (of boxes) selected.
    std::multiset<const void *> selected()
    {
        std::multiset<const void *> out;
        for (CZTElement *element : view().GetSelection()->GetSelectionList()) {
            if (auto *object = dynamic_cast<CZTFreeObj *>(element))
                out.insert(object->GetXDrawing());
            else if (auto *box = dynamic_cast<CZTBox *>(element))
                out.insert(box->GetRecord());
        }
        return out;
    }
};

TEST(ChartViewFreeObjectTargets, TextShapesAnchoredObjectsAndTheirBoxes)
{
    CChartWithDrawings c;
    ASSERT_TRUE(c.shown.org.built);
    ASSERT_TRUE(c.textOnA && c.shapeOnB && c.freeText && c.pageShape);
    ASSERT_TRUE(c.objectOf(c.textOnA) && c.objectOf(c.shapeOnB) && c.objectOf(c.freeText) &&
                c.objectOf(c.pageShape))
        << "the chart shows every drawing";
    CZTView &view = c.view();
    using Set = std::multiset<const void *>;

    struct Row
    {
        const char *what;
        T::SelectTargetEnum target;
        CZTElement *active;
        std::vector<CZTElement *> alsoSelected;
        Set expected;
    };
    CZTBox *a = c.boxOf(c.anchorA);
    CZTBox *b = c.boxOf(c.anchorB);
    ASSERT_TRUE(a && b);
    const Row rows[] = {
        {"text shapes: the label and the free text, not the plain shapes", T::selTextShapes,
         nullptr, {}, Set{c.textOnA, c.freeText}},
        {"anchored objects of no box: every anchored one", T::selAnchoredObjects, nullptr, {},
         Set{c.textOnA, c.shapeOnB}},
        {"anchored objects of box a", T::selAnchoredObjects, a, {}, Set{c.textOnA}},
        {"anchored objects of boxes a and b", T::selAnchoredObjects, a, {b},
         Set{c.textOnA, c.shapeOnB}},
        {"boxes with anchored objects", T::selPositionsWithAnchored, nullptr, {},
         Set{c.anchorA, c.anchorB}},
        {"the box of the active anchored object", T::selPositionsWithAnchored,
         c.objectOf(c.shapeOnB), {}, Set{c.anchorB}},
        {"an active object anchored to none: every anchored object's box",
         T::selPositionsWithAnchored, c.objectOf(c.pageShape), {}, Set{c.anchorA, c.anchorB}},
    };
    for (const Row &row : rows) {
        view.ClearSelection(false, false, false);
        if (row.active)
            view.SetActiveElement(row.active, true, false, true, false);
        for (CZTElement *element : row.alsoSelected)
            view.SetActiveElement(element, false, false, true, false);
        view.OnSelect(row.target);
        EXPECT_EQ(c.selected(), row.expected) << row.what;
    }
}

} // namespace kvx::test::ChartViewFreeObjectTargetsTest
