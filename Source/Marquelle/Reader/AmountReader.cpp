#include "Marquelle/Reader/AmountReader.h"

#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Project/Project.h"
#include "Marquelle/Reader/ReadContext.h"

namespace ZT4 {

namespace {

/// Format bits of the element.
enum : std::uint32_t {
    amountReaderMoney = 0x01,
    amountReaderSeparators = 0x02,
    amountReaderSwitch = 0x04,
    amountReaderSwitchTrue = 0x08,
    amountReaderDigits = 0x10,
};

/// Stores the first characters of `text` that the fixed text holds, with its end.
template <std::size_t N> void amountReaderStore(std::array<char16_t, N> &out, const QString &text)
{
    out.fill(0);
    const qsizetype length = qMin<qsizetype>(text.size(), qsizetype(N) - 1);
    for (qsizetype i = 0; i < length; ++i)
        out[std::size_t(i)] = char16_t(text[i].unicode());
}

/// Digits, separators and the switch, shared by both formats (their bits agree).
template <class Style>
void amountReaderCommon(CReadContext &context, _xmlNode *element, std::uint32_t format,
                        Style &style, std::int32_t presetDigits)
{
    if (format & amountReaderDigits) {
        std::int32_t digits = presetDigits;
        context.ReadInt(element, "@iDigits", digits);
        style.m_decimals = std::int16_t(digits);
        style.m_members |= Style::mDecimals;
    }
    if (format & amountReaderSeparators) {
        const QString decimal = context.AttrText(element, "@sDecimal");
        if (!decimal.isEmpty()) {
            amountReaderStore(style.m_decimalSeparator, decimal);
            style.m_members |= Style::mDecimalSeparator;
        }
        const QString thousand = context.AttrText(element, "@sThousand");
        if (!thousand.isEmpty()) {
            amountReaderStore(style.m_thousandsSeparator, thousand);
            style.m_members |= Style::mThousandsSeparator;
        }
    }
    if (format & amountReaderSwitch) {
        style.m_leadingDigits = (format & amountReaderSwitchTrue) ? -1 : 0;
        style.m_members |= Style::mLeadingDigits;
    }
}

} // namespace

void CAmt::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        kvx::CProject *project = context.Project();
        for (kvx::XProperty *format : {static_cast<kvx::XProperty *>(&m_amount),
                                       static_cast<kvx::XProperty *>(&m_money)}) {
            if (project)
                kvx::CDesignDefaults::Apply(format, &project->Services());
            format->SetMembers(format->GetAllMembers());
        }
        m_isMoney = false;
        return;
    }
    CAmt *base = context.Amounts().GetDefault();
    if (base == this)
        base = nullptr;
    std::uint32_t format = 0;
    const QString formatText = context.AttrText(element, "@format");
    bool parsed = false;
    const uint value = formatText.toUInt(&parsed, 16);
    if (!formatText.isEmpty() && parsed)
        format = value;
    m_isMoney = (format & amountReaderMoney) != 0;
    if (m_isMoney) {
        amountReaderCommon(context, element, format, m_money, 2);
        const QString before = context.AttrText(element, "@cyBefore");
        if (before == QLatin1String("true") || before == QLatin1String("false")) {
            const bool first = before == QLatin1String("true");
            m_money.m_positiveFormat = first ? 0 : 1;
            m_money.m_negativeFormat = first ? 2 : 5;
            m_money.m_members |= kvx::CMoneyStyle::mPositiveFormat |
                                 kvx::CMoneyStyle::mNegativeFormat;
        }
        const QString currency = context.AttrText(element, "@sCurrency");
        if (!currency.isEmpty()) {
            amountReaderStore(m_money.m_currencySymbol, currency);
            m_money.m_members |= kvx::CMoneyStyle::mCurrencySymbol;
        }
        if (base)
            m_money.CompleteMembers(base->m_money);
        return;
    }
    amountReaderCommon(context, element, format, m_amount, 3);
    if (base)
        m_amount.CompleteMembers(base->m_amount);
}

} // namespace ZT4
