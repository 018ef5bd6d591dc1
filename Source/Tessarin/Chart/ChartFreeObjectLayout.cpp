// CChartFreeObjectLayout: the layout steps over the chart's free objects, master-page objects
// and line labels.

#include "Tessarin/Chart/ChartFreeObjectLayout.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/TessarinFreeObjectMakers.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {

constexpr double laidFreeObjEps = 1e-6;

/// Calls `fn` for each element of `list` in order.
template <class List, class Fn> void eachLaidFreeObject(List &list, Fn fn)
{
    for (auto at = list.GetHeadPosition(); at;) {
        auto *item = list.GetNext(at);
        if (item)
            fn(item);
    }
}

/// Replaces a null running rectangle, or unites with it.
void uniteLaidFreeObjRect(CDRect &running, bool &any, const CDRect &rect)
{
    if (!any) {
        running = rect;
        any = true;
    } else {
        running.UnionRect(rect);
    }
}

} // namespace

void CChartFreeObjectLayout::LayoutAnchoredObjects()
{
    eachLaidFreeObject(m_chart.Items().GetFreeObjList(), [](CZTFreeObj *object) {
        if (object->IsAnchorToPosition() && object->IsVisible())
            object->Layout();
    });
    eachLaidFreeObject(m_chart.LineLabels().GetLineLabelList(), [](CZTLineLabel *label) {
        if (label->IsAnchorToPosition() && label->IsVisible())
            label->Layout();
    });
}

void CChartFreeObjectLayout::LayoutNonAnchoredObjects(bool masterPageMode)
{
    if (!m_chart.GetAttributes().m_removeMPO)
        eachLaidFreeObject(m_chart.PageState().GetFreeMPObjList(),
                           [](CZTFreeObj *object) { object->Layout(); });
    if (masterPageMode)
        return;
    eachLaidFreeObject(m_chart.Items().GetFreeObjList(), [](CZTFreeObj *object) {
        if (!object->IsAnchorToPosition())
            object->Layout();
    });
}

void CChartFreeObjectLayout::LayoutNonAnchoredWithAdjustment(bool masterPageMode)
{
    for (int pass = 0; pass < 2; ++pass) {
        LayoutNonAnchoredObjects(masterPageMode);
        CDRect rect = GetNonAnchoredFreeObjectsRect(masterPageMode);
        if (rect.IsNull())
            return;
        const double dx = std::max(0.0, -rect.left);
        const double dy = std::max(0.0, -rect.top);
        if (dx > laidFreeObjEps || dy > laidFreeObjEps) {
            OffsetFreeObjects(CDPoint(dx, dy), 2);
            rect.OffsetRect(dx, dy);
        }
        CDSize size = m_chart.Geometry().GetSize();
        bool changed = false;
        if (size.cx < rect.right) {
            size.cx = rect.right;
            changed = true;
        }
        if (size.cy < rect.bottom) {
            size.cy = rect.bottom;
            changed = true;
        }
        if (!changed)
            return;
        m_chart.Geometry().SetSize(size);
    }
}

void CChartFreeObjectLayout::AdjustChartSizebyNonAnchoredFreeObjects(bool horizontal, bool masterPageMode)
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
        CDSize size = m_chart.Geometry().GetSize();
        double &extent = horizontal ? size.cx : size.cy;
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
        m_chart.Geometry().SetSize(size);
    };
    if (!m_chart.GetAttributes().m_removeMPO)
        eachLaidFreeObject(m_chart.PageState().GetFreeMPObjList(), grow);
    if (!masterPageMode)
        eachLaidFreeObject(m_chart.Items().GetFreeObjList(), grow);
}

CDRect CChartFreeObjectLayout::GetAnchoredFreeObjectsRect(bool all)
{
    CDRect rect;
    bool any = false;
    const bool skipFreeForm = !all && m_chart.Flags().HasFreeFormBoxes();
    eachLaidFreeObject(m_chart.Items().GetFreeObjList(), [&](CZTFreeObj *object) {
        if (!object->IsAnchorToPosition() || !object->IsVisible())
            return;
        if (skipFreeForm && object->IsAnchorToFreeFormBox())
            return;
        uniteLaidFreeObjRect(rect, any, object->GetDrawRect());
    });
    return rect;
}

CDRect CChartFreeObjectLayout::GetNonAnchoredFreeObjectsRect(bool masterPageMode)
{
    CDRect rect;
    bool any = false;
    if (!masterPageMode) {
        eachLaidFreeObject(m_chart.Items().GetFreeObjList(), [&](CZTFreeObj *object) {
            if (!object->IsAnchorToPosition())
                uniteLaidFreeObjRect(rect, any, object->GetDrawRect());
        });
    }
    if (!m_chart.GetAttributes().m_removeMPO) {
        eachLaidFreeObject(m_chart.PageState().GetFreeMPObjList(), [&](CZTFreeObj *object) {
            uniteLaidFreeObjRect(rect, any, object->GetDrawRect());
        });
    }
    return rect;
}

void CChartFreeObjectLayout::AdjustFreeObject(bool masterPageMode)
{
    if (!m_chart.GetAttributes().m_removeMPO)
        eachLaidFreeObject(m_chart.PageState().GetFreeMPObjList(),
                           [](CZTFreeObj *object) { object->Adjust(); });
    if (!masterPageMode)
        eachLaidFreeObject(m_chart.Items().GetFreeObjList(),
                           [](CZTFreeObj *object) { object->Adjust(); });
}

void CChartFreeObjectLayout::OffsetFreeObjects(const CDPoint &offset, int mode)
{
    if (mode < 0 || mode > 2)
        return;
    // What is anchored to a box the chart does not show is not laid out (LayoutAnchoredObjects):
    // it does not move with the others either, or every run would carry it further off.
    eachLaidFreeObject(m_chart.Items().GetFreeObjList(), [&](CZTFreeObj *object) {
        const bool anchored = object->IsAnchorToPosition();
        if (anchored && !object->IsVisible())
            return;
        if (mode == 0 || (mode == 1 && anchored) || (mode == 2 && !anchored))
            object->Offset(offset);
    });
    if (mode != 2)
        eachLaidFreeObject(m_chart.LineLabels().GetLineLabelList(), [&](CZTLineLabel *label) {
            if (!label->IsAnchorToPosition() || label->IsVisible())
                label->Offset(offset);
        });
    if (mode != 1 && !m_chart.GetAttributes().m_removeMPO)
        eachLaidFreeObject(m_chart.PageState().GetFreeMPObjList(),
                           [&](CZTFreeObj *object) { object->Offset(offset); });
}

void CChartFreeObjectLayout::RebindMPO()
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
    eachLaidFreeObject(m_chart.PageState().GetFreeMPObjList(), [&](CZTFreeObj *object) {
        CDrawing *drawing = object->GetXDrawing();
        if (!drawing || object->GetVertBinding() != dbBelowTitles)
            return;
        moves.push_back({XPtr<XObj>(static_cast<XDataUnknown *>(drawing)),
                         object->GetHorizBinding(), object->GetObjOffset(&m_chart)});
    });
    for (const SRebind &move : moves) {
        auto *drawing = ExactCast<CDrawing>(move.drawing->AsDataUnknown());
        if (!drawing)
            continue;
        const int anchorMode = CDrawingStyleReaders::Anchor(drawing, nullptr);
        const CDPoint top =
            CZTFreeObj::GetObjOffsetSt(&m_chart, anchorMode, nullptr, move.horizontal, dbTop);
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
