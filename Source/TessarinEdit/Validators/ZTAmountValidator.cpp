#include "TessarinEdit/Validators/ZTAmountValidator.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Validators/ZTEditFormat.h"

namespace kvx {

CZTAmountValidator::CZTAmountValidator(XChField *field, XIFHolder *host)
    : CZTDoubleValidator(field, host)
{
    StartFromValue(field, host);
}

CZTAmountValidator::~CZTAmountValidator() = default;

void CZTAmountValidator::AmountFormatOf(XChField *field, CAmountStyle &format)
{
    format = CAmountStyle(CAmountStyle::AllMembers);
    CFieldDef *definition = DefinitionOf(field);
    if (!definition || !definition->GetAmountStyle(format))
        format.m_members = 0;
}

void CZTAmountValidator::FormatForEdit(XChField *field, const XVariant &value, XIFHolder *host,
                                       QString &out)
{
    CAmountStyle format(CAmountStyle::AllMembers);
    AmountFormatOf(field, format);
    FormatEditAmount(value, format, out, host);
}

bool CZTAmountValidator::ReadBack(const QString &text, XVariant &value)
{
    CAmountStyle format(CAmountStyle::AllMembers);
    AmountFormatOf(GetField(), format);
    double amount = 0;
    if (!ParseAmount(text, format, amount))
        return false;
    value.SetAmount(amount);
    return true;
}

bool CZTAmountValidator::ParseAmount(const QString &text, const CAmountStyle &format,
                                     double &result)
{
    using edit_format::FixedText;
    const auto &d = format.m_decimalSeparator;
    const auto &g = format.m_thousandsSeparator;
    const QString decimal = (format.m_members & CAmountStyle::mDecimalSeparator)
                                ? FixedText(d.data(), int(d.size()))
                                : QString();
    const QString thousands = (format.m_members & CAmountStyle::mThousandsSeparator)
                                  ? FixedText(g.data(), int(g.size()))
                                  : QString();
    const QString normal = edit_format::NormalisedNumberText(text, decimal, thousands, QString());
    const std::optional<double> number = zt::platform::doubleFromText(normal);
    if (!number)
        return false;
    result = *number;
    return true;
}

} // namespace kvx
