#include "TessarinEdit/Validators/ZTDoubleValidator.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

namespace kvx {

CZTDoubleValidator::CZTDoubleValidator(XChField *field, XIFHolder *host)
    : CZTEditFieldValidator(field, host)
{}

CZTDoubleValidator::~CZTDoubleValidator() = default;

void CZTDoubleValidator::DoPaste()
{
    PasteThroughControl();
}

void CZTDoubleValidator::StartFromValue(XChField *field, XIFHolder *host)
{
    CFieldDef *definition = DefinitionOf(field);
    SetReadOnly(definition && definition->GetKind() == formulaKind);
    XVariant value;
    FieldValueOf(field, value);
    if (!value.IsEmpty())
        FormatForEdit(field, value, host, m_editText);
}

bool CZTDoubleValidator::GetValue(XVariant &value)
{
    ReadControlText(false);
    const QString text = m_editText.trimmed();
    value.Clear();
    if (!text.isEmpty())
        ReadBack(text, value);
    return true;
}

} // namespace kvx
