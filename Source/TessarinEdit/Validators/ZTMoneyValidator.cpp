#include "TessarinEdit/Validators/ZTMoneyValidator.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Validators/ZTEditFormat.h"

namespace kvx {

CZTMoneyValidator::CZTMoneyValidator(XChField *field, XIFHolder *host)
    : CZTDoubleValidator(field, host)
{
    StartFromValue(field, host);
}

CZTMoneyValidator::~CZTMoneyValidator() = default;

void CZTMoneyValidator::MoneyFormatOf(XChField *field, CMoneyStyle &format)
{
    format = CMoneyStyle(CMoneyStyle::AllMembers);
    CFieldDef *definition = DefinitionOf(field);
    if (!definition || !definition->GetMoneyStyle(format))
        format.m_members = 0;
}

void CZTMoneyValidator::FormatForEdit(XChField *field, const XVariant &value, XIFHolder *host,
                                      QString &out)
{
    CMoneyStyle format(CMoneyStyle::AllMembers);
    MoneyFormatOf(field, format);
    FormatEditMoney(value, format, out, host);
}

bool CZTMoneyValidator::ReadBack(const QString &text, XVariant &value)
{
    CMoneyStyle format(CMoneyStyle::AllMembers);
    MoneyFormatOf(GetField(), format);
    std::int64_t money = 0;
    // A sum beyond the currency range reads as the overflow marker: it is refused like text
    // that does not read, so it is never written over the value.
    if (!ParseMoney(text, format, money) || money == edit_format::moneyOverflow)
        return false;
    value.SetMoney(money);
    return true;
}

bool CZTMoneyValidator::ParseMoney(const QString &text, const CMoneyStyle &format,
                                   std::int64_t &result)
{
    using edit_format::FixedText;
    const auto &d = format.m_decimalSeparator;
    const auto &g = format.m_thousandsSeparator;
    const auto &c = format.m_currencySymbol;
    const QString decimal = (format.m_members & CMoneyStyle::mDecimalSeparator)
                                ? FixedText(d.data(), int(d.size()))
                                : QString();
    const QString thousands = (format.m_members & CMoneyStyle::mThousandsSeparator)
                                  ? FixedText(g.data(), int(g.size()))
                                  : QString();
    const QString symbol = (format.m_members & CMoneyStyle::mCurrencySymbol)
                               ? FixedText(c.data(), int(c.size()))
                               : QString();
    const QString normal = edit_format::NormalisedNumberText(text, decimal, thousands, symbol);
    if (const std::optional<std::int64_t> money = zt::platform::currencyFromText(normal)) {
        result = *money;
        return true;
    }
    // A number the currency type cannot hold is the overflow marker, not a failure.
    if (zt::platform::doubleFromText(normal)) {
        result = edit_format::moneyOverflow;
        return true;
    }
    return false;
}

} // namespace kvx
