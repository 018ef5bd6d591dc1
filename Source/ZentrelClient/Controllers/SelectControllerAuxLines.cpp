// The select tool's handle edits of an auxiliary line. A middle segment of a selected line
// dragged across (between the two segments beside it) moves that segment: the line keeps the
// route it shows with that segment moved, its ends held on the sides they use now, in one step
// "Resize auxiliary line"; a drag that ends where it began changes nothing.
// An end of a selected line dragged onto
// another box re-attaches it there, at the side of that box nearest the release, in one step
// "Resize auxiliary line". A release over no box, over a hidden or an intermediate box, over
// the box at the line's other end, or back where the end was changes nothing. While the end
// is dragged, the edges of the box under the pointer light up (the cross cursor elsewhere).

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Trackers/AuxLineTracker.h"
#include "TessarinEdit/Trackers/AuxTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Controllers/EdgeController.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <cmath>

namespace kvx {
namespace {

/// The cursor over a box an end may attach to.
constexpr unsigned kAttachCursor = 707;

/// The tracker's owner that lights the edges of the box under the dragged end.
class CAuxEndOwner final : public CViewTrackerOwner
{
public:
    CAuxEndOwner(CZentrelViewBase *view, CSelectController &tool)
        : CViewTrackerOwner(view)
        , m_tool(tool)
    {}
    ~CAuxEndOwner() override { m_edges.ClearEdge(GetView()); }
    CAuxEndOwner(const CAuxEndOwner &) = delete;
    CAuxEndOwner &operator=(const CAuxEndOwner &) = delete;

