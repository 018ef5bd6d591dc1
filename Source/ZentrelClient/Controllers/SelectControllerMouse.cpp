// The select tool's mouse: the press, its release or drag, the rubber band, the links of
// fields and floating objects, the double click's group selection and the right click.

#include "Panovex/Tree/TreeFrame.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/LegendHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Tessarin/HitTest/ChartHitTest.h"
#include "Tessarin/Services/FieldLink.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/Trackers/ZTSelectTracker.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {
namespace {

bool selectModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

unsigned selectViewFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= CZTView::mkShift;
    if (modifiers & Qt::ControlModifier)
        flags |= CZTView::mkControl;
    return flags;
}

/// Whether a click into the field edits it: a field of a text type not computed by a formula.
bool selectFieldClickEdits(CZTField *field)
{
    const int type = field->GetFieldType();
    return type != CZTField::ftNone && type != CZTField::ftPicture && !field->IsFormula();
}

/// The parts of a box whose click is the view's own: the collapse and expand symbols, the
/// sub-chart arrows and the rows of a dotted report.
bool selectViewsOwnPart(int code)
{
    return code == htExpand || code == htCollapse || code == htDownDrill || code == htUpDrill ||
           code == htDotReport;
}

/// The codes whose press on a selected element may become a second click into it.
bool selectSecondClickCode(int code)
{
    return code == htPicture || code == htLegendItem || code == htRecord || code == htCommentMark;
}

} // namespace

bool CSelectController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    ForgetPress();
    m_dragStarted = false;
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || !IsPointOverChart(point, true))
        return true;
    CHitTestInfo hit;
    m_ptPress = point;
    m_pressModifiers = modifiers;
    if (!HitTest(point, hit) || !hit.GetHitElement()) {
        m_press = EPress::Band;
        return true;
    }
    // The tree panel follows the selection the click makes once, after the click.
    XChartApp *app = view->getXChartApp();
    CTreeFrame *tree = app ? app->Services().Find<CTreeFrame>() : nullptr;
    if (tree)
        tree->LockSelchange(true);
    // The inner edge of a side part of the header or footer is taken before the part hit.
    CZTElement *part = nullptr;
    const int edge = hit.GetHitElement()->GetType() == zteHeader ? HeaderEdgeAt(point, &part) : 0;
    if (edge != 0 && !IsReadOnly())
        TrackHeader(part, edge, point, true);
    else
        PressElement(hit.GetHitElement(), hit, modifiers, point);
    if (tree)
        QTimer::singleShot(0, tree, [tree] { tree->OnUpdateSelection(); });
    return true;
}

void CSelectController::PressElement(CZTElement *element, CHitTestInfo &hit,
                                     Qt::KeyboardModifiers modifiers, QPoint point)
{
    CElHitTestInfo *record = hit.GetElHitTestInfo();
    int code = record ? int(record->GetType()) : 0;
    switch (element->GetType()) {
    case zteBox: {
        // A record box of a multi-record box is a hit on the multi-record box naming the row.
        CZTElement *row = nullptr;
        CZTElement *box = CSelectControllerBoxes::BoxOf(element, &row);
        if (!box)
            return;
        if (row)
            code = htRecord;
        else
            row = CSelectControllerBoxes::RecordOfHit(record);
        // The row named, the head box's own among them (its row of the box's own record).
        if (row && !CSelectControllerBoxes::IsIntermediate(row))
            m_pressPart = row->GetXObj();
        if (PressBox(box, hit, code, modifiers, point))
            PressCommon(box, hit, code, modifiers, point);
        return;
    }
    case zteFreeObject:
    case zteLineLabel: {
        QString address;
        if ((modifiers & Qt::ControlModifier) &&
            CZTViewLinks::GetElementLink(element, address, nullptr) && !address.isEmpty()) {
            OpenLink(address);
            return;
        }
        if (hit.IsRunLinkOnly())
            return;
        if (auto *legend = dynamic_cast<CLegendHitTestInfo *>(record); legend && legend->GetItem())
            m_pressPart = legend->GetItem()->GetXObj();
        PressCommon(element, hit, code, modifiers, point);
        return;
    }
    case zteTitle:
        TrackTitle(element, code, point);
        return;
    case zteHeader:
        TrackHeader(element, code, point, false);
        return;
    case zteMargins:
        if (IsMasterPageMode())
            TrackPageMargin(code, point);
        return;
    default:
        PressCommon(element, hit, code, modifiers, point);
        return;
    }
}

