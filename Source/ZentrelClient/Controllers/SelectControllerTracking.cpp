// The select tool's handle editing: a press on a handle of a selected element tracks the
// handle and changes the element's geometry through the model in one step. The tracker keeps
// the rectangle inside the chart, so nothing tracked leaves it; a drag cancelled with Escape
// or the right button, or one that changed nothing, opens no step.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/Trackers/HorLineTracker.h"
#include "TessarinEdit/Trackers/LineTracker.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/VertLineTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/EditingStrings.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kvx {
namespace {

namespace he = nmHandleEditText;

/// The smallest size, in pixels, a resized floating box or comment keeps.
constexpr int kMinTrackPixels = 7;

CDRect trackNormalised(CDRect rect)
{
    rect.NormalizeRect();
    return rect;
}

/// `rect` moved edge by edge as `from` became `to`.
CDRect trackFollow(const CDRect &rect, const CDRect &from, const CDRect &to)
{
    return {rect.left + (to.left - from.left), rect.top + (to.top - from.top),
            rect.right + (to.right - from.right), rect.bottom + (to.bottom - from.bottom)};
}

/// Whether a picture box keeps its proportions: unless its style stretches it freely (the
/// image style a drawing keeps says so by its aspect switch, a picture style by its stretch
/// bit).
bool trackKeepsRatio(CZTFreeObjBox *object)
{
    CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
    if (!drawing || drawing->Type() != CDrawing::typePicture)
        return false;
    CZtImageStyle image(CZtImageStyle::mKeepAspect);
    if (drawing->GetImageStyle(image) && (image.m_members & CZtImageStyle::mKeepAspect))
        return image.m_keepAspect != 0;
    XPropAuto<CPictureStyleProp> look(CPictureStyle::mStretched);
    if (!drawing->GetProp(&look, false) || !(look.m_members & CPictureStyle::mStretched))
        return true;
    return (look.m_picture & CPictureStyle::bitStretched) == 0;
}

/// The drawing's rectangle where the chart shows it (stored rectangle plus its anchor point).
CDRect trackDrawingRect(CZTFreeObj *object, IElementHost *chart)
{
    CDRect rect = object->GetXDrawing()->Rect();
    const CDPoint at = object->GetObjOffset(chart);
    rect.OffsetRect(at.x, at.y);
    return trackNormalised(rect);
}

/// One element of the selection that follows the tracked one: its rectangle as the tracker
/// holds it.
struct STrackFollower
{
    CZTElement *element = nullptr;
    CDRect selRect;
};

/// The other selected boxes (not rows of a multi-record box) and floating text and picture
/// boxes, in selection order, each added to the tracker.
std::vector<STrackFollower> trackAddFollowers(CZTSelection *selection, CZTElement *tracked,
                                              CZTTracker &tracker)
{
    std::vector<STrackFollower> followers;
    if (!selection)
        return followers;
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element || element == tracked)
            continue;
        bool keepRatio = false;
        if (element->GetType() == zteBox) {
            auto *box = dynamic_cast<CZTContentBox *>(element);
            if (!box || box->IsMRBInnerBox() || !box->AsBox())
                continue;
        } else if (element->GetType() == zteFreeObject) {
            auto *box = dynamic_cast<CZTFreeObjBox *>(element);
            if (!box || !box->GetXDrawing())
                continue;
            keepRatio = trackKeepsRatio(box);
        } else {
            continue;
        }
        CSelectionInfo info(selection);
        if (!element->GetSelInfo(info))
            continue;
        tracker.AddAuxRect(info.m_rect, keepRatio);
        followers.push_back({element, info.m_rect});
    }
    return followers;
}

/// The box's size inside its frame for the tracked rectangle `rect` (its whole rectangle):
/// the bands above and below the frame taken off, never a negative height.
CDSize trackBoxSize(CZTContentBox *box, CDRect rect)
{
    const CDRect whole = box->GetRect(false);
    const CDRect border = box->GetBorderRect(false);
    rect.top += std::max(0.0, border.top - whole.top);
    rect.bottom -= std::max(0.0, whole.bottom - border.bottom);
    if (rect.top > rect.bottom)
        rect.bottom = rect.top;
    const CDRect inner = box->GetInnerRect(&rect);
    return {std::max(0.0, inner.Width()), std::max(0.0, inner.Height())};
}

} // namespace

