#include "TessarinEdit/Validators/ZTSpecialTextValidator.h"

#include "Smorvale/Model/XVariant.h"

namespace kvx {

CZTSpecialTextValidator::CZTSpecialTextValidator(XChField *field, XIFHolder *host)
    : CZTEditFieldValidator(field, host)
{
    XVariant value;
    FieldValueOf(field, value);
    if (value.GetKind() == xvText)
        m_editText = value.GetText();
}

CZTSpecialTextValidator::~CZTSpecialTextValidator() = default;

bool CZTSpecialTextValidator::GetValue(XVariant &value)
{
    ReadControlText(true);
    value.Clear();
    if (!m_editText.isEmpty())
        value.SetText(m_editText);
    return true;
}

void CZTSpecialTextValidator::DoPaste()
{
    PasteThroughControl();
}

} // namespace kvx