bool CSelectController::PressBox(CZTElement *box, CHitTestInfo &hit, int &code,
                                 Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || IsMasterPageMode())
        return false;
    // The box's buttons are the tools' defaults: folding its branch, opening its sub-chart.
    if ((code == htExpand || code == htCollapse) && OnExpandCollapseButton(point))
        return false;
    if ((code == htDownDrill || code == htUpDrill) && OnSubChartButton(point))
        return false;
    if (selectViewsOwnPart(code)) {
        view->DoLButtonDown(selectViewFlags(modifiers), {point.x(), point.y()});
        return false;
    }
    if (!CSelectControllerBoxes::IsSelectable(box))
        return false;
    auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    CZTLabel *label = record ? record->m_element : nullptr;
    auto *field = label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
    m_pressOnField = field != nullptr;
    m_pressPicture = field && field->GetFieldType() == CZTField::ftPicture;
    if (!field || !record->IsLink() || !field->IsLinkField())
        return true;
    QString link;
    GetFieldLink(field->GetXField(), link);
    const bool selected = view->IsSelected(box);
    const bool editable = selectFieldClickEdits(field);
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    enum class EAction { None, Open, Edit } action = EAction::None;
    if (!selected) {
        action = link.isEmpty() ? EAction::None : EAction::Open;
    } else if (editable) {
        if (shift)
            action = EAction::Edit;
        else if (ctrl && !link.isEmpty())
            action = EAction::Open;
    } else if (!link.isEmpty()) {
        if (ctrl)
            action = EAction::Open;
        else if (shift)
            action = EAction::Edit;
    }
    switch (action) {
    case EAction::Open:
        OpenLink(link);
        return false;
    case EAction::Edit: {
        // Hyperlink Properties over the field, once the press has ended (the dialog takes the
        // mouse).
        XPtr<CZTController> self(this);
        XPtr<XChField> edited(field->GetXField());
        const bool textFixed = (field->GetXField()->GetSchema() & CZTField::smartFieldBit) != 0;
        QTimer::singleShot(0, view, [self, edited, textFixed, view] {
            CFieldHyperlink::Edit(*self, edited.Get(), textFixed, view);
        });
        return false;
    }
    case EAction::None:
        break;
    }
    if (selected && editable)
        code = htPicture; // a click into the field
    return true;
}

void CSelectController::PressCommon(CZTElement *element, CHitTestInfo &hit, int code,
                                    Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    const bool modifier = selectModifier(modifiers);
    m_wasSelected = view->IsSelected(element);
    if (m_wasSelected) {
        XPtr<CZTController> self(this);
        const int tracked =
            CanTrackHandles() ? TrackHit(element, hit.GetElHitTestInfo(), point) : 1;
        // An edit made, or a handle drag cancelled: the click ends there.
        if (tracked != 1 || GetView() != view)
            return;
        // A click into the text of a selected element does not start editing here: the text
        // editor starts from a typed character, Enter or Edit Text.
        if (tracked == 1 && selectSecondClickCode(code))
            m_bPendingClick = true;
    } else {
        view->SetActiveElement(element, !modifier, true, true, true);
    }
    m_press = EPress::Element;
    m_pressCode = code;
    m_pressObject = element->GetXObj();
    if (!m_pressObject)
        ForgetPress();
}

bool CSelectController::OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (m_press == EPress::None ||
        (point - m_ptPress).manhattanLength() < QApplication::startDragDistance())
        return CSelController::OnMouseMove(modifiers, point);
    if (m_press == EPress::Band) {
        TrackBand(point);
        return true;
    }
    // The drag of the pressed element starts here; the click ends without its release's
    // selection change.
    CZTElement *element = Find(m_pressObject.Get());
    const Qt::KeyboardModifiers held = m_pressModifiers;
    ForgetPress();
    m_dragStarted = true;
    if (!element)
        return true;
    XPtr<CZTController> self(this);
    if (element->GetType() == zteBox) {
        if (held & Qt::ShiftModifier)
            DragBoxOffset(element);
        else
            DragBoxes(element);
    } else if (element->GetType() == zteFreeObject) {
        DragFloating(element);
    }
    return true;
}

