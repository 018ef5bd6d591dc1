// The select tool's hover: the cursor over what lies under the mouse and the status-bar text
// of the field there. A selected element shows the cursor of its part (the resize cursors on
// its handles), any other element the move cursor; a read-only chart shows neither and no
// status text. A hyperlinked field shows the link cursor when its box is not selected, or with
// Ctrl held; a floating object's link only with Ctrl. A middle segment of a selected
// auxiliary line and the inner edge of a side part of the header or footer show the resize
// cursor across them.

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include <QtGui/QGuiApplication>

namespace kvx {
namespace {

/// The link cursor's resource.
constexpr unsigned kLinkCursor = 276;
/// The cursor over a connector or an auxiliary line that is not selected.
constexpr unsigned kLineCursor = 1041;
/// The status-bar pane of the field texts.
constexpr unsigned kStatusPane = 0;

/// The hot spots of a box that show their own cursor: the expand and collapse symbols, the
/// sub-chart arrows, the dotted-report and hyperlink marks.
bool hoverHotSpot(int code)
{
    return (code >= 17 && code <= 20) || code == 24 || code == 25;
}

} // namespace

bool CSelectController::UpdateCursor(QPoint point)
{
    // A move with a button held (the middle button's pan) is the view's.
    if (!GetView() || !GetChart() || QGuiApplication::mouseButtons() != Qt::NoButton ||
        !IsPointOverChart(point, true))
        return false;
    return UpdateHoverCursor(point, QGuiApplication::keyboardModifiers());
}

bool CSelectController::UpdateHoverCursor(QPoint point, Qt::KeyboardModifiers modifiers)
{
    CZentrelViewBase *view = GetView();
    auto clearStatus = [this] {
        if (m_statusShown || m_pLastStatusField) {
            SetStatusText(kStatusPane, QString());
            m_statusShown = false;
            m_pLastStatusField = nullptr;
        }
    };
    CHitTestInfo hit;
    if (!view || !HitTest(point, hit) || !hit.GetHitElement()) {
        clearStatus();
        return false;
    }
    CZTElement *element = hit.GetHitElement();
    CElHitTestInfo *record = hit.GetElHitTestInfo();
    const int code = record ? int(record->GetType()) : 0;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool readOnly = IsReadOnly();
    CZTField *field = nullptr;
    switch (element->GetType()) {
    case zteBox: {
        if (IsMasterPageMode())
            return false;
        if (hoverHotSpot(code) && SetHitCursor(code))
            return true;
        CZTElement *box = CSelectControllerBoxes::BoxOf(element);
        if (!box || !CSelectControllerBoxes::IsSelectable(box))
            return false;
        element = box;
        auto *boxHit = dynamic_cast<CBoxHitTestInfo *>(record);
        CZTLabel *label = boxHit ? boxHit->m_element : nullptr;
        field = label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
        if (field && boxHit->IsLink() && field->IsLinkField()) {
            QString link;
            GetFieldLink(field->GetXField(), link);
            if (!link.isEmpty() && (!view->IsSelected(box) || ctrl)) {
                SetCursorResource(kLinkCursor);
                return true;
            }
        }
        break;
    }
    case zteFreeObject:
    case zteLineLabel:
        if (ctrl || hit.IsRunLinkOnly()) {
            QString address;
            if (CZTViewLinks::GetElementLink(element, address, nullptr) && !address.isEmpty() &&
                ctrl) {
                SetCursorResource(kLinkCursor);
                return true;
            }
        }
        if (hit.IsRunLinkOnly())
            return false;
        break;
    case zteConnectorSegment:
    case zteAuxLine:
        if (IsMasterPageMode())
            return false;
        if (!view->IsSelected(element)) {
            SetCursorResource(kLineCursor);
            return true;
        }
        if (readOnly)
            return false;
        // A middle segment of a selected auxiliary line moves across.
        if (auto *line = dynamic_cast<CZTAuxLine *>(element); line && code == int(htAuxLine)) {
            auto *part = dynamic_cast<CAuxLineHitTestInfo *>(record);
            const std::vector<CDPoint> &points = line->GetPoints();
            const int index = part ? part->m_pointIndex : -1;
            const auto level = [&points](std::size_t from) {
                return points[from].y == points[from + 1].y;
            };
            // A leg in line with the stub beside it does not move on its own.
            if (points.size() == 6 && index >= 1 && index <= 3 &&
                !(index == 1 && level(0) == level(1)) && !(index == 3 && level(4) == level(3))) {
                SetSystemCursor(level(std::size_t(index)) ? Qt::SizeVerCursor
                                                          : Qt::SizeHorCursor);
                return true;
            }
        }
        // A connector segment shows a resize cursor only where a drag moves it: across it
        // for the segment itself, along it for an end that moves.
        if (auto *segment = element->GetType() == zteConnectorSegment
                                ? static_cast<CZTConnectorSegment *>(element)
                                : nullptr) {
            bool alongEnd = false;
            if (SegmentMovesAt(segment, code, point, &alongEnd)) {
                const bool vertical = segment->IsHorizontal() != alongEnd;
                SetSystemCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
                return true;
            }
            SetCursorResource(kLineCursor);
            return true;
        }
        if (SetHitCursor(code))
            return true;
        SetCursorResource(kLineCursor);
        return true;
    case zteMargins:
        return IsMasterPageMode() && SetHitCursor(code);
    case zteHeader:
        if (!readOnly && HeaderEdgeAt(point, nullptr) != 0) {
            SetSystemCursor(Qt::SizeHorCursor);
            return true;
        }
        return !readOnly && SetHitCursor(code);
    case zteTitle:
        return !readOnly && SetHitCursor(code);
    default:
        break;
    }
    // The common rule: the field's status text, then the cursor of the part.
    if (readOnly) {
        clearStatus();
        return false;
    }
    if (field != m_pLastStatusField) {
        m_pLastStatusField = field;
        const QString text = field ? field->GetStatusBarString() : QString();
        SetStatusText(kStatusPane, text);
        m_statusShown = !text.isEmpty();
    }
    if (view->IsSelected(element) && SetSelectionHitCursor(element, record, code, modifiers, point))
        return true;
    SetSystemCursor(Qt::SizeAllCursor);
    return true;
}

unsigned CSelectController::MenuOfKind(std::uint64_t kind)
{
    switch (kind) {
    case CZTSelection::amComment:
        return kCommentMenuId;
    case CZTSelection::amLineLabel:
        return kLineLabelMenuId;
    case CZTSelection::amBox:
        return kBoxMenuId;
    case CZTSelection::amFreeText:
    case CZTSelection::amText:
        return kFreeTextMenuId;
    case CZTSelection::amPicture:
        return kFreePictureMenuId;
    case CZTSelection::amLegend:
        return kLegendMenuId;
    default:
        return 0;
    }
}

bool CSelectController::ShowsContextMenuAt(QPoint point)
{
    // The selection's kinds choose the menu only for one element selected and under the
    // pointer (not a hit on a link alone); a comment alone has its own menu.
    m_menuId = 0;
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    CHitTestInfo hit;
    if (!view || !selection || selection->GetCount() != 1 || !HitTest(point, hit) ||
        !hit.GetHitElement() || hit.IsRunLinkOnly())
        return true;
    m_menuId = MenuOfKind(selection->AnalizeSelectionObjects(0));
    return true;
}

} // namespace kvx
