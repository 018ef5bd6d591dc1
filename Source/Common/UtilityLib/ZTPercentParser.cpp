#include "ZTPercentParser.h"

#include "Platform/Locale/Locale.h"

namespace zt {

void CZTPercentParser::Init(zt::platform::LCID lcid)
{
    using namespace zt::platform;
    SetFormat(localeInfo(lcid, LOCALE_SDECIMAL), localeInfo(lcid, LOCALE_STHOUSAND),
              localeInfo(lcid, LOCALE_SNEGATIVESIGN), OrderFromLocale(lcid, LOCALE_INEGCURR),
              OrderFromLocale(lcid, LOCALE_ICURRENCY));
}

void CZTPercentParser::SetFormat(QStringView decimal, QStringView grouping,
                                 QStringView negativeSign, int negativeOrder, int positiveOrder)
{
    SetMoneyFormat(decimal, grouping, negativeSign, u"%", negativeOrder, positiveOrder);
}

} // namespace zt
