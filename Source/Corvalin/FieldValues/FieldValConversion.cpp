#include "Corvalin/FieldValues/FieldValConversion.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cmath>
#include <cstdint>

namespace kvx {

namespace {

enum class EValConversion {
    none,
    copy,
    parseMoney,
    parseAmount,
    format,
    moneyToAmount,
    amountToMoney
};

/// The conversion from storage type `from` to `to` (both 1 to 6).
EValConversion valConversionOf(int from, int to)
{
    using C = EValConversion;
    static constexpr C table[6][6] = {
        {C::copy, C::copy, C::parseMoney, C::parseAmount, C::none, C::none},
        {C::copy, C::copy, C::none, C::none, C::none, C::none},
        {C::format, C::none, C::copy, C::moneyToAmount, C::none, C::none},
        {C::format, C::none, C::amountToMoney, C::copy, C::none, C::none},
        {C::none, C::none, C::none, C::none, C::copy, C::none},
        {C::none, C::none, C::none, C::none, C::none, C::copy},
    };
    return table[from - 1][to - 1];
}

/// The largest magnitude money holds (in units).
constexpr double valConversionMoneyLimit = 922337203685477.625;

const XLocaleInfo *valConversionLocale(XChFieldVal *value)
{
    XProject *project = XGetProject(value);
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    const XLocaleInfo *locale = host ? host->getLocaleInfo() : nullptr;
    return locale ? locale : &CQtLocaleInfo::UserDefault();
}

/// `amount` in ten-thousandths, rounded to four decimals with halves to even; false beyond the
/// money range. Whole units and the fraction are scaled apart, so that large amounts keep
/// every digit the double holds; the limit's own fraction would pass the largest 64-bit
/// number, which is refused too.
bool valConversionToMoney(double amount, std::int64_t &out)
{
    if (!(std::fabs(amount) <= valConversionMoneyLimit))
        return false;
    const double whole = std::trunc(amount);
    const auto fraction = static_cast<std::int64_t>(std::nearbyint((amount - whole) * 10000.0));
    std::int64_t scaled = 0;
    return !__builtin_mul_overflow(static_cast<std::int64_t>(whole), std::int64_t{10000},
                                   &scaled) &&
           !__builtin_add_overflow(scaled, fraction, &out);
}

bool valConversionRead(XChFieldVal *value, XVariant &out)
{
    CDataUnknown *data = value->AsDataUnknown();
    return data && data->GetValue(out);
}

bool convertFieldValue(XChFieldVal *value, kvxutils::EFieldType target, XLocaleInfo *locale,
                       XVariant &out)
{
    using namespace kvxutils;
    if (!value)
        return false;
    const int from = value->GetType();
    if (from < ftText || from > ftDate || target < ftText || target > ftDate)
        return false;
    const EValConversion conversion = valConversionOf(from, target);
    if (conversion == EValConversion::none)
        return false;
    const XLocaleInfo *use = locale ? locale : valConversionLocale(value);

    XVariant stored;
    valConversionRead(value, stored);
    switch (conversion) {
    case EValConversion::none:
        return false;
    case EValConversion::copy:
        out = stored;
        break;
    case EValConversion::parseMoney: {
        const QString text = stored.GetText();
        std::int64_t money = 0;
        if (use->ParseMoney(text, money, nullptr) || use->ParsePercent(text, money))
            out.SetMoney(money);
        else
            out.Clear();
        break;
    }
    case EValConversion::parseAmount: {
        double amount = 0;
        if (use->ParseAmount(stored.GetText(), amount, nullptr))
            out.SetDouble(amount, xvAmount);
        else
            out.Clear();
        break;
    }
    case EValConversion::format: {
        out = stored;
        XPtr<XChFieldDef> definition;
        CFieldDef *fieldDef =
            value->GetFieldDef(&definition) ? CFieldDef::Of(definition.Get()) : nullptr;
        if (fieldDef)
            fieldDef->FormatValue(out);
        break;
    }
    case EValConversion::moneyToAmount:
        // The stored number is read whatever its kind: an empty money converts to 0.
        out.SetDouble(static_cast<double>(stored.GetMoney()) / 10000.0, xvAmount);
        break;
    case EValConversion::amountToMoney: {
        std::int64_t money = 0;
        if (valConversionToMoney(stored.GetDouble(), money))
            out.SetMoney(money);
        else
            out.Clear();
        break;
    }
    }
    return true;
}

} // namespace

} // namespace kvx

namespace kvxutils {

bool XConvertFieldVal(kvx::XChFieldVal *value, EFieldType target, kvx::XLocaleInfo *locale,
                      kvx::XVariant &out)
{
    return kvx::convertFieldValue(value, target, locale, out);
}

} // namespace kvxutils
