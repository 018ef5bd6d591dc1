// Where a free object sits: the anchor point its drawing's rectangle is stored relative to (a
// position's box or the chart page, by the two bindings), its visibility, the move that keeps
// an unanchored object on the chart, the uniform scale of master-page objects, and the walk
// from one free object to the next of the same list.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include <cmath>

namespace kvx {

namespace {

constexpr double freeObjPlaceEps = 1e-6;

/// The box shown for `anchor` (a position); a record box answers its head box. Null when the
/// chart shows no box for it.
CZTBox *freeObjAnchorBox(IElementHost *chart, XObj *anchor)
{
    auto *position = dynamic_cast<XChPosition *>(anchor);
    CZTGroupBox *node = chart && position ? chart->Finder().FindBox(position, 7) : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (box && box->IsMRBInnerBox())
        box = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox();
    return box;
}

} // namespace

CDPoint CZTFreeObj::OnChartMove(const CDRect &rect, const CDSize &size)
{
    CDPoint move;
    if (rect.left < -freeObjPlaceEps)
        move.x = -rect.left;
    else if (rect.right > size.cx + freeObjPlaceEps)
        move.x = size.cx - rect.right;
    if (rect.top < -freeObjPlaceEps)
        move.y = -rect.top;
    else if (rect.bottom > size.cy + freeObjPlaceEps)
        move.y = size.cy - rect.bottom;
    return move;
}

namespace {

/// The element before (`forward` false) or after `self` in `list`, wrapping round, counting
/// only elements `accepts` takes; null when `self` is not in the list.
template <class Accept>
CZTElement *freeObjStep(CZTFreeObjList *list, CZTFreeObj *self, bool forward, Accept accepts)
{
    if (!list)
        return nullptr;
    auto at = list->Find(self);
    if (!at)
        return nullptr;
    auto step = at;
    for (int wraps = 0; wraps < 2;) {
        if (forward)
            list->GetNext(step);
        else
            list->GetPrev(step);
        if (!step) {
            ++wraps;
            step = forward ? list->GetHeadPosition() : list->GetTailPosition();
        }
        if (!step)
            return nullptr;
        CZTFreeObj *candidate = list->GetAt(step);
        if (candidate && accepts(candidate))
            return candidate;
        if (step == at)
            return nullptr; // round once without a match
    }
    return nullptr;
}

} // namespace

CDPoint CZTFreeObj::GetObjOffsetSt(IElementHost *chart, int anchorMode, XObj *anchor,
                                   int horizontal, int vertical)
{
    CDPoint point;
    if (!chart)
        return point;
    if (anchorMode == drawingAnchoredToPosition) {
        CZTBox *box = freeObjAnchorBox(chart, anchor);
        if (!box)
            return point;
        point = box->GetPosition();
        const CDSize size = box->GetAdjustedSize();
        if (horizontal == dbCenter)
            point.x += size.cx / 2;
        else if (horizontal == dbRight)
            point.x += size.cx;
        if (vertical == dbBelowTitles)
            point.y += chart->Items().GetTitleHeight(false);
        else if (vertical == dbMiddle)
            point.y += size.cy / 2;
        else if (vertical == dbBottom)
            point.y += size.cy;
        return point;
    }
    const CDSize size = chart->FreeObjectHost().Geometry().GetSize();
    const double distance = chart->FreeObjectHost().Geometry().GetFreeObjDis();
    if (horizontal == dbCenter)
        point.x = size.cx / 2;
    else if (horizontal == dbRight)
        point.x = size.cx;
    switch (vertical) {
    case dbTop:
        point.y = -distance;
        break;
    case dbBelowTitles:
        point.y = chart->Items().GetHeaderHeight(false) + chart->Items().GetTitleHeight(false);
        break;
    case dbMiddle:
        point.y = size.cy / 2 - distance / 2;
        break;
    case dbBottom:
        point.y = size.cy;
        break;
    default:
        break;
    }
    return point;
}

CDPoint CZTFreeObj::GetObjOffset(IElementHost *chart)
{
    XPtr<XObj> anchor;
    const int mode = CDrawingStyleReaders::Anchor(m_drawing, &anchor);
    return GetObjOffsetSt(chart, mode, anchor.Get(), GetHorizBinding(), GetVertBinding());
}

bool CZTFreeObj::IsAnchorToPosition()
{
    return m_drawing && CDrawingStyleReaders::Anchor(m_drawing, nullptr) ==
                            drawingAnchoredToPosition;
}

bool CZTFreeObj::IsAnchorToFreeFormBox()
{
    XPtr<XObj> anchor;
    if (!m_drawing ||
        CDrawingStyleReaders::Anchor(m_drawing, &anchor) != drawingAnchoredToPosition)
        return false;
    auto *position = dynamic_cast<XChPosition *>(anchor.Get());
    return position && (position->GetFlags(false) & 0x100000) != 0;
}

bool CZTFreeObj::IsVisible()
{
    IElementHost *chart = GetChart();
    if (!chart || !IsAnchorToPosition())
        return true;
    XPtr<XObj> anchor;
    CDrawingStyleReaders::Anchor(m_drawing, &anchor);
    auto *position = dynamic_cast<XChPosition *>(anchor.Get());
    CZTGroupBox *node = position ? chart->Finder().FindBox(position, 7) : nullptr;
    return node && node->IsVisible();
}

bool CZTFreeObj::IsPicture()
{
    return m_drawing && m_drawing->Type() == CDrawing::typePicture;
}

double CZTFreeObj::UniformScale()
{
    IElementHost *chart = GetChart();
    if (!IsMPO() || !chart || !chart->PageState().IsUniformMPO() ||
        chart->PageState().GetLayoutMPMode())
        return 0.0;
    const double scale = chart->PageState().GetUniformMPOScale();
    if (!(scale > freeObjPlaceEps) || std::fabs(scale - 1.0) <= freeObjPlaceEps)
        return 0.0;
    return scale;
}

CDPoint CZTFreeObj::GetUniformedMPOffset(double scale)
{
    CDPoint offset;
    IElementHost *chart = GetChart();
    if (!chart || !(scale > freeObjPlaceEps))
        return offset;
    const CDSize size = chart->FreeObjectHost().Geometry().GetSize();
    const double grow = 1.0 / scale - 1.0;
    const int horizontal = GetHorizBinding();
    if (horizontal == dbCenter)
        offset.x = size.cx / 2 * grow;
    else if (horizontal == dbRight)
        offset.x = size.cx * grow;
    const int vertical = GetVertBinding();
    if (vertical == dbMiddle)
        offset.y = size.cy / 2 * grow;
    else if (vertical == dbBottom)
        offset.y = size.cy * grow;
    return offset;
}

int CZTFreeObj::AdjustContentUniformMPO(zt::gfx::Canvas *graphics, CDPoint &out)
{
    const double scale = UniformScale();
    if (!graphics || scale == 0.0)
        return 0;
    const int state = graphics->save();
    const CDPoint origin = GetChart()->FreeObjectHost().Geometry().GetOrigin();
    graphics->prependTranslation(origin.x - origin.x / scale, origin.y - origin.y / scale);
    graphics->setPageScale(graphics->pageScale() * scale);
    out = GetUniformedMPOffset(scale);
    Offset(out);
    return state;
}

void CZTFreeObj::Adjust()
{
    IElementHost *chart = GetChart();
    if (!chart)
        return;
    Offset(CDPoint(chart->FreeObjectHost().Geometry().GetExtSize().cx / 2, 0));
    if (IsAnchorToPosition())
        return;
    const CDPoint move = OnChartMove(GetDrawRect(), chart->FreeObjectHost().Geometry().GetSize());
    if (std::fabs(move.x) <= freeObjPlaceEps && std::fabs(move.y) <= freeObjPlaceEps)
        return;
    if (m_drawing) {
        CDRect stored = CDrawingStyleReaders::Rect(m_drawing);
        stored.OffsetRect(move.x, move.y);
        m_drawing->SetRect(stored);
    }
    Offset(move);
}

CZTFreeObjList *CZTFreeObj::OwnList()
{
    IElementHost *chart = GetChart();
    if (!chart)
        return nullptr;
    return CDrawingStyleReaders::Anchor(m_drawing, nullptr) == 0
               ? &chart->PageState().GetFreeMPObjList()
               : &chart->Items().GetFreeObjList();
}

CZTElement *CZTFreeObj::GetPrevObject()
{
    return freeObjStep(OwnList(), this, false, [](CZTFreeObj *) { return true; });
}

CZTElement *CZTFreeObj::GetNextObject()
{
    return freeObjStep(OwnList(), this, true, [](CZTFreeObj *) { return true; });
}

CZTElement *CZTFreeObjBox::GetPrevObject()
{
    return freeObjStep(OwnList(), this, false,
                       [](CZTFreeObj *o) { return dynamic_cast<CZTFreeObjBox *>(o) != nullptr; });
}

CZTElement *CZTFreeObjBox::GetNextObject()
{
    return freeObjStep(OwnList(), this, true,
                       [](CZTFreeObj *o) { return dynamic_cast<CZTFreeObjBox *>(o) != nullptr; });
}

CZTElement *CZTFreeObjLine::GetPrevObject()
{
    return freeObjStep(OwnList(), this, false,
                       [](CZTFreeObj *o) { return dynamic_cast<CZTFreeObjLine *>(o) != nullptr; });
}

CZTElement *CZTFreeObjLine::GetNextObject()
{
    return freeObjStep(OwnList(), this, true,
                       [](CZTFreeObj *o) { return dynamic_cast<CZTFreeObjLine *>(o) != nullptr; });
}

} // namespace kvx