int CSelectController::LineKind(const CDRect &line, bool horizontal, bool vertical)
{
    if (horizontal)
        return line.right > line.left ? 3 : 4;
    if (vertical)
        return line.bottom > line.top ? 5 : 6;
    if (line.right >= line.left)
        return line.bottom >= line.top ? 1 : 2;
    return line.bottom < line.top ? 7 : 8;
}

int CSelectController::TrackHit(CZTElement *element, CElHitTestInfo *hit, QPoint point)
{
    if (!element || !hit || IsReadOnly() || !GetView() || !GetModel())
        return 1;
    const int code = int(hit->GetType());
    if (element->GetType() == zteAuxLine)
        return code == int(htAuxLine) ? EditAuxLineSegment(element, hit, point)
                                      : EditAuxLineEnd(element, code, point);
    if (element->GetType() == zteConnectorSegment)
        return code >= 0 && code <= 8 ? MoveConnectorSegment(element, hit, point) : 1;
    if (code < 1 || code > 8)
        return 1;
    switch (element->GetType()) {
    case zteBox:
        return ResizeBox(element, point, true);
    case zteFreeObject:
        if (auto *line = dynamic_cast<CZTFreeObjLine *>(element))
            return ResizeFreeLine(line, point);
        if (auto *box = dynamic_cast<CZTFreeObjBox *>(element))
            return ResizeFloatingBox(box, point, true);
        return 1;
    case zteComment:
        if (auto *comment = dynamic_cast<CZTComment *>(element))
            return ResizeComment(comment, point);
        return 1;
    default:
        return 1;
    }
}

namespace {

/// What every handle drag shares: the view, its model, the tracker's owner (feedback in the
/// status bar) and the press point moved onto the handle.
struct STrackRun
{
    CZentrelViewBase *view = nullptr;
    CZTModel *model = nullptr;
    IElementHost *chart = nullptr;
    std::unique_ptr<CViewTrackerOwner> owner;
    zt::platform::Point press;
    /// How far the press was moved onto the tracker's handle (pixels).
    QPoint moved;
};

} // namespace

/// The other selected elements resized as the tracker moved their rectangles, nested into the
/// caller's step as "Resize object(s)".
static void trackResizeFollowers(CSelectController &tool, const STrackRun &run,
                                 const std::vector<STrackFollower> &followers,
                                 const CZTTracker &tracker)
{
    if (followers.empty())
        return;
    CZTTransaction step(run.model, handleEditString(he::kResizeObjectsStep), &tool);
    const double grid = tool.IsSnapToGrid() ? run.view->GetGridNode() : -1;
    for (std::size_t index = 0; index < followers.size(); ++index) {
        CDRect final;
        if (!tracker.GetAuxFinalLogicalRect(final, int(index)))
            continue;
        final = trackNormalised(final);
        CZTElement *element = followers[index].element;
        if (auto *box = dynamic_cast<CZTContentBox *>(element)) {
            run.model->SetBoxSize(box->AsBox(), trackBoxSize(box, final));
        } else if (auto *object = dynamic_cast<CZTFreeObjBox *>(element)) {
            const CDRect placed =
                trackFollow(trackDrawingRect(object, run.chart), followers[index].selRect, final);
            run.model->PlaceObject(object, placed, grid, &tool);
        }
    }
}

/// Sets up the run; false when the view, model or chart is missing.
static bool trackStart(CSelectController &tool, STrackRun &run, QPoint point)
{
    run.view = tool.GetView();
    run.model = tool.GetModel();
    run.chart = tool.GetChart();
    if (!run.view || !run.model || !run.chart)
        return false;
    run.owner = std::make_unique<CViewTrackerOwner>(run.view);
    // The model snaps what it is given; the tracker keeps the pixels.
    run.owner->SetSnapToGrid(false);
    run.owner->SetTrackInfo([&tool](const CDRect &rect, CZTTracker &) {
        tool.SetStatusText(101,
                           QString::asprintf(qPrintable(editingString(nmEditingText::kTrackRect)),
                                             rect.left, rect.top, rect.Width(), rect.Height()));
    });
    run.press = {point.x(), point.y()};
    return true;
}

