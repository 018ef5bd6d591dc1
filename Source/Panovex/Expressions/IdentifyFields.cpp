#include "Panovex/Expressions/IdentifyFields.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <algorithm>
#include <mutex>
#include <set>

namespace kvx {
namespace nmIdentifyFields {
namespace {

constexpr std::int32_t kFormulaBit = 0x10000;
constexpr std::int32_t kPersonNameSchema = 0x702;
constexpr std::int32_t kTitleSchema = 0x601;

QStringList roleItems(const QString &list)
{
    QStringList items;
    for (const QString &item : list.split(QLatin1Char(';')))
        if (!item.isEmpty() && items.size() < kRoleCount)
            items << item;
    return items;
}

QString squeezed(const QString &s)
{
    QString out = s;
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('_'));
    return out.toUpper();
}

bool isMailSpelling(const QString &s)
{
    return s == QLatin1String("E-MAIL") || s == QLatin1String("E-MAILADDRESS") ||
           s == QLatin1String("EMAILADDRESS");
}

enum class EKind { Text, Number, Date, Picture };

EKind roleKind(IdentifyField role)
{
    switch (role) {
    case 4:
    case 11:
    case 22:
        return EKind::Date;
    case 15:
        return EKind::Picture;
    case 19:
    case 21:
    case 23:
    case 24:
        return EKind::Number;
    default:
        return EKind::Text;
    }
}

/// The project's field definitions in order, held.
std::vector<XPtr<CFieldDef>> fieldsOf(XProject *project)
{
    std::vector<XPtr<CFieldDef>> out;
    auto *typed = dynamic_cast<XChProject *>(project);
    if (!typed)
        return out;
    XPtr<XIterator> fields;
    typed->GetFieldDefs(&fields);
    if (!fields)
        return out;
    fields->Reset();
    XPtr<XObj> each;
    while (fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get()))
            out.emplace_back(field);
    return out;
}

} // namespace

CRoleNames::CRoleNames(const QString &localized, const QString &english, const QString &title)
    : m_title(title)
{
    const QStringList names = roleItems(localized);
    const QStringList englishNames = roleItems(english);
    const bool translated = localized != english;
    for (int i = 0; i < names.size(); ++i) {
        const IdentifyField role = i + 1;
        m_names[role] = names[i];
        m_roles.emplace(names[i], role);
        if (translated && i < englishNames.size() && englishNames[i] != names[i])
            m_english[names[i]] = englishNames[i];
    }
    for (const auto &[role, name] : m_names) {
        QString unified = name;
        Unify(unified);
        m_unified.emplace(unified, role);
    }
}

const CRoleNames &CRoleNames::InUse()
{
    static std::once_flag once;
    static const CRoleNames *tables = nullptr;
    std::call_once(once, [] {
        tables = new CRoleNames(zt::platform::loadString(QStringLiteral("Panovex"), kRoleNamesText),
                                zt::platform::englishString(QStringLiteral("Panovex"), kRoleNamesText),
                                EngineString(kTitleText));
    });
    return *tables;
}

void CRoleNames::Unify(QString &s) const
{
    const QString input = s;
    QString unified = squeezed(input);
    if (const auto english = m_english.find(input); english != m_english.end()) {
        const QString e = squeezed(english->second);
        if (e == QLatin1String("JOBTITLE"))
            unified = m_title;
        else if (isMailSpelling(e))
            unified = QStringLiteral("EMAIL");
    } else if (isMailSpelling(unified)) {
        unified = QStringLiteral("EMAIL");
    } else {
        unified = input;
    }
    s = squeezed(unified);
}

QString CRoleNames::Name(IdentifyField role) const
{
    const auto found = m_names.find(role);
    return found != m_names.end() ? found->second : QString();
}

IdentifyField CRoleNames::Role(const QString &name, bool unified) const
{
    if (!unified) {
        const auto found = m_roles.find(name);
        return found != m_roles.end() ? found->second : 0;
    }
    QString key = name;
    Unify(key);
    const auto found = m_unified.find(key);
    return found != m_unified.end() ? found->second : 0;
}

