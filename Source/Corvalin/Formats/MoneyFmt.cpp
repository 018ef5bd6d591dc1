#include "Corvalin/Formats/MoneyFmt.h"

#include "Corvalin/Formats/NumberFormatSupport_p.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {

using namespace numberformats;

/// The currency symbol record carries at most this many code units.
constexpr int symbolRecordUnits = 6;

// Record tags: field number times 16 plus the value type.
enum : int {
    tagPositiveFormat = 0x62,
    tagCurrencySymbol = 0x73,
    tagMoneyDisplay = 0x82,
    tagMoneyLeadingDigits = 0x92,
};

NumberValue valueOf(const CMoneyStyle &money)
{
    NumberValue value = numberValueOf(money);
    value.positive = money.m_positiveFormat;
    value.symbol = terminated(money.m_currencySymbol);
    return value;
}

NumberValue valueOf(const CMoneyFmt &money)
{
    NumberValue value = numberValueOfFormat(money);
    value.positive = money.m_positiveFormat;
    value.symbol = money.m_currencySymbol;
    return value;
}

constexpr FormatField<CMoneyFmt> kMoneyFmtFields[] = {
    displayField<CMoneyFmt>(tagMoneyDisplay),
    field<&CMoneyFmt::m_grouping>(tagGrouping),
    unitsField<&CMoneyFmt::m_thousandsSeparator, 3>(tagThousandsSeparator),
    field<&CMoneyFmt::m_decimals>(tagDecimals),
    unitsField<&CMoneyFmt::m_decimalSeparator, 3>(tagDecimalSeparator),
    field<&CMoneyFmt::m_negativeFormat>(tagNegativeFormat),
    field<&CMoneyFmt::m_positiveFormat>(tagPositiveFormat),
    unitsField<&CMoneyFmt::m_currencySymbol, symbolRecordUnits, symbolRecordUnits>(
        tagCurrencySymbol),
    leadingDigitsField<CMoneyFmt>(tagMoneyLeadingDigits),
};

} // namespace

bool CMoneyFmt::CanTake(const XProperty *property)
{
    const CMoneyStyle *money = styleOf<CMoneyStyle>(property);
    return money && (money->m_members & Covered) == Covered;
}

bool CMoneyFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CMoneyFmt>(prototype, classId, hash))
        return *own;
    const CMoneyStyle *money = styleOf<CMoneyStyle>(prototype);
    if (!money)
        return false;
    hash = valueOf(*money).Hash();
    return true;
}

bool CMoneyFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CMoneyFmt>(other))
        return valueOf(*format) == valueOf(*this);
    const CMoneyStyle *money = styleOf<CMoneyStyle>(other);
    return money && valueOf(*money) == valueOf(*this);
}

std::size_t CMoneyFmt::HashKey()
{
    return valueOf(*this).Hash();
}

void CMoneyFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kMoneyFmtFields, *this, action, versionOf(action));
}

void CMoneyFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord(kMoneyFmtFields, *this, tag, data, count);
}

ERecordFault CMoneyFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CMoneyFmt>(kMoneyFmtFields, tag, data, count);
}

void CMoneyFmt::SetValue(const XVariant &value)
{
    const CMoneyStyle *money = styleOf<CMoneyStyle>(value);
    if (!money || (money->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    const NumberValue taken = valueOf(*money);
    takeNumberValue(*this, taken);
    m_positiveFormat = taken.positive;
    m_currencySymbol = taken.symbol;
}

bool CMoneyFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CMoneyStyle *money = styleOf<CMoneyStyle>(out);
    if (!money)
        return false;
    const std::int32_t asked = money->m_members & Covered;
    money->m_members = asked;
    fillNumberMembers(*money, *this, asked);
    if (asked & CMoneyStyle::mPositiveFormat)
        money->m_positiveFormat = m_positiveFormat;
    if (asked & CMoneyStyle::mCurrencySymbol)
        money->m_currencySymbol = m_currencySymbol;
    property->SetApplicableMembers(Covered);
    return true;
}

CMoneyFmt0::CMoneyFmt0(CDataUnknown *holder, int id, const XEnvironment *environment)
    : CMoneyFmt(holder, id)
{
    QString text;
    m_grouping = localeNumber(environment, 0x18, 3);
    m_thousandsSeparator =
        unitsOf<4>(localeText(environment, 0x17, text) ? text : QStringLiteral(","), 3);
    m_decimals = localeNumber(environment, 0x19, 2);
    m_decimalSeparator =
        unitsOf<4>(localeText(environment, 0x16, text) ? text : QStringLiteral("."), 3);
    m_display = 0;
    m_negativeFormat = localeNumber(environment, 0x1c, 2);
    m_positiveFormat = localeNumber(environment, 0x1b, 0);
    m_currencySymbol =
        unitsOf<7>(localeText(environment, 0x14, text) ? text : QStringLiteral("$"), 5);
    m_leadingDigits = leadingDigitsFromLocale(environment, -1);
}

XPtr<CDataCached> CMoneyFmt0::Make(CDataUnknown *holder, int id, const XEnvironment *environment)
{
    return XPtr<CDataCached>(new CMoneyFmt0(holder, id, environment));
}
} // namespace kvx
