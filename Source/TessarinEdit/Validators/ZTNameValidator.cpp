#include "TessarinEdit/Validators/ZTNameValidator.h"

#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

CZTNameValidator::CZTNameValidator(XChField *field, XIFHolder *host)
    : CZTEditFieldValidator(field, host)
{
    XVariant value;
    FieldValueOf(field, value);
    if (value.GetKind() == xvText)
        LocaleOf(host).FormatName(m_editText, value.GetText(), 0);
}

CZTNameValidator::~CZTNameValidator() = default;

bool CZTNameValidator::GetValue(XVariant &value)
{
    ReadControlText(true);
    m_editText = m_editText.trimmed();
    value.Clear();
    if (!m_editText.isEmpty())
        value.SetText(m_editText);
    return true;
}

void CZTNameValidator::DoPaste()
{
    PasteThroughControl();
}

} // namespace kvx
