#include "ZentrelClient/Controllers/SelController.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/Trackers/ZTSelectTracker.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QKeyEvent>

#include <algorithm>

namespace kvx {

CSelController::CSelController() = default;

CSelController::~CSelController() = default;

bool CSelController::CanEditText()
{
    CZTElement *active = GetActiveElement();
    return IsTextObject(active) || CSelectControllerBoxes::HasTextFieldOrLabel(active);
}

void CSelController::EditText()
{
    CZTElement *active = GetActiveElement();
    if (IsTextObject(active) || CSelectControllerBoxes::BoxOf(active) == active)
        EditElementText(active, nullptr, 0, 0, 0);
}

int CSelController::TrackHit(CZTElement *, CElHitTestInfo *, QPoint)
{
    return 1;
}

bool CSelController::IsTextObject(CZTElement *element)
{
    if (!element || (element->GetType() != zteFreeObject && element->GetType() != zteLineLabel))
        return false;
    auto *object = dynamic_cast<CZTFreeObjBox *>(element);
    CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
    if (!drawing)
        return false;
    const int kind = drawing->Type();
    return kind == CDrawing::typeFreeText || kind == CDrawing::typeLabel ||
           kind == CDrawing::typeLineLabel;
}

bool CSelController::PressFindsHandle(CZTElement *element, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CSelectionInfo info(GetSelection());
    if (!view || !element || !element->GetSelInfo(info))
        return false;
    CViewTrackerOwner owner(view);
    CShapeTracker tracker(&owner);
    tracker.SetLogicalRect(info.m_rect);
    zt::platform::Point at{point.x(), point.y()};
    return tracker.AdjustPointToHandle(at);
}

bool CSelController::SetSelectionHitCursor(CZTElement *element, CElHitTestInfo *hit, int code,
                                           Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (!element || !hit)
        return false;
    const int type = element->GetType();
    const bool resize = code >= 1 && code <= 8;
    if (resize && IsReadOnly())
        return false;
    auto *line = dynamic_cast<CZTFreeObjLine *>(element);
    // The chart's handle squares and the tracker's handles differ by a pixel here and there:
    // the resize cursor shows only where the press resizes (a line's ends have trackers of
    // their own, a field's handles are its tool's).
    if (resize && !line && type != zteField && !PressFindsHandle(element, point))
        return false;
    // A straight floating line has its corners on the line: they stretch it along the line.
    if (resize && (code & 1) && line) {
        if (line->IsHorizontal())
            code = 4;
        else if (line->IsVertical())
            code = 2;
    }
    const bool textSpot = code == 9 || code == 10 || code == 11 || code == 13 || code == 15;
    const bool held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool heldObject = type == zteBox || type == zteFreeObject || type == zteLineLabel;
    if (textSpot && (!AcceptsHotSpots() || (held && heldObject)))
        return false;
    if (code >= 9 && code <= 11 && (type == zteFreeObject || type == zteLineLabel)) {
        auto *object = dynamic_cast<CZTFreeObjBox *>(element);
        CDrawing *drawing = object ? object->GetXDrawing() : nullptr;
        if (drawing && drawing->Type() == CDrawing::typeDate)
            return false;
    }
    if (code == 11 && type == zteBox) {
        auto *boxHit = dynamic_cast<CBoxHitTestInfo *>(hit);
        CZTLabel *under = boxHit ? boxHit->m_element : nullptr;
        if (under && under->GetType() == zteField && static_cast<CZTField *>(under)->IsPicture())
            return false;
    }
    return SetHitCursor(code);
}

bool CSelController::TakesTypedText(CZTElement *element)
{
    if (!element)
        return false;
    switch (element->GetType()) {
    case zteBox:
    case zteField:
        return true;
    case zteFreeObject:
    case zteLineLabel:
        return IsTextObject(element);
    default:
        return false;
    }
}

bool CSelController::EditElementText(CZTElement *element, const QPoint *point, int mode, int a,
                                     int b)
{
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || !element)
        return false;
    CZTElement *target = element;
    if (element->GetType() == zteBox) {
        if (point) {
            CDPoint at(point->x(), point->y());
            view->DPtoABS(at);
            target = CSelectControllerBoxes::FieldOrLabelAt(element, at);
        } else {
            target = CSelectControllerBoxes::FirstTextField(element);
        }
        if (!target)
            return false;
    }
    switch (target->GetType()) {
    case zteField:
        if (static_cast<CZTField *>(target)->GetFieldType() == CZTField::ftNone ||
            static_cast<CZTField *>(target)->GetFieldType() == CZTField::ftPicture)
            return false;
        break;
    case zteLabel:
        break;
    case zteFreeObject:
    case zteLineLabel:
        if (!IsTextObject(target))
            return false;
        break;
    default:
        return false;
    }
    StartEditing(target, nullptr, mode, a, b);
    return true;
}

bool CSelController::HandleEvent(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return CZTController::HandleEvent(event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (OnKeyDown(key->key(), key->modifiers()))
        return true;
    return OnChar(key->text(), std::max(1, key->count()), key->modifiers());
}

bool CSelController::OnChar(const QString &text, int repeat, Qt::KeyboardModifiers modifiers)
{
    if (text.isEmpty())
        return false;
    const QChar typed = text.front();
    // Printable and not a space: what a letter, a digit or a sign gives.
    if (!typed.isPrint() || typed.isSpace())
        return false;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    CZTElement *active = GetActiveElement();
    if (!TakesTypedText(active))
        return false;
    const int flags = int(modifiers & Qt::ShiftModifier ? 1 : 0);
    return EditElementText(active, nullptr, 0, typed.unicode(), (repeat & 0xFFFF) | (flags << 16));
}

CSelController::EBand CSelController::TrackRubberBand(QPoint from, QPoint now, CDRect &rect)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return EBand::ViewGone;
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    CZTSelectTracker tracker(&owner);
    // The move that started the band is the loop's first.
    QWidget *port = view->viewport();
    QCoreApplication::postEvent(port, new QMouseEvent(QEvent::MouseMove, QPointF(now),
                                                      QPointF(port->mapToGlobal(now)),
                                                      Qt::NoButton, Qt::LeftButton,
                                                      QGuiApplication::keyboardModifiers()));
    const bool tracked = tracker.TrackRubberBand({from.x(), from.y()}, true);
    if (GetView() != view)
        return EBand::ViewGone;
    if (!tracked || tracker.IsEscapePressed())
        return EBand::Nothing;
    rect = tracker.GetFinalLogicalRect();
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return EBand::Drawn;
}

} // namespace kvx
