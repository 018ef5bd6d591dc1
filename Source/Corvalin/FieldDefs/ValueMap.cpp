#include "Corvalin/FieldDefs/ValueMap.h"

#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldDefs/ValueMap_p.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProperty.h"

#include <QLocale>

#include <cmath>
#include <vector>

namespace kvx {

namespace value_map {

/// The storage type of a schema as the map sees it: a name is a text; 0 for any other type.
int MapType(std::int32_t schema)
{
    const int type = schema & 0xff;
    switch (type) {
    case 2:
        return mtText;
    case mtText:
    case mtMoney:
    case mtAmount:
    case mtPicture:
    case mtDate:
        return type;
    default:
        return 0;
    }
}

/// The value kind a map type holds.
int KindOf(int mapType)
{
    switch (mapType) {
    case mtText:
        return xvText;
    case mtMoney:
        return xvMoney;
    case mtAmount:
        return xvAmount;
    case mtPicture:
        return xvObject;
    case mtDate:
        return xvDate;
    default:
        return xvEmpty;
    }
}

/// A name schema taken as the text schema; other schemas as given.
std::int32_t TextForName(std::int32_t schema)
{
    return (schema & 0xffff) == CMapsTo6::nameSchema ? (schema & ~0xffff) | CMapsTo6::textSchema
                                                     : schema;
}

/// Whole days since 31 December 1899 (1 January 1900 is day 1) of a stored date.
double DayNumber(double date)
{
    return std::floor(date) - 1.0;
}

CMoneyStyle *MoneyStyleOf(XProperty *format)
{
    return format ? ExactCast<CMoneyStyle>(format) : nullptr;
}

CAmountStyle *AmountStyleOf(XProperty *format)
{
    return format ? ExactCast<CAmountStyle>(format) : nullptr;
}

/// The text that names a picture key: unique for the picture object while the map holds it.
QString PictureKeyText(XObj *picture)
{
    return QStringLiteral("picture:%1").arg(reinterpret_cast<quintptr>(picture), 0, 16);
}

XPtr<XProperty> DuplicatedFormat(XProperty *format)
{
    XPtr<XProperty> copy;
    XProperty *made = nullptr;
    if (format && format->Duplicate(&made) && made)
        copy.Attach(made);
    return copy;
}

bool SameIgnoringCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace value_map

CMapsTo6::CMapsTo6(XProject *project)
    : m_project(project)
{}

CMapsTo6::CMapsTo6(const CMapsTo6 &other)
    : XObj(other)
    , XMapsTo6(other)
    , CObj(other)
{
    *this = other;
}

CMapsTo6 &CMapsTo6::operator=(const CMapsTo6 &other)
{
    if (this == &other)
        return *this;
    clear();
    m_project = other.m_project;
    m_keyFormat = value_map::DuplicatedFormat(other.m_keyFormat.Get());
    m_keySchema = other.m_keySchema;
    m_valSchema = other.m_valSchema;
    m_defaultKey = other.m_defaultKey;
    m_entries = other.m_entries;
    m_foldedKeys = other.m_foldedKeys;
    m_objectKeys = other.m_objectKeys;
    for (XObj *object : m_objectKeys)
        object->AddRef();
    m_matchCase = other.m_matchCase;
    return *this;
}

CMapsTo6::~CMapsTo6()
{
    clear();
}

void CMapsTo6::clear()
{
    m_defaultKey.clear();
    m_entries.clear();
    m_foldedKeys.clear();
    const std::set<XObj *> held = std::move(m_objectKeys);
    m_objectKeys.clear();
    for (XObj *object : held)
        object->Release();
}

bool CMapsTo6::CopyEx(bool deep, XPtr<XMapsTo6> *out) const
{
    if (!out)
        return false;
    *out = CopyEx(deep).Get();
    return true;
}

XPtr<CMapsTo6> CMapsTo6::CopyEx(bool entries) const
{
    XPtr<CMapsTo6> copy(new CMapsTo6(m_project));
    if (entries) {
        *copy = *this;
        return copy;
    }
    copy->m_keyFormat = value_map::DuplicatedFormat(m_keyFormat.Get());
    copy->m_keySchema = m_keySchema;
    copy->m_valSchema = m_valSchema;
    copy->m_defaultKey = m_defaultKey;
    copy->m_matchCase = m_matchCase;
    return copy;
}

const XLocaleInfo *CMapsTo6::locale() const
{
    CProjectServices *project = ProjectOf(m_project);
    XIFHolder *host = project ? project->Document().Holder() : nullptr;
    return host ? host->getLocaleInfo() : nullptr;
}

bool CMapsTo6::SetMatchCase(bool matchCase)
{
    if (!m_entries.empty())
        return false;
    m_matchCase = matchCase;
    return true;
}

QString CMapsTo6::toKey(const XVariant &key, XPtr<XObj> *object) const
{
    return keyTextIn(key, m_keySchema, m_keyFormat.Get(), object);
}

QString CMapsTo6::keyTextIn(const XVariant &key, std::int32_t schema, XProperty *format,
                            XPtr<XObj> *object) const
{
    const int type = value_map::MapType(schema);
    if (key.GetKind() != value_map::KindOf(type))
        return {};
    const XLocaleInfo *info = locale();
    QString text;
    switch (type) {
    case value_map::mtText: {
        const int category = (schema >> 8) & 0xff;
        if (info && category >= 2 && category <= 5)
            info->FormatText(text, key.GetText(), category);
        else
            text = key.GetText();
        return text;
    }
    case value_map::mtMoney:
        if (info)
            info->FormatMoney(text, key.GetMoney(), value_map::MoneyStyleOf(format));
        else
            text = QLocale::c().toString(static_cast<double>(key.GetMoney()) / 10000.0, 'f', 4);
        return text;
    case value_map::mtAmount:
        if (info)
            info->FormatAmount(text, key.GetDouble(), value_map::AmountStyleOf(format));
        else
            text = CFieldValueText(nullptr).Format(key);
        return text;
    case value_map::mtDate:
        if (info)
            info->FormatDate(text, key.GetDouble(), QString(), false);
        else
            text = CFieldValueText(nullptr).Format(key);
        return text;
    case value_map::mtPicture:
        if (!key.GetObject())
            return {};
        if (object)
            *object = key.GetObject();
        return value_map::PictureKeyText(key.GetObject());
    default:
        return {};
    }
}

bool CMapsTo6::Key(const QString &keyText, XVariant &key) const
{
    return keyIn(keyText, m_keySchema, m_keyFormat.Get(), m_objectKeys, key);
}

bool CMapsTo6::keyIn(const QString &keyText, std::int32_t schema, XProperty *format,
                     const std::set<XObj *> &objects, XVariant &key) const
{
    key.Clear();
    const CFieldValueText reader(locale());
    switch (value_map::MapType(schema)) {
    case value_map::mtText:
        key.SetText(keyText);
        return true;
    case value_map::mtMoney: {
        std::int64_t money = 0;
        if (!reader.ParseMoney(keyText, money, value_map::MoneyStyleOf(format)))
            return false;
        key.SetMoney(money);
        return true;
    }
    case value_map::mtAmount: {
        double number = 0;
        if (!reader.ParseAmount(keyText, number))
            return false;
        key.SetAmount(number);
        return true;
    }
    case value_map::mtDate: {
        double date = 0;
        if (!reader.ParseDate(keyText, date))
            return false;
        key.SetDate(date);
        return true;
    }
    case value_map::mtPicture:
        for (XObj *object : objects) {
            if (value_map::PictureKeyText(object) == keyText) {
                key.SetObject(object);
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

CMapsTo6::Entries::const_iterator CMapsTo6::findIgnoringCase(const QString &text) const
{
    const auto [first, last] = m_foldedKeys.equal_range(text.toCaseFolded());
    for (auto spelling = first; spelling != last; ++spelling) {
        if (value_map::SameIgnoringCase(spelling->second, text))
            return m_entries.find(spelling->second);
    }
    return m_entries.end();
}

void CMapsTo6::reindexFolded()
{
    m_foldedKeys.clear();
    for (const auto &entry : m_entries)
        m_foldedKeys.emplace(entry.first.toCaseFolded(), entry.first);
}

bool CMapsTo6::SetAt(const XVariant &key, const XVariant &value, bool makeDefault)
{
    if (key.GetKind() != value_map::KindOf(value_map::MapType(m_keySchema)) ||
        value.GetKind() != value_map::KindOf(value_map::MapType(m_valSchema)))
        return false;
    // Objects of another project would keep that project's pictures alive in this one.
    if (value.GetKind() == xvObject && value.GetObject() &&
        XGetProject(value.GetObject()) != m_project)
        return false;
    XPtr<XObj> object;
    const QString text = toKey(key, &object);
    if (text.isEmpty())
        return false;
    if (object) {
        if (XGetProject(object.Get()) != m_project)
            return false;
        if (m_objectKeys.insert(object.Get()).second)
            object->AddRef();
    }
    const QString folded = text.toCaseFolded();
    if (!m_matchCase) {
        const auto [first, last] = m_foldedKeys.equal_range(folded);
        for (auto spelling = first; spelling != last;) {
            if (spelling->second != text &&
                value_map::SameIgnoringCase(spelling->second, text)) {
                // The default goes with its key to the spelling that replaces it.
                if (spelling->second == m_defaultKey)
                    m_defaultKey = text;
                m_entries.erase(spelling->second);
                spelling = m_foldedKeys.erase(spelling);
            } else {
                ++spelling;
            }
        }
    }
    if (m_entries.insert_or_assign(text, value).second)
        m_foldedKeys.emplace(folded, text);
    if (makeDefault)
        m_defaultKey = text;
    return true;
}

bool CMapsTo6::GetAt(const XVariant &key, XVariant &value, bool useDefault) const
{
    value.Clear();
    const QString text = toKey(key, nullptr);
    auto found = text.isEmpty() ? m_entries.end() : m_entries.find(text);
    if (found == m_entries.end() && !m_matchCase && !text.isEmpty())
        found = findIgnoringCase(text);
    if (found == m_entries.end() && useDefault && !m_defaultKey.isEmpty())
        found = m_entries.find(m_defaultKey);
    if (found == m_entries.end())
        return false;
    value = found->second;
    return true;
}

bool CMapsTo6::IsDefaultKey(const XVariant &key) const
{
    if (m_defaultKey.isEmpty())
        return false;
    const QString text = toKey(key, nullptr);
    return m_matchCase ? text == m_defaultKey : value_map::SameIgnoringCase(text, m_defaultKey);
}

bool CMapsTo6::SetKeyType(std::int32_t schema, XProperty *format)
{
    schema = value_map::TextForName(schema);
    const int type = value_map::MapType(schema);
    if (type == 0 || (schema & 0xff) == 2)
        return false;
    XPtr<XProperty> newFormat = format ? value_map::DuplicatedFormat(format)
                                       : value_map::DuplicatedFormat(m_keyFormat.Get());
    Entries entries;
    std::set<XObj *> objects;
    QString defaultKey;
    for (const auto &[text, value] : m_entries) {
        XVariant key;
        if (!Key(text, key))
            continue;
        if (!convert(key, m_keySchema, m_keyFormat.Get(), schema, newFormat.Get()))
            continue;
        XPtr<XObj> object;
        const QString converted = keyTextIn(key, schema, newFormat.Get(), &object);
        // Two keys that convert to one: the first in key order stays.
        if (converted.isEmpty() || entries.count(converted))
            continue;
        if (object && objects.insert(object.Get()).second)
            object->AddRef();
        entries.emplace(converted, value);
        if (text == m_defaultKey)
            defaultKey = converted;
    }
    const bool matchCase = m_matchCase;
    clear();
    m_matchCase = matchCase;
    if (format)
        m_keyFormat = std::move(newFormat);
    m_keySchema = schema;
    m_entries = std::move(entries);
    reindexFolded();
    m_objectKeys = std::move(objects);
    m_defaultKey = defaultKey;
    return true;
}

bool CMapsTo6::SetValType(std::int32_t schema, XProperty *oldFormat, XProperty *newFormat)
{
    schema = value_map::TextForName(schema);
    if (value_map::MapType(schema) == 0 || (schema & 0xff) == 2)
        return false;
    for (auto &[text, value] : m_entries) {
        if (!value.IsEmpty())
            convert(value, m_valSchema, oldFormat, schema, newFormat);
    }
    m_valSchema = schema;
    return true;
}

bool CMapsTo6::Equals(const CMapsTo6 &other) const
{
    if (m_keySchema != other.m_keySchema || m_valSchema != other.m_valSchema ||
        m_matchCase != other.m_matchCase || m_defaultKey != other.m_defaultKey ||
        m_entries.size() != other.m_entries.size())
        return false;
    auto mine = m_entries.begin();
    for (auto theirs = other.m_entries.begin(); theirs != other.m_entries.end(); ++theirs, ++mine) {
        if (mine->first != theirs->first || !(mine->second == theirs->second))
            return false;
    }
    return true;
}

void CMapsTo6::RemapRefs(XRecache &mapper, XProject *project)
{
    m_project = project;
    auto remapped = [&mapper](XObj *held) -> XObj * {
        CDataUnknown *data = held ? held->AsDataUnknown() : nullptr;
        return data ? Recached(mapper, data) : held;
    };
    Entries entries;
    std::set<XObj *> objects;
    QString defaultKey;
    for (auto &[text, value] : m_entries) {
        QString newText = text;
        if (value_map::MapType(m_keySchema) == value_map::mtPicture) {
            XVariant key;
            if (!Key(text, key))
                continue;
            XObj *object = remapped(key.GetObject());
            if (!object)
                continue;
            newText = value_map::PictureKeyText(object);
            if (objects.insert(object).second)
                object->AddRef();
        }
        XVariant newValue = value;
        if (newValue.GetKind() == xvObject && newValue.GetObject()) {
            if (XObj *object = remapped(newValue.GetObject()))
                newValue.SetObject(object);
            else
                newValue.Clear();
        }
        if (text == m_defaultKey)
            defaultKey = newText;
        entries.emplace(newText, std::move(newValue));
    }
    const bool matchCase = m_matchCase;
    XPtr<XProperty> format = std::move(m_keyFormat);
    clear();
    m_keyFormat = std::move(format);
    m_matchCase = matchCase;
    m_entries = std::move(entries);
    reindexFolded();
    m_objectKeys = std::move(objects);
    m_defaultKey = defaultKey;
}

} // namespace kvx
