#include "Marquelle/Writer/AmountRecord.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

namespace {

/// The base type of a currency field.
constexpr int amountRecordCurrencyType = 3;

/// The text of a fixed model text, up to its terminating zero and at most `limit` characters.
template <std::size_t N> QString amountRecordText(const std::array<char16_t, N> &text, int limit)
{
    qsizetype length = 0;
    while (length < qsizetype(N) && text[std::size_t(length)] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar *>(text.data()), qMin<qsizetype>(length, limit));
}

} // namespace

ChCopAmountInfo::ChCopAmountInfo(const kvx::CMoneyStyle &money)
    : m_format(fMoney | fDigits)
    , m_digits(money.m_decimals)
    , m_decimal(amountRecordText(money.m_decimalSeparator, 3))
    , m_thousand(amountRecordText(money.m_thousandsSeparator, 3))
    , m_currency(amountRecordText(money.m_currencySymbol, 6))
    , m_currencyBefore(money.m_positiveFormat == 0)
{
    if (!m_decimal.isEmpty() || !m_thousand.isEmpty())
        m_format |= fSeparators;
    if (money.m_leadingDigits != 0)
        m_format |= fSwitch | fSwitchTrue;
}

ChCopAmountInfo::ChCopAmountInfo(const kvx::CAmountStyle &amount)
    : m_format(fDigits)
    , m_digits(amount.m_decimals)
    , m_decimal(amountRecordText(amount.m_decimalSeparator, 3))
    , m_thousand(amountRecordText(amount.m_thousandsSeparator, 3))
{
    if (!m_decimal.isEmpty() || !m_thousand.isEmpty())
        m_format |= fSeparators;
    if (amount.m_leadingDigits != 0)
        m_format |= fSwitch | fSwitchTrue;
}

ChCopAmountInfo ChCopAmountInfo::OfField(kvx::CFieldDef &field)
{
    if (field.FieldType() == amountRecordCurrencyType) {
        kvx::CMoneyStyle money(kvx::CMoneyStyle::AllMembers);
        if (field.GetMoneyStyle(money))
            return ChCopAmountInfo(money);
        ChCopAmountInfo record;
        record.m_format = fMoney;
        return record;
    }
    kvx::CAmountStyle amount(kvx::CAmountStyle::AllMembers);
    if (field.GetAmountStyle(amount))
        return ChCopAmountInfo(amount);
    return ChCopAmountInfo();
}

bool ChCopAmountInfo::IsEqual(const ChCop &other) const
{
    const auto *amount = dynamic_cast<const ChCopAmountInfo *>(&other);
    return amount && amount->m_format == m_format && amount->m_digits == m_digits &&
           amount->m_decimal == m_decimal && amount->m_thousand == m_thousand &&
           amount->m_currency == m_currency && amount->m_currencyBefore == m_currencyBefore;
}

std::size_t ChCopAmountInfo::ExactHash() const
{
    std::size_t hash = std::size_t(m_format) * 31u + std::size_t(std::uint32_t(m_digits));
    for (const QString *text : {&m_decimal, &m_thousand, &m_currency})
        hash = hash * 0x100000001b3ull ^ qHash(*text);
    return hash * 2u + (m_currencyBefore ? 1u : 0u);
}

bool ChCopAmountInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "amountInfo");
    if (!item ||
        !writer.SetAttribute(item, "format", QString::number(m_format, 16).toUpper()))
        return false;
    if ((m_format & fDigits) &&
        !writer.SetAttribute(item, "iDigits", ZTML::CValueForms::FormatInteger(m_digits)))
        return false;
    if ((m_format & fSeparators) && (!writer.SetAttribute(item, "sDecimal", m_decimal) ||
                                     !writer.SetAttribute(item, "sThousand", m_thousand)))
        return false;
    if ((m_format & fMoney) &&
        (!writer.SetAttribute(item, "sCurrency", m_currency) ||
         !writer.SetAttribute(item, "cyBefore",
                              ZTML::CValueForms::FormatBoolean(m_currencyBefore))))
        return false;
    return true;
}

} // namespace ZT4_WRITE
