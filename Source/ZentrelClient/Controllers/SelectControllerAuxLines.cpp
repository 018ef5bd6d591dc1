// The select tool's handle edit of an auxiliary line: an end of a selected line dragged onto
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
#include "TessarinEdit/Trackers/AuxLineTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Controllers/EdgeController.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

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

} // namespace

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
