// The values of a field as its definition sees them: the blank value of its type and the
// display text of a value in the field's formats, written by the host's locale (or the user's
// Qt locale for a project without a host).

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/FieldValues/FieldValueText.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kvx {

namespace field_def_values {

/// A value of a value map in the kind a field of `schema` holds: numbers and money convert
/// into each other, everything else goes through its text; what cannot be read is empty.
XVariant ConvertedMapValue(const XVariant &value, std::int32_t schema, const XLocaleInfo *locale)
{
    const CFieldValueText text(locale);
    const int type = schema & 0xff;
    XVariant out;
    switch (type) {
    case CFieldValueText::ftMoney:
        if (value.GetKind() == xvMoney)
            return value;
        if (value.GetKind() == xvAmount) {
            std::int64_t money = 0;
            if (CFieldValueText::MoneyFromDouble(value.GetDouble(), money))
                out.SetMoney(money);
            return out;
        }
        break;
    case CFieldValueText::ftAmount:
        if (value.GetKind() == xvAmount)
            return value;
        if (value.GetKind() == xvMoney) {
            out.SetAmount(static_cast<double>(value.GetMoney()) / 10000.0);
            return out;
        }
        break;
    case CFieldValueText::ftDate:
        if (value.GetKind() == xvDate)
            return value;
        break;
    case CFieldValueText::ftPicture:
        if (value.GetKind() == xvObject)
            return value;
        return out;
    default:
        if (value.GetKind() == xvText)
            return value;
        out.SetText(text.Format(value));
        return out;
    }
    XVariant shown;
    shown.SetText(text.Format(value));
    text.ConvertText(shown, type, schema, out);
    return out;
}

/// The value map before and after a change, for undo and redo.
struct ValueMapUndoItem
{
    std::vector<CValueMapEntry> before;
    std::vector<CValueMapEntry> after;
    bool kept = false; ///< the step holds the item and frees it
};

std::intptr_t ValueMapUndoCallback(int code, CDataUnknown *object, std::int32_t, std::intptr_t data)
{
    auto *item = reinterpret_cast<ValueMapUndoItem *>(data);
    if (!item)
        return 0;
    switch (code) {
    case 1024:
        item->kept = true;
        return data;
    case 1:
    case 2:
        if (auto *field = dynamic_cast<CFieldDef *>(object))
            field->RestoreValueMap(code == 1 ? item->before : item->after);
        return 0;
    case 0:
        delete item;
        return 0;
    default:
        return 0;
    }
}

} // namespace field_def_values

const XLocaleInfo *CFieldDef::hostLocale() const
{
    auto *project = dynamic_cast<CProject *>(factory());
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    return host ? host->getLocaleInfo() : nullptr;
}

void CFieldDef::RestoreValueMap(const std::vector<CValueMapEntry> &entries)
{
    m_valueMap = entries;
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::convertValueMapKeys(std::int32_t keySchema)
{
    if (m_valueMap.empty())
        return;
    const XLocaleInfo *locale = hostLocale();
    std::vector<CValueMapEntry> converted;
    converted.reserve(m_valueMap.size());
    for (const CValueMapEntry &entry : m_valueMap) {
        CValueMapEntry own = entry;
        own.key = field_def_values::ConvertedMapValue(entry.key, keySchema, locale);
        // Two keys that read as the same value: the first entry stays.
        const bool taken =
            std::any_of(converted.begin(), converted.end(),
                        [&own](const CValueMapEntry &held) { return held.key == own.key; });
        if (!taken)
            converted.push_back(std::move(own));
    }
    auto *item = new field_def_values::ValueMapUndoItem{m_valueMap, converted};
    if (CDataFactory *own = factory())
        own->RecordCallbackFront(this, 0, &field_def_values::ValueMapUndoCallback,
                                 reinterpret_cast<std::intptr_t>(item));
    if (!item->kept)
        delete item;
    RestoreValueMap(converted);
}

void CFieldDef::convertValueMap(std::int32_t schema)
{
    if (m_valueMap.empty())
        return;
    const XLocaleInfo *locale = hostLocale();
    CDataFactory *own = factory();
    for (CValueMapEntry &entry : m_valueMap) {
        XVariant converted = field_def_values::ConvertedMapValue(entry.value, schema, locale);
        if (converted == entry.value)
            continue;
        // The entry as it was comes back on undo, after the schema.
        if (own) {
            const QByteArray before = entry.Encode();
            own->RecordChangeOld(this, tagMapEntry, before.constData(),
                                 static_cast<int>(before.size()));
        }
        entry.value = std::move(converted);
    }
}

bool CFieldDef::GetEmptyValue(XVariant &out)
{
    switch (FieldType()) {
    case 3:
    case 4:
    case 6:
        out.Clear();
        return true;
    case 5: {
        // A picture field is never without a picture: its blank is the project's empty one.
        XPtr<XObj> empty;
        out.Clear();
        if (FindCachedObject(fciPictureUrl, 0, &empty) && empty)
            out.SetObject(empty.Get());
        return true;
    }
    default:
        out.Clear();
        out.SetText(QString());
        return true;
    }
}

bool CFieldDef::FormatValue(XVariant &value)
{
    const XLocaleInfo *locale = hostLocale();
    if (!locale)
        locale = &CQtLocaleInfo::UserDefault();
    const int kind = value.GetKind();
    QString text;
    switch (FieldType()) {
    case 0:
    case 1: {
        const int category = (m_schema >> 8) & 0xff;
        if (kind == xvText && category >= 2 && category <= 5)
            locale->FormatText(text, value.GetText(), category);
        else if (kind == xvText)
            text = value.GetText();
        break;
    }
    case 2:
        if (kind == xvText && m_nameFormat >= 1 && m_nameFormat <= CNameStyle::lastNameFormat)
            locale->FormatName(text, value.GetText(), m_nameFormat);
        else if (kind == xvText)
            text = value.GetText();
        break;
    case 3:
        if (kind == xvMoney) {
            XPropAuto<CMoneyStyleProp> style;
            const bool styled = GetProp(&style, false);
            locale->FormatMoney(text, value.GetMoney(), styled ? &style : nullptr);
        }
        break;
    case 4:
        if (kind == xvAmount) {
            XPropAuto<CAmountStyleProp> style;
            const bool styled = GetProp(&style, false);
            locale->FormatAmount(text, value.GetDouble(), styled ? &style : nullptr);
        }
        break;
    case 6:
        if (kind == xvDate)
            locale->FormatDate(text, value.GetDouble(), m_dateFormat, false);
        break;
    default:
        break;
    }
    value.Clear();
    value.SetText(text);
    return true;
}

} // namespace kvx