bool CSelectController::OnLButtonUp(Qt::KeyboardModifiers, QPoint)
{
    const EPress press = m_press;
    if (press == EPress::Band) {
        // A press and a release on empty chart space: a band around nothing.
        const bool modifier = selectModifier(m_pressModifiers);
        ForgetPress();
        if (!modifier)
            ClearSelection(true);
        return true;
    }
    if (press == EPress::Element)
        ReleaseElement();
    ForgetPress();
    return press != EPress::None;
}

void CSelectController::ReleaseElement()
{
    CZentrelViewBase *view = GetView();
    CZTElement *element = Find(m_pressObject.Get());
    if (!view || !element)
        return;
    const bool modifier = selectModifier(m_pressModifiers);
    if (m_wasSelected && (modifier || !m_bPendingClick)) {
        if (!modifier)
            view->SetActiveElement(element, true, true, true, true);
        else if (view->IsSelected(element))
            view->UnselectElement(element, true);
        else
            view->SetActiveElement(element, false, true, true, true);
    }
    if (!m_bPendingClick)
        return;
    m_bPendingClick = false;
    if (view->IsSelected(element))
        HandOver(element);
}

void CSelectController::HandOver(CZTElement *element)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!view || !selection)
        return;
    const int code = m_pressCode;
    const bool modifier = selectModifier(m_pressModifiers);
    // The switch replaces this controller: nothing of it is read afterwards.
    if (code == htCommentMark) {
        SwitchController(CT_COMMENT, false);
        return;
    }
    if (CanEditPicture() && !modifier && m_pressPicture && (code == htPicture || code == htLink)) {
        SwitchController(CT_PICTURE_FIELD, false);
        return;
    }
    if (selection->IsLegend() && code == htLegendItem) {
        if (CZTElement *item = Find(m_pressPart.Get()))
            view->SetActiveElement(item, true, true, true, true);
        SwitchController(CT_LEGEND_ITEM, false);
        return;
    }
    if (CanEnterMRBChild() && code == htRecord) {
        // A row of the box, the box's own first row too, as the rows tool selects it.
        CZTElement *row = Find(m_pressPart.Get());
        if (!row || CSelectControllerBoxes::BoxOf(row) != CSelectControllerBoxes::BoxOf(element))
            return;
        {
            CZTViewUpdator updator(view);
            CZTSelChanger changes(view, false);
            // The box's own first row alone, without the records, as the rows tool takes it.
            view->SetActiveElement(row, true, true, row != element, true);
        }
        SwitchController(CT_MRB_CHILD_BOX, false);
    }
}

void CSelectController::TrackBand(QPoint now)
{
    CZentrelViewBase *view = GetView();
    const QPoint from = m_ptPress;
    const bool modifier = selectModifier(m_pressModifiers);
    ForgetPress();
    if (!view)
        return;
    XPtr<CZTController> self(this);
    CDRect rect;
    switch (TrackRubberBand(from, now, rect)) {
    case EBand::ViewGone:
        return;
    case EBand::Nothing:
        if (!modifier)
            ClearSelection(true);
        return;
    case EBand::Drawn:
        break;
    }
    m_pressModifiers = modifier ? Qt::ShiftModifier : Qt::NoModifier;
    SelectInRect(rect);
    m_pressModifiers = {};
}

void CSelectController::SelectInRect(const CDRect &rect)
{
    CZentrelViewBase *view = GetView();
    auto *hits = view ? dynamic_cast<CChartHitTest *>(view->GetRenderElement(-1)) : nullptr;
    if (!hits)
        return;
    const bool modifier = selectModifier(m_pressModifiers);
    CViewInfo info(*view);
    CHitTestGroupInfo group;
    hits->HitTest(rect, group, &info, nullptr);
    if (group.IsEmpty()) {
        if (!modifier)
            ClearSelection(true);
        return;
    }
    view->SelectElements(group.GetElementList(), !modifier);
}

