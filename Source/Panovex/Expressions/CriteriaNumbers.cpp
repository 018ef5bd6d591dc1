#include "Panovex/Expressions/CriteriaNumbers.h"

#include "Common/UtilityLib/ZTAmountParser.h"
#include "Common/UtilityLib/ZTMoneyParser.h"
#include "Common/UtilityLib/ZTParserBase.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ValueStyleParsing.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProperty.h"

#include <cmath>

namespace kvx::criteria_numbers {

/// The number format of a money or number field, as its own values are written; none for
/// another field or one without a format.
std::optional<zt::ZTStyleFormat> FormatOf(XObj *field)
{
    auto *definition = dynamic_cast<XChFieldDef *>(field);
    CFieldDef *own = definition ? CFieldDef::Of(definition) : nullptr;
    if (!own) {
        // An item standing in for a field gives out its own format.
        auto *item = dynamic_cast<expression::INamed *>(field);
        XPtr<XProperty> format;
        const int type = item ? item->GetFieldType(&format) : 0;
        if (type == 3)
            if (auto *style = dynamic_cast<CMoneyStyle *>(format.Get()))
                return ParserFormatOf(*style);
        if (type == 4)
            if (auto *style = dynamic_cast<CAmountStyle *>(format.Get()))
                return ParserFormatOf(*style);
        return std::nullopt;
    }
    if (definition->FieldType() == 3) {
        CMoneyStyle style(CMoneyStyle::AllMembers);
        if (own->GetMoneyStyle(style))
            return ParserFormatOf(style);
    } else if (definition->FieldType() == 4) {
        CAmountStyle style(CAmountStyle::AllMembers);
        if (own->GetAmountStyle(style))
            return ParserFormatOf(style);
    }
    return std::nullopt;
}

/// A money or number field's contents read by its format: money by the money format, failing
/// that a number in the user's locale; a number by the amount format. Empty when unread.
XVariant Read(const QString &text, bool money, const zt::ZTStyleFormat *format)
{
    XVariant value;
    if (money) {
        zt::CZTMoneyParser parser;
        if (format)
            parser.SetStyleFormat(*format);
        else
            parser.Init(zt::platform::LOCALE_USER_DEFAULT);
        std::int64_t cy = 0;
        if (zt::isParseSuccess(parser.ParseCy(text, cy))) {
            value.SetMoney(cy);
            return value;
        }
    }
    zt::CZTAmountParser amount;
    if (!money && format)
        amount.SetStyleFormat(*format);
    else if (money)
        amount.Init(zt::platform::userDefaultLCID());
    else
        amount.Init(zt::platform::LOCALE_USER_DEFAULT);
    double number = 0.0;
    if (zt::isParseSuccess(amount.Parse(text, number)) && std::isfinite(number))
        value.SetAmount(number);
    return value;
}

} // namespace kvx::criteria_numbers
