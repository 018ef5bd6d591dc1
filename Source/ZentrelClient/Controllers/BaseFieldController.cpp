#include "ZentrelClient/Controllers/BaseFieldController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/ClipboardOffer.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Clipboard/FieldValuePaste.h"
#include "ZentrelClient/Clipboard/ObjectPaste.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "ZentrelClient/Controllers/FieldSelection.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <memory>

namespace kvx {

CBaseFieldController::CBaseFieldController() = default;

CBaseFieldController::~CBaseFieldController() = default;

CZTField *CBaseFieldController::ActiveField() const
{
    CZTElement *active = GetActiveElement();
    return active && active->GetType() == zteField ? static_cast<CZTField *>(active) : nullptr;
}

CZTField *CBaseFieldController::FieldAt(QPoint point) const
{
    CHitTestInfo hit;
    if (!HitTest(point, hit) || !hit.GetHitElement())
        return nullptr;
    // A selected field is hit as itself (its selection mark).
    if (hit.GetHitElement()->GetType() == zteField)
        return static_cast<CZTField *>(hit.GetHitElement());
    if (hit.GetHitElement()->GetType() != zteBox)
        return nullptr;
    auto *record = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    CZTElement *label = record ? record->m_element : nullptr;
    if (!label && GetView()) {
        // A hit on a picture names no element: the box's field under the point.
        CDPoint at(point.x(), point.y());
        GetView()->DPtoABS(at);
        CZTElementList fields;
        CFieldSelection::CollectBoxFields(dynamic_cast<CZTContentBox *>(hit.GetHitElement()),
                                          fields, false);
        for (CZTElement *element : fields) {
            auto *field = static_cast<CZTField *>(element);
            const CDRect rect = field->IsPicture() ? field->GetRealPictureRect()
                                                   : field->GetDrawRect();
            if (std::min(rect.left, rect.right) <= at.x && at.x <= std::max(rect.left, rect.right) &&
                std::min(rect.top, rect.bottom) <= at.y && at.y <= std::max(rect.top, rect.bottom))
                return field;
        }
    }
    return label && label->GetType() == zteField ? static_cast<CZTField *>(label) : nullptr;
}

std::vector<CZTField *> CBaseFieldController::SelectedFields() const
{
    std::vector<CZTField *> fields;
    if (CZTSelection *selection = GetSelection())
        for (CZTElement *element : selection->GetSelectionList())
            if (element && element->GetType() == zteField)
                fields.push_back(static_cast<CZTField *>(element));
    return fields;
}

bool CBaseFieldController::CanShowProperties()
{
    return !IsSelectionEmpty();
}

bool CBaseFieldController::CanEditText()
{
    CZTField *field = ActiveField();
    if (!field || IsReadOnly())
        return false;
    const int type = field->GetFieldType();
    return type != CZTField::ftNone && type != CZTField::ftPicture && !field->IsFormula();
}

void CBaseFieldController::EditText()
{
    if (CanEditText())
        EditElementText(ActiveField(), nullptr, 0, 0, 0);
}

bool CBaseFieldController::CanCopy()
{
    CZTSelection *selection = GetSelection();
    return selection && selection->GetSelectionList().GetCount() == 1 && ActiveField() &&
           !CFieldValueData::IsFieldEmpty(ActiveField());
}

bool CBaseFieldController::CanDelete()
{
    if (IsReadOnly() || !IsChartEditable())
        return false;
    for (CZTField *field : SelectedFields())
        if (!field->IsFormula() && !CFieldValueData::IsFieldEmpty(field))
            return true;
    return false;
}

bool CBaseFieldController::CanPaste()
{
    if (IsSelectionEmpty() || IsReadOnly() || !IsChartEditable())
        return false;
    CClipboardOffer *offer = CClipboardOffer::Instance();
    if (!offer)
        return false;
    CObjectPaste texts(GetView(), GetModel());
    CFieldValuePaste values(GetView(), GetModel());
    for (CZTField *field : SelectedFields())
        if ((offer->OffersPicture() && values.TakesPicture(field)) ||
            (offer->OffersText() && texts.TakesFieldText(field)) ||
            (offer->OffersDate() && values.TakesDate(field)))
            return true;
    return false;
}

void CBaseFieldController::Copy(bool)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!CanCopy() || !clipboard)
        return;
    auto data = std::make_unique<QMimeData>();
    if (CFieldValueData::FillFieldData(data.get(), ActiveField()))
        clipboard->setMimeData(data.release());
}

void CBaseFieldController::Delete(bool)
{
    CZTModel *model = GetModel();
    if (!model || !CanDelete())
        return;
    CZentrelViewBase *view = GetView();
    CZTTransaction step(model, nmFieldToolText::text(nmFieldToolText::kDeleteFields), view);
    bool removed = false;
    for (CZTField *field : SelectedFields())
        removed = CFieldValueData::RemoveFieldValue(model, field, view) || removed;
    if (!removed) {
        step.Cancel();
        return;
    }
    step.End();
}

void CBaseFieldController::Paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && CanPaste())
        PasteData(clipboard->mimeData());
}

bool CBaseFieldController::PasteData(const QMimeData *data)
{
    if (!data || IsReadOnly() || !IsChartEditable())
        return false;
    CFieldValuePaste values(GetView(), GetModel());
    const std::vector<CZTField *> fields = SelectedFields();
    if (data->hasFormat(CFieldValueData::DateTimeFormat()) && values.PasteDate(data, fields))
        return true;
    // A picture before its text: a picture offered with a caption pastes the picture.
    if (CObjectPaste::OffersPicture(data) && values.PastePicture(data, fields))
        return true;
    return PasteText(data);
}

bool CBaseFieldController::PasteText(const QMimeData *data)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    if (!model || !view || !CObjectPaste::OffersText(data))
        return false;
    CObjectPaste paste(view, model);
    std::vector<CZTField *> targets;
    for (CZTField *field : SelectedFields())
        if (paste.TakesFieldText(field))
            targets.push_back(field);
    if (targets.empty())
        return false;
    CZTTransaction step(model, nmFieldToolText::text(nmFieldToolText::kPasteText), view);
    bool written = false;
    for (CZTField *field : targets)
        written = paste.DropTextOnField(data, field) == CObjectPaste::EResult::FieldText || written;
    if (!written) {
        step.Cancel();
        return false;
    }
    step.End();
    return true;
}

bool CBaseFieldController::StartDrag(QPoint)
{
    return false;
}

} // namespace kvx