CRolePairs ReadPairs(const QByteArray &bytes)
{
    CRolePairs pairs;
    constexpr qsizetype pairSize = 8;
    // Only whole pairs: a block of another length from elsewhere is never read past its end.
    for (qsizetype at = 0; at + pairSize <= bytes.size(); at += pairSize) {
        const auto *data = reinterpret_cast<const uchar *>(bytes.constData() + at);
        pairs.emplace_back(qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4));
    }
    return pairs;
}

QByteArray WritePairs(const CRolePairs &pairs)
{
    QByteArray bytes(qsizetype(pairs.size()) * 8, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    for (const auto &[role, field] : pairs) {
        qToLittleEndian<qint32>(role, data);
        qToLittleEndian<qint32>(field, data + 4);
        data += 8;
    }
    return bytes;
}

CRolePairs StoredPairs(XProject *project)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mIdentifyingFields);
    if (!project || !project->GetProjectStyle(style) ||
        !(style.m_members & CProjectStyle::mIdentifyingFields) ||
        style.m_identifyingFields.GetKind() != xvBytes)
        return {};
    const unsigned char *bytes = style.m_identifyingFields.GetBytes();
    const std::uint32_t length = style.m_identifyingFields.GetBytesLength();
    if (!bytes || !length)
        return {};
    return ReadPairs(QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(length)));
}

long KeyFieldOf(XProject *project)
{
    XVariant stored;
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    return services && services->Parameters().GetParamValue(kKeyFieldSetting, -1, stored) &&
                   stored.GetKind() == xvInt
               ? long(stored.GetInt())
               : kNoField;
}

} // namespace nmIdentifyFields

using namespace nmIdentifyFields;

void UnifyString(QString &s)
{
    CRoleNames::InUse().Unify(s);
}

QString GetIdentifyFieldName(IdentifyField role)
{
    return CRoleNames::InUse().Name(role);
}

IdentifyField GetIdentifyFieldID(const QString &name, int unified)
{
    return CRoleNames::InUse().Role(name, unified != 0);
}

bool IdentifyFieldAccepts(IdentifyField role, std::int32_t schema)
{
    const int kind = schema & 0xff;
    switch (roleKind(role)) {
    case EKind::Text:
        return kind >= 1 && kind <= 4;
    case EKind::Number:
        return kind == 3 || kind == 4;
    case EKind::Date:
        return kind == 6;
    case EKind::Picture:
        return kind == 5;
    }
    return false;
}