/// Tracks from the handle: 1 when the press is on none, 2 when cancelled or unchanged, 0 when
/// the rectangle changed.
static int trackRun(CSelectController &tool, STrackRun &run, CZTTracker &tracker, bool allowInvert)
{
    const zt::platform::Point pressed = run.press;
    if (!tracker.AdjustPointToHandle(run.press))
        return 1;
    run.moved = {run.press.x - pressed.x, run.press.y - pressed.y};
    const bool changed = tracker.Track(run.press, allowInvert);
    if (tool.GetView() != run.view)
        return 2;
    return changed && !tracker.IsEscapePressed() ? 0 : 2;
}

/// The tracked rectangle with the edges the handle moved following the pointer from where it
/// was pressed (not from where the press was moved onto the tracker's handle).
static CDRect trackFinal(const STrackRun &run, const CZTTracker &tracker)
{
    CDRect final = tracker.GetFinalLogicalRect();
    if (run.moved.isNull())
        return final;
    CDPoint origin(0, 0), shift(run.moved.x(), run.moved.y());
    run.view->DPtoABS(origin);
    run.view->DPtoABS(shift);
    const double dx = shift.x - origin.x, dy = shift.y - origin.y;
    switch (tracker.GetHitHandle()) {
    case CRectTracker::hitTopLeft:
        final.left += dx, final.top += dy;
        break;
    case CRectTracker::hitTopRight:
        final.right += dx, final.top += dy;
        break;
    case CRectTracker::hitBottomRight:
        final.right += dx, final.bottom += dy;
        break;
    case CRectTracker::hitBottomLeft:
        final.left += dx, final.bottom += dy;
        break;
    case CRectTracker::hitTop:
        final.top += dy;
        break;
    case CRectTracker::hitRight:
        final.right += dx;
        break;
    case CRectTracker::hitBottom:
        final.bottom += dy;
        break;
    case CRectTracker::hitLeft:
        final.left += dx;
        break;
    default:
        break;
    }
    return final;
}

int CSelectController::ResizeBox(CZTElement *element, QPoint point, bool withSelection)
{
    auto *box = dynamic_cast<CZTContentBox *>(element);
    STrackRun run;
    if (!box || !box->AsBox() || IsReadOnly() || !trackStart(*this, run, point))
        return 1;
    CSelectionInfo info(GetSelection());
    if (!box->GetSelInfo(info))
        return 1;
    XPtr<CZTController> self(this);
    CShapeTracker tracker(run.owner.get());
    tracker.SetLogicalRect(info.m_rect);
    const std::vector<STrackFollower> followers =
        withSelection ? trackAddFollowers(GetSelection(), box, tracker)
                      : std::vector<STrackFollower>{};
    const int tracked = trackRun(*this, run, tracker, true);
    if (tracked != 0)
        return tracked;
    // The tracker may have been replaced while its loop ran: nothing of the box is kept but
    // its model object.
    const CDSize size = trackBoxSize(box, trackNormalised(trackFinal(run, tracker)));
    CZTTransaction step(run.model, handleEditString(he::kResizeBoxStep), this);
    if (!run.model->SetBoxSize(box->AsBox(), size)) {
        step.Cancel();
        return 2;
    }
    trackResizeFollowers(*this, run, followers, tracker);
    return step.End() == 0 ? 0 : 2;
}

int CSelectController::ResizeFloatingBox(CZTFreeObjBox *object, QPoint point, bool withSelection)
{
    STrackRun run;
    if (!object || !object->GetXDrawing() || IsReadOnly() || !trackStart(*this, run, point))
        return 1;
    CSelectionInfo info(GetSelection());
    if (!object->GetSelInfo(info))
        return 1;
    XPtr<CZTController> self(this);
    CShapeTracker tracker(run.owner.get());
    tracker.SetLogicalRect(info.m_rect);
    tracker.m_sizeMin = {kMinTrackPixels, kMinTrackPixels};
    tracker.SetAspectRatio(trackKeepsRatio(object));
    const CDRect placed = trackDrawingRect(object, run.chart);
    const std::vector<STrackFollower> followers =
        withSelection ? trackAddFollowers(GetSelection(), object, tracker)
                      : std::vector<STrackFollower>{};
    const int tracked = trackRun(*this, run, tracker, true);
    if (tracked != 0)
        return tracked;
    const CDRect final = trackNormalised(trackFinal(run, tracker));
    const CDRect target = trackFollow(placed, trackNormalised(info.m_rect), final);
    const double grid = IsSnapToGrid() ? run.view->GetGridNode() : -1;
    run.view->SetNeedRestoreCurrentPosition(false);
    CZTTransaction step(run.model, handleEditString(he::kResizeObjectStep), this);
    const bool placedNow = run.model->PlaceObject(object, target, grid, this);
    if (placedNow && withSelection)
        trackResizeFollowers(*this, run, followers, tracker);
    if (!placedNow)
        step.Cancel();
    const bool done = placedNow && step.End() == 0;
    if (GetView() == run.view)
        run.view->SetNeedRestoreCurrentPosition(true);
    return done ? 0 : 2;
}

