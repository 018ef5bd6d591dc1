// The chart's free objects: the three lists built from the sub-chart's drawings (master-page
// objects, free objects, line labels), and the steps of a layout that place them, measure
// them, grow the chart for them, move them and rebind master-page objects.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/LineLabelIndex.h"
#include "Tessarin/FreeObjects/TessarinFreeObjectMakers.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <algorithm>
#include <memory>
#include <new>

namespace kvx {

namespace {

constexpr double freeObjListsEps = 1e-6;
/// A picture held in the chart itself does not make the chart one with pictures.
constexpr int pictureHeldInChart = 3;

/// Calls `fn` for each element of `list` in order.
template <class List, class Fn> void eachFreeListItem(List &list, Fn fn)
{
    for (auto at = list.GetHeadPosition(); at;) {
        auto *item = list.GetNext(at);
        if (item)
            fn(item);
    }
}

/// Replaces a null running rectangle, or unites with it.
void uniteFreeObjRect(CDRect &running, bool &any, const CDRect &rect)
{
    if (!any) {
        running = rect;
        any = true;
    } else {
        running.UnionRect(rect);
    }
}

/// Whether the drawing may show as a connector label: its anchor's box exists in `chart`, is
/// no record box and hangs below a group whose branch style lets this box show its label.
bool lineLabelAllowed(CTessarin &chart, CDrawing *drawing)
{
    XPtr<XObj> anchor;
    CDrawingStyleReaders::Anchor(drawing, &anchor);
    auto *position = dynamic_cast<XChPosition *>(anchor.Get());
    CZTGroupBox *node = position ? chart.FindBox(position, 7) : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box || box->IsMRBInnerBox())
        return false;
    CZTGroupBox *parent = box->GetParent();
    if (!parent)
        return false;
    const bool firstChild = !parent->GetChildList().IsEmpty() &&
                            parent->GetChildList().GetHead() == static_cast<CZTGroupBox *>(box);
    int style = 0;
    if (CDataUnknown *object =
            parent->GetXPosition() ? parent->GetXPosition()->AsDataUnknown() : nullptr) {
        XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
        if (object->GetProp(&layout, true))
            style = layout.m_branchStyle;
    }
    switch (style & 0x1f) {
    case 16:
    case 17:
    case 18:
        return firstChild; // a box list shows one label for the whole list
    case 19:
        return false;
    case 21:
        if ((style & 0xf5) == 0xf5)
            return false;
        if ((style & 0xf5) == 0x75)
            return firstChild;
        return true;
    default:
        return true;
    }
}

} // namespace

void CTessarin::InitFreeObjects()
{
    GetFreeMPObjList().Clear();
    m_freeObjects.Clear();
    ClearLineLabels();
    auto *subChart = dynamic_cast<CSubChart *>(m_subChart);
    if (!subChart)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        const bool masterPage = pass == 0;
        XPtr<XIterator> drawings;
        if (masterPage)
            subChart->GetChartDrawings(&drawings);
        else
            subChart->GetDrawings(&drawings);
        for (const XPtr<XObj> &object : IteratedObjects(drawings.Get())) {
            auto *drawing = ExactCast<CDrawing>(object->AsDataUnknown());
            if (!drawing)
                continue;
            // The master page's drawings are the chart's drawings bound to its page.
            if (masterPage && CDrawingStyleReaders::Anchor(drawing, nullptr) != 0)
                continue;
            CZTFreeObj *element = nullptr;
            const int kind = CDrawingStyleReaders::Kind(drawing);
            try {
                if (drawing->GetLegend()) {
                    element = NewChartLegend(drawing, this, masterPage);
                } else if (kind == CDrawing::typeComment) {
                    // A comment belongs to a box: one on the page has none to stand beside.
                    if (masterPage || drawing->BindingKind() != CDrawing::bindBox)
                        continue;
                    element = NewChartComment(drawing, this);
                } else if (kind == CDrawing::typeLineLabel) {
                    if (masterPage || !lineLabelAllowed(*this, drawing))
                        continue;
                    auto *label = new CZTLineLabel(drawing, this);
                    label->ShareMeasure(lineLabelIndex().Measure(drawing));
                    element = label;
                    SetConnectorLabelsFlag();
                } else if (kind == CDrawing::typeLine) {
                    element = new CZTFreeObjLine(drawing, this, masterPage);
                } else if (kind == CDrawing::typeNone) {
                    continue;
                } else {
                    auto *box = new CZTFreeObjBox(drawing, this, masterPage);
                    element = box;
                    XPtr<kvxpu::IPUPicture> picture;
                    if (!HasPictureFields() && box->IsPicture() && drawing->GetPicture(picture) &&
                        picture && picture->GetSourceKind() != pictureHeldInChart)
                        SetHasPictureFields();
                }
            } catch (const std::bad_alloc &) {
                element = nullptr; // an element that cannot be made is left out
            }
            if (!element)
                continue;
            std::unique_ptr<CZTFreeObj> owned(element);
            if (masterPage) {
                GetFreeMPObjList().AddTail(owned.release());
            } else if (auto *label = dynamic_cast<CZTLineLabel *>(element)) {
                owned.release();
                AddLineLabel(label);
            } else if (!IsBranchMode() || (element->IsAnchorToPosition() && element->IsVisible())) {
                m_freeObjects.AddTail(owned.release());
            }
        }
    }
    // The measures of drawings that lost their labels go.
    lineLabelIndex().KeepMeasuresOf(GetLineLabelList());
}

