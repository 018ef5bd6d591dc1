#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Outputs/ZTIFHolderFake.h"
#include "TessarinEdit/XRichEdit.h"

namespace kvx {

CZTEditFieldValidator::CZTEditFieldValidator(XChField *field, XIFHolder *host)
    : m_field(field)
    , m_host(host)
{}

CZTEditFieldValidator::~CZTEditFieldValidator() = default;

void CZTEditFieldValidator::GetInitialText(QString &text) const
{
    text = m_editText;
}

CFieldDef *CZTEditFieldValidator::DefinitionOf(XChField *field)
{
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition)
        return nullptr;
    // The project holds the definition for as long as its fields live.
    return dynamic_cast<CFieldDef *>(definition->AsDataUnknown());
}

void CZTEditFieldValidator::FieldValueOf(XChField *field, XVariant &out)
{
    out.Clear();
    XPtr<XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value)
        return;
    CDataUnknown *data = value->AsDataUnknown();
    if (!data || !data->GetValue(out))
        out.Clear();
}

const XLocaleInfo &CZTEditFieldValidator::LocaleOf(XIFHolder *host)
{
    if (XLocaleInfo *locale = host ? host->getLocaleInfo() : nullptr)
        return *locale;
    // The chart library's own host services, which format for the user's locale.
    static const CZTIFHolderFake services(nullptr);
    return services;
}

void CZTEditFieldValidator::ReadControlText(bool fixSymbolFont)
{
    m_editText.clear();
    if (CXRichEdit *control = GetControl())
        control->GetText(m_editText, fixSymbolFont);
}

} // namespace kvx
