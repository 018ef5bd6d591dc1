#include "Corvalin/Formats/AmountFmt.h"

#include "Corvalin/Formats/NumberFormatSupport_p.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {

using namespace numberformats;

// Record tags: field number times 16 plus the value type.
enum : int {
    tagAmountDisplay = 0x62,
    tagAmountLeadingDigits = 0x72,
};

NumberValue valueOf(const CAmountStyle &amount)
{
    return numberValueOf(amount);
}

NumberValue valueOf(const CAmountFmt &amount)
{
    return numberValueOfFormat(amount);
}

constexpr FormatField<CAmountFmt> kAmountFmtFields[] = {
    displayField<CAmountFmt>(tagAmountDisplay),
    field<&CAmountFmt::m_grouping>(tagGrouping),
    unitsField<&CAmountFmt::m_thousandsSeparator, 3>(tagThousandsSeparator),
    field<&CAmountFmt::m_decimals>(tagDecimals),
    unitsField<&CAmountFmt::m_decimalSeparator, 3>(tagDecimalSeparator),
    field<&CAmountFmt::m_negativeFormat>(tagNegativeFormat),
    leadingDigitsField<CAmountFmt>(tagAmountLeadingDigits),
};

} // namespace

bool CAmountFmt::CanTake(const XProperty *property)
{
    const CAmountStyle *amount = styleOf<CAmountStyle>(property);
    return amount && (amount->m_members & Covered) == Covered;
}

bool CAmountFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CAmountFmt>(prototype, classId, hash))
        return *own;
    const CAmountStyle *amount = styleOf<CAmountStyle>(prototype);
    if (!amount)
        return false;
    hash = valueOf(*amount).Hash();
    return true;
}

bool CAmountFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CAmountFmt>(other))
        return valueOf(*format) == valueOf(*this);
    const CAmountStyle *amount = styleOf<CAmountStyle>(other);
    return amount && valueOf(*amount) == valueOf(*this);
}

std::size_t CAmountFmt::HashKey()
{
    return valueOf(*this).Hash();
}

void CAmountFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kAmountFmtFields, *this, action, versionOf(action));
}

void CAmountFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord(kAmountFmtFields, *this, tag, data, count);
}

ERecordFault CAmountFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CAmountFmt>(kAmountFmtFields, tag, data, count);
}

void CAmountFmt::SetValue(const XVariant &value)
{
    const CAmountStyle *amount = styleOf<CAmountStyle>(value);
    if (!amount || (amount->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    takeNumberValue(*this, valueOf(*amount));
}

bool CAmountFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CAmountStyle *amount = styleOf<CAmountStyle>(out);
    if (!amount)
        return false;
    const std::int32_t asked = amount->m_members & Covered;
    amount->m_members = asked;
    fillNumberMembers(*amount, *this, asked);
    property->SetApplicableMembers(Covered);
    return true;
}

CAmountFmt0::CAmountFmt0(CDataUnknown *holder, int id, const XEnvironment *environment)
    : CAmountFmt(holder, id)
{
    QString text;
    m_grouping = localeNumber(environment, 0x10, 3);
    m_thousandsSeparator =
        unitsOf<4>(localeText(environment, 0x0f, text) ? text : QStringLiteral(","), 3);
    m_decimals = 0;
    m_decimalSeparator =
        unitsOf<4>(localeText(environment, 0x0e, text) ? text : QStringLiteral("."), 3);
    m_display = 0;
    m_negativeFormat = localeNumber(environment, 0x1010, 2);
    m_leadingDigits = leadingDigitsFromLocale(environment, 0);
}

XPtr<CDataCached> CAmountFmt0::Make(CDataUnknown *holder, int id, const XEnvironment *environment)
{
    return XPtr<CDataCached>(new CAmountFmt0(holder, id, environment));
}
} // namespace kvx