void CTessarin::LayoutAnchoredObjects()
{
    eachFreeListItem(m_freeObjects, [](CZTFreeObj *object) {
        if (object->IsAnchorToPosition() && object->IsVisible())
            object->Layout();
    });
    eachFreeListItem(GetLineLabelList(), [](CZTLineLabel *label) {
        if (label->IsAnchorToPosition() && label->IsVisible())
            label->Layout();
    });
}

void CTessarin::LayoutNonAnchoredObjects(bool masterPageMode)
{
    if (!IsRemoveMPO())
        eachFreeListItem(GetFreeMPObjList(), [](CZTFreeObj *object) { object->Layout(); });
    if (masterPageMode)
        return;
    eachFreeListItem(m_freeObjects, [](CZTFreeObj *object) {
        if (!object->IsAnchorToPosition())
            object->Layout();
    });
}

void CTessarin::LayoutNonAnchoredWithAdjustment(bool masterPageMode)
{
    for (int pass = 0; pass < 2; ++pass) {
        LayoutNonAnchoredObjects(masterPageMode);
        CDRect rect = GetNonAnchoredFreeObjectsRect(masterPageMode);
        if (rect.IsNull())
            return;
        const double dx = std::max(0.0, -rect.left);
        const double dy = std::max(0.0, -rect.top);
        if (dx > freeObjListsEps || dy > freeObjListsEps) {
            OffsetFreeObjects(CDPoint(dx, dy), 2);
            rect.OffsetRect(dx, dy);
        }
        bool changed = false;
        if (m_size.cx < rect.right) {
            m_size.cx = rect.right;
            changed = true;
        }
        if (m_size.cy < rect.bottom) {
            m_size.cy = rect.bottom;
            changed = true;
        }
        if (!changed)
            return;
    }
}

void CTessarin::AdjustChartSizebyNonAnchoredFreeObjects(bool horizontal, bool masterPageMode)
{
    auto grow = [this, horizontal](CZTFreeObj *object) {
        if (CDrawingStyleReaders::Anchor(object->GetXDrawing(), nullptr) ==
            drawingAnchoredToPosition)
            return;
        // Laid out at its binding point, the object's rectangle is relative to that point.
        object->DisableOffset();
        object->Layout();
        object->EnableOffset();
        const CDRect r = object->GetDrawRect();
        double &extent = horizontal ? m_size.cx : m_size.cy;
        const int binding = horizontal ? object->GetHorizBinding() : object->GetVertBinding();
        const double low = horizontal ? r.left : r.top;
        const double high = horizontal ? r.right : r.bottom;
        const bool nearEdge = horizontal ? binding == dbLeft : binding == dbTop;
        const bool farEdge =
            horizontal ? binding == dbRight : (binding == dbBelowTitles || binding == dbBottom);
        const bool middle = horizontal ? binding == dbCenter : binding == dbMiddle;
        if (nearEdge) {
            extent = std::max(extent, high);
            extent = std::max(extent, high - low);
        } else if (middle) {
            extent = std::max(extent, 2 * high);
            extent = std::max(extent, -2 * low);
        } else if (farEdge) {
            extent = std::max(extent, high - low);
        }
    };
    if (!IsRemoveMPO())
        eachFreeListItem(GetFreeMPObjList(), grow);
    if (!masterPageMode)
        eachFreeListItem(m_freeObjects, grow);
}

