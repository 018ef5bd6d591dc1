#include "ZentrelClient/Clipboard/FieldValuePaste.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Clipboard/ObjectPaste.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QByteArray>
#include <QtCore/QMimeData>

namespace kvx {
namespace {

/// The relayout hint of a changed field value.
constexpr int kFieldValuePasteHint = 6;

} // namespace

CFieldValuePaste::CFieldValuePaste(CZentrelViewBase *view, CZTModel *model)
    : m_pView(view), m_pModel(model)
{
}

bool CFieldValuePaste::TakesValue(CZTField *field) const
{
    return field && m_pView && m_pModel && !m_pModel->IsReadOnly() && m_pView->GetTessarin() &&
           !m_pView->GetMasterPageMode() && field->GetXField() && !field->IsFormula();
}

bool CFieldValuePaste::TakesPicture(CZTField *field) const
{
    return TakesValue(field) && field->GetFieldType() == CZTField::ftPicture;
}

bool CFieldValuePaste::TakesDate(CZTField *field) const
{
    return TakesValue(field) && field->GetFieldType() == CZTField::ftDate;
}

bool CFieldValuePaste::PastePicture(const QMimeData *data, const std::vector<CZTField *> &fields)
{
    if (!m_pModel || !CObjectPaste::OffersPicture(data))
        return false;
    XPtr<kvxpu::IPUPicture> picture;
    if (!m_pModel->MakePictureFromPng(picture, CObjectPaste::PictureAsPng(data)) || !picture)
        return false;
    XVariant value;
    value.SetObject(static_cast<XObj *>(picture.Get()));
    return WriteAll(fields, true, value, nmPasteText::kPastePicture);
}

bool CFieldValuePaste::PasteDate(const QMimeData *data, const std::vector<CZTField *> &fields)
{
    double date = 0;
    if (!CFieldValueData::ReadDate(data, date))
        return false;
    XVariant value;
    value.SetDate(date);
    return WriteAll(fields, false, value, nmFieldToolText::kPasteDate);
}

bool CFieldValuePaste::WriteAll(const std::vector<CZTField *> &fields, bool pictures,
                                const XVariant &value, unsigned stepName)
{
    std::vector<XPtr<XChField>> targets; // kept over the relayouts of the step
    for (CZTField *field : fields)
        if (pictures ? TakesPicture(field) : TakesDate(field))
            targets.emplace_back(field->GetXField());
    if (targets.empty())
        return false;
    CZTViewUpdator updator(m_pView);
    CZTTransaction step(m_pModel, pictures ? pasteText(stepName) : nmFieldToolText::text(stepName),
                        m_pView);
    bool written = false;
    for (const XPtr<XChField> &target : targets)
        written = Write(target.Get(), value) || written;
    if (!written) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

bool CFieldValuePaste::Write(XChField *target, const XVariant &value)
{
    XPtr<XChPosition> box;
    auto *position = target->GetPosition(&box) ? CPosition::Of(box.Get()) : nullptr;
    XPtr<XChPerson> person;
    if (position && position->Record())
        position->Record()->GetPerson(&person);
    if (person)
        return m_pModel->ChangePerson(person.Get(), int(target->GetId()), value);
    XPtr<XChFieldVal> held;
    return target->GetFieldVal(&held) && held &&
           m_pModel->ChangeContents(value, held.Get(), kFieldValuePasteHint, m_pView);
}

} // namespace kvx
