#include "Corvalin/Model/Environment.h"

#include "Platform/Locale/Locale.h"

#include <QString>

namespace kvx {

bool CUserLocaleEnvironment::LocaleInfo(QString &out, std::uint32_t item) const
{
    return zt::platform::getLocaleInfo(zt::platform::LOCALE_USER_DEFAULT, item, out);
}

} // namespace kvx