    void ShowTrackInfo(const zt::platform::Rect *rect, CZTTracker *) override
    {
        if (!rect)
            return;
        CHitTestInfo hit;
        auto *box =
            m_tool.HitTest({rect->right, rect->bottom}, hit)
                ? dynamic_cast<CZTGroupBox *>(CSelectControllerBoxes::BoxOf(hit.GetHitElement()))
                : nullptr;
        if (box && box->AsBox() && !CSelectControllerBoxes::IsIntermediate(box)) {
            m_edges.HighlightEdge(box, GetView());
            m_tool.SetCursorResource(kAttachCursor);
            return;
        }
        m_edges.ClearEdge(GetView());
        m_tool.SetSystemCursor(Qt::CrossCursor);
    }

private:
    CSelectController &m_tool;
    CEdgeController m_edges;
};

/// The number of routed points a line's own route (three distances) describes.
constexpr std::size_t kRoutePoints = 6;
/// How far (chart units) a moved segment may land from where the drag put it.
constexpr double kAcrossSlack = 1e-6;

} // namespace

int CSelectController::EditAuxLineSegment(CZTElement *element, CElHitTestInfo *hit, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    auto *line = dynamic_cast<CZTAuxLine *>(element);
    auto *record = dynamic_cast<CAuxLineHitTestInfo *>(hit);
    // With Shift or Ctrl the press is a selection click.
    if (!view || !model || !line || !record || IsReadOnly() ||
        (m_pressModifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
        return 1;
    const int index = record->m_pointIndex;
    double low = 0, high = 0;
    bool horizontal = false;
    CDPoint first, second;
    const std::vector<CDPoint> points = line->GetPoints();
    // Only the three middle segments of a routed line move; its stubs stay at the boxes.
    if (points.size() != kRoutePoints || index < 1 || index > 3 ||
        !line->GetDragInfo(index, low, high, horizontal, first, second))
        return 1;
    XPtr<XObj> lineObject(line->GetXObj());
    CDataUnknown *data = lineObject ? lineObject->AsDataUnknown() : nullptr;
    const int startEdge = line->GetStartBoxEdge(1), endEdge = line->GetEndBoxEdge(0);
    const int direction = line->GetSrchDirection();
    if (!data)
        return 1;
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    owner.SetSnapToGrid(false);
    CAuxTracker tracker(&owner, low, high, horizontal, first, second);
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()});
    if (GetView() != view || !changed || tracker.IsEscapePressed())
        return 2;
    const int pixels = tracker.GetOffset();
    if (pixels == 0)
        return 2;
    CDSize moved(pixels, 0);
    view->DPtoABS(moved);
    // The line's own route starts and ends at the places its stored ends name on the two
    // boxes; the route as three distances from there: the first stub, the middle leg across,
    // the second stub (the legs between stay where the line shows them).
    CZTBox *startBox = line->GetStartZTBox(1);
    CZTBox *endBox = line->GetEndZTBox(0);
    const double probe[3] = {1, 0, 0};
    XVariant probing;
    probing.SetNumbers(3, probe);
    Utils::Path::lst_auxpoints ends{};
    if (!CZTAuxLine::BuildByOffset(startBox, char(startEdge), endBox, char(endEdge), &ends,
                                   &probing))
        return 2;
    std::vector<CDPoint> at = points;
    at.front() = ends.front();
    at.back() = ends.back();
    const auto along = [&](std::size_t from, std::size_t to) {
        const bool vertical = points[from].x == points[to].x;
        return vertical ? at[to].y - at[from].y : at[to].x - at[from].x;
    };
    double d[3] = {along(0, 1), (direction & 0x2000) ? at[1].x - at[2].x : at[1].y - at[2].y,
                   along(5, 4)};
    switch (index) {
    case 1: d[0] += moved.cx; break;
    case 2: d[1] -= moved.cx; break;
    default: d[2] += moved.cx; break;
    }
    // The route the three distances give must show the segment moved: a segment in line
    // with the stub before or after it cannot be moved across on its own.
    XVariant displacement;
    displacement.SetNumbers(3, d);
    Utils::Path::lst_auxpoints path{};
    const auto across = [horizontal](const CDPoint &at) { return horizontal ? at.y : at.x; };
    if (!CZTAuxLine::BuildByOffset(startBox, char(startEdge), endBox, char(endEdge), &path,
                                   &displacement) ||
        path.size() != kRoutePoints ||
        std::abs(across(path[std::size_t(index)]) - across(first) - moved.cx) > kAcrossSlack ||
        std::abs(across(path[std::size_t(index) + 1]) - across(second) - moved.cx) > kAcrossSlack)
        return 2;
    XPropAuto<CAuxLineStyleProp> stored(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mSecondEnd);
    if (!data->GetProp(&stored, true))
        return 2;
    const int endBits = CAuxLineStyle::endSideMask | CAuxLineStyle::endAttachMask;
    XPropAuto<CAuxLineStyleProp> route(CAuxLineStyle::mDisplacement | CAuxLineStyle::mLineMode |
                                       CAuxLineStyle::mFirstEnd | CAuxLineStyle::mSecondEnd);
    // The ends stay on the sides and places the line uses now.
    route.m_firstEnd = std::uint8_t((stored.m_firstEnd & ~endBits) | (startEdge & endBits));
    route.m_secondEnd = std::uint8_t((stored.m_secondEnd & ~endBits) | (endEdge & endBits));
    route.m_displacement = displacement;
    route.m_lineMode = nmAux::pathCustom;
    CZTTransaction step(model, handleEditString(nmHandleEditText::kResizeAuxLineStep), this);
    if (!model->ApplyObject(lineObject.Get(), &route, 3, this)) {
        step.Cancel();
        return 2;
    }
    return step.End() == 0 ? 0 : 2;
}

int CSelectController::EditAuxLineEnd(CZTElement *line, int code, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    if (!view || !model || !line || IsReadOnly() ||
        (code != int(htAuxLineStart) && code != int(htAuxLineEnd)))
        return 1;
    const bool first = code == int(htAuxLineStart);
    int movingEdge = 0, fixedEdge = 0;
    auto *moving =
        dynamic_cast<CZTGroupBox *>(CSelectControllerBoxes::AuxLineEnd(line, first, &movingEdge));
    auto *fixed =
        dynamic_cast<CZTGroupBox *>(CSelectControllerBoxes::AuxLineEnd(line, !first, &fixedEdge));
    XPtr<XObj> lineObject(line->GetXObj());
    if (!moving || !fixed || !fixed->AsBox() || !lineObject ||
        CSelectControllerBoxes::IsIntermediate(moving))
        return 1;
    XPtr<CZTController> self(this);
    CAuxEndOwner owner(view, *this);
    owner.SetSnapToGrid(false);
    // The route is shown from the end that stays.
    CAuxLineTracker tracker(&owner, fixed->AsBox(), char(fixedEdge));
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()}, true);
    if (GetView() != view || !changed || tracker.IsEscapePressed())
        return 2;
    const zt::platform::Rect final = tracker.GetFinalRect();
    auto *target =
        dynamic_cast<CZTGroupBox *>(CSelectControllerBoxes::ElementOf(tracker.TargetAt(final)));
    if (!target || !target->AsBox() || !target->GetXPosition() ||
        CSelectControllerBoxes::IsIntermediate(target))
        return 2;
    CDPoint release(final.right, final.bottom);
    view->DPtoABS(release);
    const int edge = static_cast<unsigned char>(CZTBoxEdges(*target->AsBox()).GetEdge(release)) &
                     CAuxLineStyle::endSideMask;
    if (edge == 0 || (target == moving && edge == (movingEdge & CAuxLineStyle::endSideMask)))
        return 2;
    CDataUnknown *data = lineObject->AsDataUnknown();
    const std::int32_t endMember = first ? CAuxLineStyle::mFirstEnd : CAuxLineStyle::mSecondEnd;
    const std::int32_t positionMember =
        first ? CAuxLineStyle::mFirstPosition : CAuxLineStyle::mSecondPosition;
    XPropAuto<CAuxLineStyleProp> stored(endMember);
    if (!data || !data->GetProp(&stored, true))
        return 2;
    // The end's further attachment setting stays; its side and box are the new ones.
    const std::uint8_t old = first ? stored.m_firstEnd : stored.m_secondEnd;
    XPropAuto<CAuxLineStyleProp> attached(endMember | positionMember);
    const auto end = std::uint8_t((old & ~CAuxLineStyle::endSideMask) | edge);
    // An end names the box's record, as a new line's ends do.
    CPosition *own = CPosition::Of(static_cast<XObj *>(target->GetXPosition()));
    CRecord *record = own ? own->Record() : nullptr;
    if (!record)
        return 2;
    XPtr<XObj> position(static_cast<XChAuxBox *>(record));
    if (first) {
        attached.m_firstEnd = end;
        attached.m_firstPosition = position;
    } else {
        attached.m_secondEnd = end;
        attached.m_secondPosition = position;
    }
    CZTTransaction step(model, handleEditString(nmHandleEditText::kResizeAuxLineStep), this);
    if (!model->ApplyObject(lineObject.Get(), &attached, 3, this)) {
        step.Cancel();
        return 2;
    }
    return step.End() == 0 ? 0 : 2;
}

} // namespace kvx
