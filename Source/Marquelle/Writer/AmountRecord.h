#pragma once
// ZT4_WRITE::ChCopAmountInfo: the number format of one amount or money field as the writer
// collects it: the format bits (0x01 money, 0x02 separators given, 0x04 the switch given, 0x08
// its value, 0x10 digits given), the digits, the two separators (at most 3 characters each),
// the currency symbol (at most 6) and whether the symbol comes before the amount. The switch
// is the format's leading-digit setting, whose true value the model stores as -1. Written as
// "amountInfo" with the format bits in upper-case hexadecimal.

#include "Marquelle/Writer/StyleRecord.h"

#include <cstdint>

namespace kvx {
class CAmountStyle;
class CFieldDef;
class CMoneyStyle;
}

namespace ZT4_WRITE {

class ChCopAmountInfo final : public ChCop
{
public:
    enum : std::uint32_t {
        fMoney = 0x01,
        fSeparators = 0x02,
        fSwitch = 0x04,
        fSwitchTrue = 0x08,
        fDigits = 0x10,
    };

    /// The starting record: format 0, 2 digits, "." and ",", "$" before the amount.
    ChCopAmountInfo() = default;
    explicit ChCopAmountInfo(const kvx::CMoneyStyle &money);
    explicit ChCopAmountInfo(const kvx::CAmountStyle &amount);
    /// The record of a field definition: its money format for a currency field, its amount
    /// format for any other. A field that answers no format gives the starting record, marked
    /// money for a currency field.
    static ChCopAmountInfo OfField(kvx::CFieldDef &field);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("AmountInfo_"); }
    std::size_t ExactHash() const override;

    std::uint32_t Format() const { return m_format; }
    std::int32_t Digits() const { return m_digits; }
    const QString &Decimal() const { return m_decimal; }
    const QString &Thousand() const { return m_thousand; }
    const QString &Currency() const { return m_currency; }
    bool CurrencyBefore() const { return m_currencyBefore; }

private:
    std::uint32_t m_format = 0;
    std::int32_t m_digits = 2;
    QString m_decimal = QStringLiteral(".");
    QString m_thousand = QStringLiteral(",");
    QString m_currency = QStringLiteral("$");
    bool m_currencyBefore = true;
};

} // namespace ZT4_WRITE
