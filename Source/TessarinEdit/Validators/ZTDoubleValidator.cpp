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
    if (text.isEmpty()) {
        value.Clear();
        return true;
    }
    // Text that does not read as a number leaves the value as it was.
    XVariant read;
    if (!ReadBack(text, read))
        return false;
    value = read;
    return true;
}

} // namespace kvx