int CSelectController::ResizeFreeLine(CZTFreeObjLine *line, QPoint point)
{
    STrackRun run;
    if (!line || !line->GetXDrawing() || IsReadOnly() || !trackStart(*this, run, point))
        return 1;
    const CDPoint start = line->GetStartPoint();
    const CDPoint end = line->GetEndPoint();
    const bool horizontal = line->IsHorizontal();
    const bool vertical = line->IsVertical();
    XPtr<CZTController> self(this);
    std::unique_ptr<CZTTracker> tracker;
    if (horizontal)
        tracker = std::make_unique<CHorLineTracker>(run.owner.get(), start.y);
    else if (vertical)
        tracker = std::make_unique<CVertLineTracker>(run.owner.get(), start.x);
    else
        tracker = std::make_unique<CLineTracker>(run.owner.get());
    tracker->SetLogicalRect({start.x, start.y, end.x, end.y});
    const int tracked = trackRun(*this, run, *tracker, true);
    if (tracked != 0)
        return tracked;
    // The line keeps its direction: the rectangle runs from its start to its end.
    const CDRect moved = tracker->GetFinalLogicalRect();
    const int kind = LineKind(moved, horizontal, vertical);
    const double grid = IsSnapToGrid() ? run.view->GetGridNode() : -1;
    run.view->SetNeedRestoreCurrentPosition(false);
    const bool done = run.model->SetObjectPlacement(line, moved, kind, grid, this);
    if (GetView() == run.view)
        run.view->SetNeedRestoreCurrentPosition(true);
    return done ? 0 : 2;
}

int CSelectController::ResizeComment(CZTComment *comment, QPoint point)
{
    STrackRun run;
    CDrawing *drawing = comment ? comment->GetXDrawing() : nullptr;
    if (!drawing || IsReadOnly() || !trackStart(*this, run, point))
        return 1;
    CSelectionInfo info(GetSelection());
    if (!comment->GetSelInfo(info))
        return 1;
    XPtr<CZTController> self(this);
    CShapeTracker tracker(run.owner.get());
    tracker.SetLogicalRect(info.m_rect);
    tracker.m_sizeMin = {kMinTrackPixels, kMinTrackPixels};
    const int tracked = trackRun(*this, run, tracker, false);
    if (tracked != 0)
        return tracked;
    // The balloon keeps its top-left corner; its stored rectangle grows or shrinks by what
    // the tracked one did.
    const CDRect from = trackNormalised(info.m_rect);
    const CDRect final = trackNormalised(trackFinal(run, tracker));
    const CDRect stored = trackNormalised(drawing->Rect());
    const double width = std::max(0.0, stored.Width() + final.Width() - from.Width());
    const double height = std::max(0.0, stored.Height() + final.Height() - from.Height());
    XPropAuto<CDrawingStyleProp> place(CDrawingStyle::mTop | CDrawingStyle::mLeft |
                                       CDrawingStyle::mRight | CDrawingStyle::mBottom);
    place.m_rect = {stored.left, stored.top, stored.left + width, stored.top + height};
    CZTTransaction step(run.model, handleEditString(he::kResizeObjectStep), this);
    if (!run.model->ApplyObject(static_cast<XDataUnknown *>(drawing), &place, 6, this)) {
        step.Cancel();
        return 2;
    }
    return step.End() == 0 ? 0 : 2;
}

} // namespace kvx
