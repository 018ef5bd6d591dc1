#include "Tessarin/Services/FieldLink.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

bool IsLinkField(XChField *field)
{
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition)
        return false;
    auto *own = ExactCast<CFieldDef>(definition->AsDataUnknown());
    CFieldDefStyle style(CFieldDefStyle::mLink);
    return own && own->GetFieldDefStyle(style) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & CFieldDefStyle::flagOf(CFieldDefStyle::mLink)) != 0;
}

bool GetFieldLink(XChField *field, QString &text)
{
    text.clear();
    if (!IsLinkField(field))
        return false;
    XPtr<XChFieldVal> value;
    CFieldValStyle style(CFieldValStyle::mLink);
    if (!field->GetFieldVal(&value) || !value || !value->GetStyle(style) ||
        !(style.m_members & CFieldValStyle::mLink) || style.m_link.GetKind() != xvText)
        return false;
    text = style.m_link.GetText();
    return true;
}

} // namespace kvx