bool CSelectController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    ForgetPress();
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart())
        return true;
    CHitTestInfo hit;
    if (!HitTest(point, hit) || !hit.GetHitElement() || hit.IsRunLinkOnly()) {
        ClearSelection(true);
        return true;
    }
    CZTElement *element = hit.GetHitElement();
    CElHitTestInfo *record = hit.GetElHitTestInfo();
    const int code = record ? int(record->GetType()) : 0;
    if (element->GetType() == zteComment && !IsReadOnly() && !IsMasterPageMode()) {
        // A comment balloon opens for typing where it was clicked.
        const int at[2] = {point.x(), point.y()};
        StartEditing(element, at, 0, 0, 0);
        return true;
    }
    if (element->GetType() == zteTitle) {
        TrackTitle(element, code, point);
        return true;
    }
    if (element->GetType() == zteHeader) {
        TrackHeader(element, code, point, false);
        return true;
    }
    if (element->GetType() != zteBox || IsMasterPageMode())
        return true; // the properties and the handle editing of the others are not built
    CZTElement *box = CSelectControllerBoxes::BoxOf(element);
    if (box && code != htExpand && code != htCollapse && CSelectControllerBoxes::IsSelectable(box))
        SelectGroup(box, modifiers);
    return true;
}

void CSelectController::SelectGroup(CZTElement *box, Qt::KeyboardModifiers modifiers)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    const bool modifier = selectModifier(modifiers);
    {
        CZTSelChanger changes(view, false);
        CZTViewUpdator updator(view);
        if (!modifier)
            view->ClearSelection(false, true, false);
        CZTElementList group;
        CSelectControllerBoxes::GroupOf(box, group);
        view->SelectElements(group, !modifier);
        view->SetActiveElement(box, false, true, true, false);
        view->RedrawSelection(false);
    }
    ScrollToSelection();
    view->setFocus();
}

void CSelectController::ScrollToSelection()
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!view || !selection)
        return;
    CDRect united;
    int boxes = 0;
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element || element->GetType() != zteBox)
            continue;
        const CDRect rect = CSelectControllerBoxes::RectOf(element);
        united = boxes++ ? CDRect(std::min(united.left, rect.left), std::min(united.top, rect.top),
                                  std::max(united.right, rect.right),
                                  std::max(united.bottom, rect.bottom))
                         : rect;
    }
    if (boxes < 2)
        return;
    const QRect port = view->viewport()->rect();
    CDRect client(port.left(), port.top(), port.right() + 1, port.bottom() + 1);
    view->DPtoABS(client);
    const double spareX = client.Width() - united.Width();
    const double spareY = client.Height() - united.Height();
    const bool visible = united.left >= client.left && united.top >= client.top &&
                         united.right <= client.right && united.bottom <= client.bottom;
    if (spareX <= 0 || spareY <= 0 || visible)
        return;
    if (spareX >= 1e-6) {
        united.left -= spareX / 2;
        united.right += spareX / 2;
    }
    if (spareY >= 1e-6) {
        united.top -= spareY / 2;
        united.bottom += spareY / 2;
    }
    CDPoint centre((united.left + united.right) / 2, (united.top + united.bottom) / 2);
    view->ABStoLP(centre);
    view->CenterOnLogicalPoint({int(centre.x + 0.5), int(centre.y + 0.5)});
    view->viewport()->update();
}

bool CSelectController::OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    ForgetPress();
    CZentrelViewBase *view = GetView();
    CHitTestInfo hit;
    if (view && GetChart() && HitTest(point, hit) && hit.GetHitElement() && !hit.IsRunLinkOnly()) {
        CZTElement *element = hit.GetHitElement();
        if (CZTElement *box = CSelectControllerBoxes::BoxOf(element))
            element = box;
        const bool exclusive = !view->IsSelected(element) && !selectModifier(modifiers);
        view->SetActiveElement(element, exclusive, true, true, true);
    }
    // The window's context menu follows for the selection (its menu request).
    return false;
}

} // namespace kvx
