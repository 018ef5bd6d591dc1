#include "ZentrelClient/Model/ZTValueConversion.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"

namespace kvx {

std::int64_t CZTValueConversion::MoneyFromAmount(double amount)
{
    return zt::platform::currencyFromDouble(amount).value_or(kNullCurrency);
}

double CZTValueConversion::AmountFromMoney(std::int64_t money)
{
    if (money == kNullCurrency)
        return kNullCurrencyAmount;
    return zt::platform::doubleFromCurrency(money);
}

XVariant CZTValueConversion::ForTarget(const XVariant &value, XChFieldVal *source, int targetType,
                                       int targetKind)
{
    XVariant converted = value;
    if (value.GetKind() == xvEmpty || value.GetKind() == targetKind)
        return converted;
    switch (targetType & 0xff) {
    case ftMoney:
        if (value.GetKind() == xvAmount)
            converted.SetMoney(MoneyFromAmount(value.GetDouble()));
        break;
    case ftAmount:
        if (value.GetKind() == xvMoney)
            converted.SetAmount(AmountFromMoney(value.GetMoney()));
        break;
    case ftPicture:
    case ftDate:
        converted.Clear();
        return converted;
    default: {
        // The text the source's field shows, line breaks and all.
        converted.Clear();
        XPtr<XChFieldDef> definition;
        CFieldDef *own =
            source && source->GetFieldDef(&definition) ? CFieldDef::Of(definition.Get()) : nullptr;
        CDataUnknown *data = source ? source->AsDataUnknown() : nullptr;
        if (own && data && data->GetValue(converted))
            own->FormatValue(converted);
        else
            converted.Clear();
        return converted;
    }
    }
    if (converted.GetKind() != targetKind)
        converted.Clear();
    return converted;
}

} // namespace kvx
