#include "Marquelle/Writer/FieldValueAccess.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"

namespace ZT4 {

namespace {
/// The field type whose values are pictures.
constexpr int pictureFieldType = 5;
/// The link option in a definition's option word.
constexpr std::int32_t linkOption = 0x8;
} // namespace

bool FetchObjectValueOf(kvx::XObj *object, kvx::XVariant &out)
{
    GetObjectValueOf(object, out);
    return true;
}

bool GetValueText(kvx::XChFieldVal *value, kvx::XVariant &out, bool removeLineBreaks)
{
    out.Clear();
    if (!value)
        return false;
    kvx::XPtr<kvx::XChFieldDef> definition;
    value->GetFieldDef(&definition);
    kvx::CFieldDef *own = kvx::CFieldDef::Of(definition.Get());
    if (!own)
        return false;
    FetchObjectValueOf(value, out);
    if (!own->FormatValue(out))
        return false;
    if (removeLineBreaks && out.GetKind() == kvx::xvText)
        out.SetText(WithoutLineBreaks(out.GetText()));
    return true;
}

QByteArray GetValueTextBytes(kvx::XChFieldVal *value, bool removeLineBreaks, unsigned codePage)
{
    kvx::XVariant text;
    if (!GetValueText(value, text, removeLineBreaks))
        return QByteArray();
    return ValueToCodePage(text, codePage);
}

QByteArray GetLinkAddressBytes(kvx::XChFieldVal *value, unsigned codePage)
{
    if (!value)
        return QByteArray();
    kvx::XPropAuto<kvx::CFieldValStyleProp> style(kvx::CFieldValStyle::mLink);
    if (!value->GetStyle(style) || !(style.m_members & kvx::CFieldValStyle::mLink))
        return QByteArray();
    return ValueToCodePage(style.m_link, codePage);
}

bool IsLinkField(kvx::XChFieldDef *definition)
{
    kvx::CFieldDef *own = kvx::CFieldDef::Of(definition);
    if (!own)
        return false;
    kvx::XPropAuto<kvx::CFieldDefStyleProp> style(kvx::CFieldDefStyle::mLink);
    return own->GetFieldDefStyle(style) && (style.m_members & kvx::CFieldDefStyle::mLink) &&
           (style.m_flags & linkOption) != 0;
}

bool IsPictureField(kvx::XChFieldDef *definition)
{
    return definition && definition->FieldType() == pictureFieldType;
}

bool TestTypeBit16(std::int32_t typeWord)
{
    return (typeWord & 0x10000) != 0;
}

bool GetPictureOf(kvx::XChField *field, kvx::XPtr<kvxpu::IPUPicture> &out)
{
    out = kvx::XPtr<kvxpu::IPUPicture>();
    kvx::XPtr<kvx::XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value || value->GetType() != pictureFieldType)
        return false;
    kvx::XVariant held;
    FetchObjectValueOf(value.Get(), held);
    if (held.GetKind() != kvx::xvObject)
        return false;
    out = kvx::XPtr<kvxpu::IPUPicture>(held.GetObject());
    return bool(out);
}

} // namespace ZT4
