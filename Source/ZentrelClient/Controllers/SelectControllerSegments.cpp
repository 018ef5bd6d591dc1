// The select tool's connector segment moves: a selected segment of a reporting line dragged
// by its middle (the segment across) or by an end (that end along the segment). The mover the
// chart gives the segment, or its end, stores the move; the step is "Resize connector". A
// segment no mover moves, a cancelled drag or one that ends where it began makes no step.

#include "Corvalin/Styles/PropT.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Connectors/ZTSegmentMover.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "TessarinEdit/Trackers/HorSegmentTracker.h"
#include "TessarinEdit/Trackers/VertSegmentTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <cmath>
#include <memory>

namespace kvx {
namespace {

using EWhich = CZTSegmentMover::EWhich;

std::unique_ptr<CSegmentTracker> segmentTracker(ITrackerOwner *owner,
                                                const CZTConnectorSegment &segment)
{
    const CDRect rect(segment.GetStart().x, segment.GetStart().y, segment.GetEnd().x,
                      segment.GetEnd().y);
    if (segment.IsHorizontal())
        return std::make_unique<CHorSegmentTracker>(owner, rect);
    return std::make_unique<CVertSegmentTracker>(owner, rect);
}

/// Whether the press at `point` (view pixels) lies nearer the segment's start than its end,
/// along the segment's axis.
bool nearerStart(CZentrelViewBase &view, const CZTConnectorSegment &segment, QPoint point)
{
    CDPoint at(point.x(), point.y());
    view.DPtoABS(at);
    const CDPoint start = segment.GetStart(), end = segment.GetEnd();
    return segment.IsHorizontal() ? std::abs(at.x - start.x) < std::abs(at.x - end.x)
                                  : std::abs(at.y - start.y) < std::abs(at.y - end.y);
}

} // namespace

bool CSelectController::SegmentMovesAt(CZTElement *element, int code, QPoint point,
                                       bool *alongEnd)
{
    if (alongEnd)
        *alongEnd = false;
    CZentrelViewBase *view = GetView();
    auto *segment = element && element->GetType() == zteConnectorSegment
                        ? static_cast<CZTConnectorSegment *>(element)
                        : nullptr;
    if (!view || !segment || IsReadOnly() || code < 0 || code > 8)
        return false;
    if (code != 0 &&
        CZTSegmentMover::Of(segment, nearerStart(*view, *segment, point) ? EWhich::Start
                                                                        : EWhich::End)
            .MayMove()) {
        if (alongEnd)
            *alongEnd = true;
        return true;
    }
    return CZTSegmentMover::Of(segment, EWhich::Segment).MayMove();
}

int CSelectController::MoveConnectorSegment(CZTElement *element, CElHitTestInfo *hit,
                                            QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    auto *segment = element && element->GetType() == zteConnectorSegment
                        ? static_cast<CZTConnectorSegment *>(element)
                        : nullptr;
    if (!view || !model || !segment || !hit || IsReadOnly())
        return 1;
    const int code = int(hit->GetType());
    const bool horizontal = segment->IsHorizontal();
    const CDPoint start = segment->GetStart(), end = segment->GetEnd();
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    owner.SetSnapToGrid(false);
    CZTSegmentMover mover;
    double offset = 0;
    bool tracked = false;
    if (code >= 1 && code <= 8) {
        // The end nearer the press, along the segment's axis.
        const bool nearStart = nearerStart(*view, *segment, point);
        mover = CZTSegmentMover::Of(segment, nearStart ? EWhich::Start : EWhich::End);
        if (mover.MayMove()) {
            std::unique_ptr<CSegmentTracker> tracker = segmentTracker(&owner, *segment);
            zt::platform::Point press{point.x(), point.y()};
            if (!tracker->AdjustPointToHandle(press))
                return 1;
            const bool changed = tracker->Track(press);
            if (GetView() != view || !changed || tracker->IsEscapePressed())
                return 2;
            const CDRect final = tracker->GetFinalLogicalRect();
            // Each end follows the side of the tracked rectangle it lies on: the one nearer
            // the origin along the axis takes the low side (left or top), the other the high
            // side, whichever way the segment runs.
            const double low = horizontal ? std::min(final.left, final.right)
                                          : std::min(final.top, final.bottom);
            const double high = horizontal ? std::max(final.left, final.right)
                                           : std::max(final.top, final.bottom);
            const double from = horizontal ? (nearStart ? start.x : end.x)
                                           : (nearStart ? start.y : end.y);
            const double other = horizontal ? (nearStart ? end.x : start.x)
                                            : (nearStart ? end.y : start.y);
            // The end follows the pointer from where it was pressed, not from where the press
            // was moved onto the tracker's handle.
            const CDSize shift = tracker->ToLogicalSize(
                {int32_t(press.x - point.x()), int32_t(press.y - point.y())});
            offset = (from <= other ? low : high) - from + (horizontal ? shift.cx : shift.cy);
            tracked = true;
        }
    }
    if (!tracked) {
        mover = CZTSegmentMover::Of(segment, EWhich::Segment);
        if (!mover.MayMove())
            return 1;
        std::unique_ptr<CSegmentTracker> tracker = segmentTracker(&owner, *segment);
        const bool changed = tracker->TrackMove({point.x(), point.y()});
        if (GetView() != view || !changed || tracker->IsEscapePressed())
            return 2;
        offset = tracker->GetLength();
    }
    XPropAuto<CSpacingStyleProp> spacing(0);
    if (!mover.SpacingFor(offset, spacing) || !mover.Position())
        return 2;
    // The chart stays where it is on the screen: the segment lands where it was dropped.
    view->SetNeedRestoreCurrentPosition(false);
    CZTTransaction step(model, handleEditString(nmHandleEditText::kResizeConnectorStep), this);
    const bool applied =
        model->ApplyObject(static_cast<XObj *>(mover.Position()), &spacing, 6, this);
    if (!applied)
        step.Cancel();
    const bool done = applied && step.End() == 0;
    if (GetView() == view)
        view->SetNeedRestoreCurrentPosition(true);
    return done ? 0 : 2;
}

} // namespace kvx