CDRect CTessarin::GetAnchoredFreeObjectsRect(bool all)
{
    CDRect rect;
    bool any = false;
    const bool skipFreeForm = !all && HasFreeFormBoxes();
    eachFreeListItem(m_freeObjects, [&](CZTFreeObj *object) {
        if (!object->IsAnchorToPosition() || !object->IsVisible())
            return;
        if (skipFreeForm && object->IsAnchorToFreeFormBox())
            return;
        uniteFreeObjRect(rect, any, object->GetDrawRect());
    });
    return rect;
}

CDRect CTessarin::GetNonAnchoredFreeObjectsRect(bool masterPageMode)
{
    CDRect rect;
    bool any = false;
    if (!masterPageMode) {
        eachFreeListItem(m_freeObjects, [&](CZTFreeObj *object) {
            if (!object->IsAnchorToPosition())
                uniteFreeObjRect(rect, any, object->GetDrawRect());
        });
    }
    if (!IsRemoveMPO()) {
        eachFreeListItem(GetFreeMPObjList(), [&](CZTFreeObj *object) {
            uniteFreeObjRect(rect, any, object->GetDrawRect());
        });
    }
    return rect;
}

void CTessarin::AdjustFreeObject(bool masterPageMode)
{
    if (!IsRemoveMPO())
        eachFreeListItem(GetFreeMPObjList(), [](CZTFreeObj *object) { object->Adjust(); });
    if (!masterPageMode)
        eachFreeListItem(m_freeObjects, [](CZTFreeObj *object) { object->Adjust(); });
}

void CTessarin::OffsetFreeObjects(const CDPoint &offset, int mode)
{
    if (mode < 0 || mode > 2)
        return;
    eachFreeListItem(m_freeObjects, [&](CZTFreeObj *object) {
        const bool anchored = object->IsAnchorToPosition();
        if (mode == 0 || (mode == 1 && anchored) || (mode == 2 && !anchored))
            object->Offset(offset);
    });
    if (mode != 2)
        eachFreeListItem(GetLineLabelList(), [&](CZTLineLabel *label) { label->Offset(offset); });
    if (mode != 1 && !IsRemoveMPO())
        eachFreeListItem(GetFreeMPObjList(), [&](CZTFreeObj *object) { object->Offset(offset); });
}

void CTessarin::RebindMPO()
{
    // The drawings change through the model (each change notifies the chart, which may rebuild
    // its lists): collect first, change afterwards.
    struct SRebind
    {
        XPtr<XObj> drawing;
        int horizontal;
        CDPoint current;
    };
    std::vector<SRebind> moves;
    eachFreeListItem(GetFreeMPObjList(), [&](CZTFreeObj *object) {
        CDrawing *drawing = object->GetXDrawing();
        if (!drawing || object->GetVertBinding() != dbBelowTitles)
            return;
        moves.push_back({XPtr<XObj>(static_cast<XDataUnknown *>(drawing)),
                         object->GetHorizBinding(), object->GetObjOffset(this)});
    });
    for (const SRebind &move : moves) {
        auto *drawing = ExactCast<CDrawing>(move.drawing->AsDataUnknown());
        if (!drawing)
            continue;
        const int anchorMode = CDrawingStyleReaders::Anchor(drawing, nullptr);
        const CDPoint top =
            CZTFreeObj::GetObjOffsetSt(this, anchorMode, nullptr, move.horizontal, dbTop);
        CDRect rect = CDrawingStyleReaders::Rect(drawing);
        rect.OffsetRect(move.current.x - top.x, move.current.y - top.y);
        XPropAuto<CDrawingStyleProp> change(CDrawingStyle::mOptions2 | CDrawingStyle::mTop |
                                            CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                            CDrawingStyle::mBottom);
        change.m_options2 = dbTop;
        change.m_rect = rect;
        ExecuteDrawingStyleChange(drawing, change);
    }
}

} // namespace kvx
