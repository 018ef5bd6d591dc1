#include "Tessarin/Services/Comparer.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Platform/Locale/Collator.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ICompareCacher.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace kvx {

namespace comparer {

enum : int {
    typeText = 1,
    typeName = 2,
    typeMoney = 3,
    typeAmount = 4,
    typePicture = 5,
    typeDate = 6
};

/// The type word: the field type in the low byte, its format in the next.
std::int32_t typeWordOf(XChFieldVal *value)
{
    return value->GetSchema() & 0xffff;
}

bool isDigitStringFormat(std::int32_t word)
{
    return word == 0x201 || word == 0x301 || word == 0x401 || word == 0x501;
}

int sign(int result)
{
    return (result > 0) - (result < 0);
}

/// The user locale's collation of two texts. The collation is opened once per thread and
/// again when the user's locale changes, not at every comparison of a sort.
int collate(const QString &first, const QString &second)
{
    thread_local std::unique_ptr<zt::platform::Collator> collator;
    // The same characters collate equal at every strength (compared as code units here: a
    // sort of repeated texts asks this for most of its comparisons).
    if (first.size() == second.size() &&
        std::memcmp(first.constData(), second.constData(),
                    std::size_t(first.size()) * sizeof(QChar)) == 0)
        return 0;
    const zt::platform::LCID lcid = zt::platform::userDefaultLCID();
    if (!collator || collator->Locale() != lcid)
        collator = std::make_unique<zt::platform::Collator>(lcid);
    return sign(collator->Compare(first, second));
}

bool readValue(XChFieldVal *value, XVariant &out)
{
    out.Clear();
    CDataUnknown *data = value->AsDataUnknown();
    return data && data->GetValue(out);
}

/// The value through the cache when it gives one, else read from the value.
void valueOf(XChFieldVal *value, ICompareCacher *cache, XVariant &out)
{
    if (cache && cache->GetCachedValue(value, out))
        return;
    readValue(value, out);
}

/// The display text of `value` whose stored value is `shown` (its format applied), line
/// breaks kept; empty when the display value is no text.
QString displayTextOf(XChFieldVal *value, XVariant shown)
{
    XPtr<XChFieldDef> keep;
    CFieldDef *definition = value->GetFieldDef(&keep) ? CFieldDef::Of(keep.Get()) : nullptr;
    if (definition)
        definition->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

/// The display text of a value read now.
QString displayTextOf(XChFieldVal *value)
{
    XVariant shown;
    if (!readValue(value, shown))
        return {};
    return displayTextOf(value, std::move(shown));
}

QString valueTextOf(XChFieldVal *value, ICompareCacher *cache)
{
    QString text;
    if (cache && cache->GetCachedValueText(value, text))
        return text;
    return displayTextOf(value);
}

/// Whether two texts hold the same characters (read in place, no copy made).
bool sameText(const XVariant &a, const XVariant &b)
{
    const std::uint32_t length = a.GetTextLength();
    return length == b.GetTextLength() &&
           std::memcmp(a.GetTextData(), b.GetTextData(), length * sizeof(char16_t)) == 0;
}

/// Whether both values belong to one field definition (then equal stored values show the
/// same text).
bool sameDefinition(XChFieldVal *a, XChFieldVal *b)
{
    XPtr<XChFieldDef> first;
    XPtr<XChFieldDef> second;
    return a->GetFieldDef(&first) && b->GetFieldDef(&second) && first && first == second;
}

/// Both kinds `kind`: `ordered`; only the first: 1; only the second: -1; neither: 0.
template <typename Ordered>
int byKind(const XVariant &a, const XVariant &b, std::int32_t kind, Ordered ordered)
{
    const bool first = a.GetKind() == kind;
    const bool second = b.GetKind() == kind;
    if (first && second)
        return ordered();
    return first ? 1 : (second ? -1 : 0);
}

/// Doubles in order; a value that is no number sorts after every number, equal to another.
int compareDoubles(double a, double b)
{
    const bool aNumber = !std::isnan(a);
    const bool bNumber = !std::isnan(b);
    if (!aNumber || !bNumber)
        return aNumber == bNumber ? 0 : (aNumber ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

/// A date as one continuous number: a date before 30 December 1899 is stored as a negative
/// whole day with a positive fraction of the day.
double continuousDate(double date)
{
    if (date >= 0)
        return date;
    const double day = std::ceil(date);
    return day - (date - day);
}

/// Money, amounts or dates of one type `type`, both not empty; 0 for any other type.
int compareNumbers(int type, const XVariant &a, const XVariant &b)
{
    switch (type) {
    case typeMoney:
        return byKind(a, b, xvMoney, [&] {
            const std::int64_t x = a.GetMoney();
            const std::int64_t y = b.GetMoney();
            return x < y ? -1 : (x > y ? 1 : 0);
        });
    case typeAmount:
        return byKind(a, b, xvAmount, [&] { return compareDoubles(a.GetDouble(), b.GetDouble()); });
    case typeDate:
        return byKind(a, b, xvDate, [&] {
            return compareDoubles(continuousDate(a.GetDouble()), continuousDate(b.GetDouble()));
        });
    default: // pictures and any other type have no order
        return 0;
    }
}

/// Type words rank by type first, then by the whole word.
int compareWords(std::int32_t word, std::int32_t otherWord)
{
    const int type = word & 0xff;
    const int otherType = otherWord & 0xff;
    if (type != otherType)
        return type < otherType ? -1 : 1;
    if (word != otherWord)
        return word < otherWord ? -1 : 1;
    return 0;
}

/// Two keys of one type word that is no name's, as CompareFieldVals compares their values.
int compareKeys(const CCompareKey &a, const CCompareKey &b)
{
    const bool aEmpty = a.kind == xvEmpty;
    const bool bEmpty = b.kind == xvEmpty;
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty ? 0 : (aEmpty ? -1 : 1);
    int kind = 0;
    switch (a.typeWord & 0xff) {
    case typeText:
        kind = xvText;
        break;
    case typeMoney:
        kind = xvMoney;
        break;
    case typeAmount:
        kind = xvAmount;
        break;
    case typeDate:
        kind = xvDate;
        break;
    default: // pictures and any other type have no order
        return 0;
    }
    // A value of the type's own kind sorts after one of another kind.
    if (a.kind != kind || b.kind != kind)
        return a.kind == kind ? 1 : (b.kind == kind ? -1 : 0);
    switch (kind) {
    case xvMoney:
        return a.money < b.money ? -1 : (a.money > b.money ? 1 : 0);
    case xvText:
        if (isDigitStringFormat(a.typeWord)) {
            QString first = a.text;
            QString second = b.text;
            CComparer::PreparePhoneStringsToCompare(first, second);
            return collate(first, second);
        }
        return collate(a.text, b.text);
    default: // amounts and dates
        return compareDoubles(a.number, b.number);
    }
}

int compareTexts(XChFieldVal *a, XChFieldVal *b, std::int32_t word, const XVariant &va,
                 const XVariant &vb, ICompareCacher *cache)
{
    return byKind(va, vb, xvText, [&] {
        if (isDigitStringFormat(word)) {
            QString first = va.GetText();
            QString second = vb.GetText();
            CComparer::PreparePhoneStringsToCompare(first, second);
            return collate(first, second);
        }
        if (cache)
            return collate(valueTextOf(a, cache), valueTextOf(b, cache));
        // Without a cache the stored values read already are formatted, and two equal ones of
        // one definition show one text: a sort of repeated texts asks this most often.
        if (sameText(va, vb) && sameDefinition(a, b))
            return 0;
        return collate(displayTextOf(a, va), displayTextOf(b, vb));
    });
}

int compareNames(XChFieldVal *a, XChFieldVal *b, const XVariant &va, const XVariant &vb,
                 ICompareCacher *cache, CProjectServices *project)
{
    QString first;
    QString second;
    if (cache && cache->GetCachedNameText(a, first) && cache->GetCachedNameText(b, second))
        return collate(first, second);
    XIFHolder *host = project->Document().Holder();
    const XLocaleInfo *locale = host ? host->getLocaleInfo() : nullptr;
    if (locale && va.GetKind() == xvText && vb.GetKind() == xvText)
        return sign(locale->CompareNames(va.GetText(), vb.GetText()));
    return compareTexts(a, b, typeWordOf(a), va, vb, cache);
}

} // namespace comparer

int CComparer::CompareFieldVals(XChFieldVal *first, XChFieldVal *second, ICompareCacher *cache)
{
    namespace cm = comparer;
    if (!first || !second)
        return 0;
    // A cache that keeps keys answers everything but names from the two keys alone.
    if (cache) {
        const CCompareKey *firstKey = cache->GetCachedKey(first);
        const CCompareKey *secondKey = firstKey ? cache->GetCachedKey(second) : nullptr;
        if (secondKey) {
            if (const int byWord = cm::compareWords(firstKey->typeWord, secondKey->typeWord))
                return byWord;
            if ((firstKey->typeWord & 0xff) != cm::typeName)
                return cm::compareKeys(*firstKey, *secondKey);
        }
    }
    // Values of different kinds rank by their type and type word, so that a list of several
    // kinds sorts into one order.
    const std::int32_t word = cm::typeWordOf(first);
    if (const int byWord = cm::compareWords(word, cm::typeWordOf(second)))
        return byWord;
    const int type = word & 0xff;
    XVariant a;
    XVariant b;
    cm::valueOf(first, cache, a);
    cm::valueOf(second, cache, b);
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() == b.IsEmpty() ? 0 : (a.IsEmpty() ? -1 : 1);

    switch (type) {
    case cm::typeName: {
        // Names are compared by the host of the values' project; a value of no project
        // ranks after those of one.
        CProjectServices *project = ProjectOf(first->AsDataUnknown());
        CProjectServices *otherProject = ProjectOf(second->AsDataUnknown());
        if (!project || !otherProject)
            return project ? -1 : (otherProject ? 1 : 0);
        return cm::compareNames(first, second, a, b, cache, project);
    }
    case cm::typeText:
        return cm::compareTexts(first, second, word, a, b, cache);
    default:
        return cm::compareNumbers(type, a, b);
    }
}

void CComparer::MakeCompareKey(XChFieldVal *value, CCompareKey &key)
{
    namespace cm = comparer;
    key = CCompareKey{};
    if (!value)
        return;
    key.typeWord = cm::typeWordOf(value);
    XVariant stored;
    cm::readValue(value, stored);
    key.kind = stored.GetKind();
    switch (key.kind) {
    case xvMoney:
        key.money = stored.GetMoney();
        break;
    case xvAmount:
        key.number = stored.GetDouble();
        break;
    case xvDate:
        key.number = cm::continuousDate(stored.GetDouble());
        break;
    case xvText:
        // Texts of the digit-string formats compare by their stored text, all others by the
        // text they show.
        if ((key.typeWord & 0xff) == cm::typeText && !cm::isDigitStringFormat(key.typeWord))
            key.text = cm::displayTextOf(value, stored);
        else
            key.text = stored.GetText();
        break;
    default:
        break;
    }
}

int CComparer::CompareFields(XChField *first, XChField *second)
{
    if (!first || !second)
        return 0;
    XPtr<XChFieldVal> a;
    XPtr<XChFieldVal> b;
    if (!first->GetFieldVal(&a) || !a || !second->GetFieldVal(&b) || !b)
        return 0;
    return CompareFieldVals(a.Get(), b.Get(), nullptr);
}

int CComparer::CompareFields(XChPosition *first, XChPosition *second, const QString &name)
{
    if (!first || !second || name.isEmpty())
        return 0;
    XChField *a = nullptr;
    XChField *b = nullptr;
    int result = 0;
    if (GetFieldByName(&a, first, name) && GetFieldByName(&b, second, name))
        result = CompareFields(a, b);
    if (a)
        a->Release();
    if (b)
        b->Release();
    return result;
}

bool CComparer::GetFieldByName(XChField **out, XChPosition *box, const QString &name)
{
    if (!out)
        return false;
    *out = nullptr;
    CPosition *position = CPosition::Of(box);
    CProjectServices *project = position ? ProjectOf(position) : nullptr;
    if (!project || name.isEmpty())
        return false;
    // The box's fields in the project's order of field definitions.
    for (const XPtr<CDataUnknown> &entry : project->Fields().FieldDefsInOrder()) {
        CFieldDef *definition = entry ? entry->AsFieldDefinition() : nullptr;
        if (!definition)
            continue;
        XPtr<XObj> found;
        if (!position->FindField(definition->CDataTNamed::GetId(), &found))
            continue;
        CFieldFmt *field = CFieldFmt::Of(found.Get());
        if (!field)
            continue;
        XVariant shown;
        if (field->HasName())
            field->GetDisplayName(shown);
        const QString fieldName =
            shown.GetKind() == xvText ? shown.GetText() : QStringLiteral("--invalid name--");
        if (fieldName != name)
            continue;
        *out = field;
        field->AddRef();
        return true;
    }
    return false;
}

std::vector<long> CComparer::FieldDefIdsByName(XChPosition *box, const QString &name)
{
    std::vector<long> ids;
    CPosition *position = CPosition::Of(box);
    CProjectServices *project = position ? ProjectOf(position) : nullptr;
    if (!project || name.isEmpty())
        return ids;
    for (const XPtr<CDataUnknown> &entry : project->Fields().FieldDefsInOrder()) {
        CFieldDef *definition = entry ? entry->AsFieldDefinition() : nullptr;
        if (!definition)
            continue;
        XVariant shown;
        if (definition->HasName())
            definition->GetDisplayName(shown);
        if (shown.GetKind() == xvText && shown.GetText() == name)
            ids.push_back(long(definition->CDataTNamed::GetId()));
    }
    return ids;
}

bool CComparer::GetFieldByIds(XChField **out, XChPosition *box, const std::vector<long> &defIds)
{
    if (!out)
        return false;
    *out = nullptr;
    CPosition *position = CPosition::Of(box);
    if (!position)
        return false;
    for (long defId : defIds) {
        XPtr<XObj> found;
        if (!position->FindField(defId, &found))
            continue;
        if (CFieldFmt *field = CFieldFmt::Of(found.Get())) {
            *out = field;
            field->AddRef();
            return true;
        }
    }
    return false;
}

bool CComparer::GetFieldText(QString &out, XChField *field)
{
    out.clear();
    if (!field)
        return false;
    XPtr<XChFieldVal> value;
    if (!field->GetFieldVal(&value) || !value)
        return false;
    return GetValueText(out, value.Get(), field->GetType());
}

bool CComparer::GetValueText(QString &out, XChFieldVal *held, int type)
{
    namespace cm = comparer;
    out.clear();
    if (!held)
        return false;
    XPtr<XChFieldVal> value(held);
    switch (type) {
    case cm::typePicture: {
        // A picture of a file or an address gives where it is; one kept in the chart says so.
        XVariant stored;
        cm::readValue(value.Get(), stored);
        auto *picture = stored.GetKind() == xvObject
                            ? dynamic_cast<kvxpu::IPUPicture *>(stored.GetObject())
                            : nullptr;
        if (!picture || picture->GetPictureId() == 0)
            break;
        const int source = picture->GetSourceKind();
        if (source == 1 || source == 2)
            picture->GetPath(out);
        else
            out = QStringLiteral("EMBEDDED");
        break;
    }
    case cm::typeName: {
        XVariant stored;
        if (cm::readValue(value.Get(), stored) && stored.GetKind() == xvText) {
            out = stored.GetText();
            out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            out.replace(QLatin1Char('\r'), QLatin1Char(' '));
            out.replace(QLatin1Char('\n'), QLatin1Char(' '));
        } else {
            out = cm::displayTextOf(value.Get());
        }
        break;
    }
    case cm::typeText:
    case cm::typeDate:
        out = cm::displayTextOf(value.Get());
        break;
    case cm::typeMoney:
    case cm::typeAmount: {
        out = cm::displayTextOf(value.Get());
        QString separator;
        zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT,
                                    zt::platform::LOCALE_STHOUSAND, separator);
        out.remove(separator.isEmpty() ? QChar(u' ') : separator.front());
        break;
    }
    default:
        break;
    }
    return !out.isEmpty();
}

void CComparer::PreparePhoneStringToCompare(QString &text)
{
    text.removeIf(
        [](QChar c) { return c == u'-' || c == u'+' || c == u'(' || c == u')' || c == u' '; });
}

void CComparer::PreparePhoneStringsToCompare(QString &first, QString &second)
{
    PreparePhoneStringToCompare(first);
    PreparePhoneStringToCompare(second);
    const auto difference = static_cast<int>(first.size() - second.size());
    if (difference > 0)
        AddLeadingZeros(second, difference);
    else
        AddLeadingZeros(first, -difference);
}

void CComparer::AddLeadingZeros(QString &text, int count)
{
    if (count > 0)
        text.prepend(QString(count, QChar(u'0')));
}

} // namespace kvx