void GetIdentifyFieldMap(XProject *project, CRoleMap &map, const std::vector<long> *excluded,
                         long keyField)
{
    map.clear();
    if (!project)
        return;
    const std::vector<XPtr<CFieldDef>> fields = fieldsOf(project);
    auto fieldById = [&fields](long id) -> CFieldDef * {
        for (const XPtr<CFieldDef> &field : fields)
            if (field->GetId() == id)
                return field.Get();
        return nullptr;
    };
    auto serves = [&map](long id) {
        return std::any_of(map.begin(), map.end(), [id](const auto &e) { return e.second == id; });
    };

    // 1. The mapping the user stored.
    const CRolePairs stored = StoredPairs(project);
    if (!stored.empty()) {
        for (const auto &[role, id] : stored) {
            if (role < 1 || role > kRoleCount)
                continue; // a pair of no role (the empty result's (0, -1) among them)
            if (id == kUnmapped) {
                map[role] = kUnmapped;
                continue;
            }
            CFieldDef *field = fieldById(id);
            if (field && IdentifyFieldAccepts(role, field->TypeWord()) && !serves(id))
                map[role] = id;
        }
        return;
    }

    // 2. Detection: the change-tracking settings first.
    long nameField = kUnmapped, titleField = kUnmapped, idField = kUnmapped;
    if (!fields.empty())
        if (CTracking *tracking = CTracking::Of(fields.front()->AsDataUnknown())) {
            nameField = tracking->IdentifyField(0);
            titleField = tracking->IdentifyField(1);
            idField = tracking->IdentifyField(2);
        }
    // Without a key field given, the key field of the data the chart was made from.
    if (keyField == kNoField)
        keyField = KeyFieldOf(project);
    auto isExcluded = [excluded](long id) {
        return excluded && std::find(excluded->begin(), excluded->end(), id) != excluded->end();
    };
    if (nameField == kUnmapped || titleField == kUnmapped || idField == kUnmapped) {
        long fallback = kUnmapped, remembered = kUnmapped;
        long schemaName = kUnmapped, schemaTitle = kUnmapped, namedId = kUnmapped;
        for (const XPtr<CFieldDef> &field : fields) {
            const std::int32_t schema = field->TypeWord();
            if ((schema & 0xff) == 5 || isExcluded(field->GetId()))
                continue;
            const long id = field->GetId();
            if (fallback == kUnmapped)
                fallback = id;
            if ((schema & ~kFormulaBit) == kPersonNameSchema && schemaName == kUnmapped)
                schemaName = id;
            if ((schema & ~kFormulaBit) == kTitleSchema && schemaTitle == kUnmapped)
                schemaTitle = id;
            QString unified = field->NameText();
            UnifyString(unified);
            if (unified == QLatin1String("EMPLOYEEID") && namedId == kUnmapped)
                namedId = id;
            if (id == keyField)
                remembered = id;
        }
        if (nameField == kUnmapped)
            nameField = schemaName != kUnmapped ? schemaName : fallback;
        if (titleField == kUnmapped)
            titleField = schemaTitle != kUnmapped ? schemaTitle : kNoField;
        if (idField == kUnmapped)
            idField = namedId != kUnmapped ? namedId : remembered;
    }
    if (idField >= 0)
        map[3] = idField;
    if (nameField >= 0 && !serves(nameField))
        map[1] = nameField;
    if (titleField >= 0 && !serves(titleField))
        map[2] = titleField;

    // 3. The names: each field's name, unified form and type read once.
    const CRoleNames &names = CRoleNames::InUse();
    struct SNamed
    {
        CFieldDef *field;
        std::int32_t schema;
        QString name;
        QString unified;
    };
    std::vector<SNamed> named;
    named.reserve(fields.size());
    for (const XPtr<CFieldDef> &field : fields) {
        SNamed entry{field.Get(), field->TypeWord(), field->NameText(), QString()};
        if (entry.schema & kFormulaBit)
            continue;
        entry.unified = entry.name;
        names.Unify(entry.unified);
        named.push_back(std::move(entry));
    }
    for (IdentifyField role = 1; role <= kRoleCount; ++role) {
        if (map.count(role))
            continue;
        const QString name = names.Name(role);
        if (name.isEmpty())
            continue;
        QString unifiedRole = name;
        names.Unify(unifiedRole);
        for (int pass = 0; pass < 2; ++pass) {
            CFieldDef *found = nullptr;
            for (const SNamed &entry : named) {
                if ((pass == 0 ? entry.name : entry.unified) != (pass == 0 ? name : unifiedRole) ||
                    !IdentifyFieldAccepts(role, entry.schema))
                    continue;
                found = entry.field;
                break;
            }
            if (found) {
                if (!serves(found->GetId()))
                    map[role] = found->GetId();
                break;
            }
        }
    }
}

void GetTrackChangesFields(XProject *project, long &nameField, long &titleField, long &idField)
{
    CRoleMap map;
    GetIdentifyFieldMap(project, map, nullptr, -1);
    auto of = [&map](IdentifyField role) {
        const auto found = map.find(role);
        return found != map.end() ? found->second : kNoField;
    };
    nameField = of(1);
    titleField = of(2);
    idField = of(3);
}

} // namespace kvx
