#include "Panovex/Services/UserAccount.h"

#include "Platform/Registry/Registry.h"

#include <pwd.h>
#include <cerrno>
#include <unistd.h>

#include <vector>

namespace kvx {

bool LogonUserName(QString &out)
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd *result = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!result || !result->pw_name || !*result->pw_name)
        return false;
    const QString name = QString::fromLocal8Bit(result->pw_name);
    if (name.size() > kLogonNameMaxLength)
        return false;
    out = name;
    return true;
}

bool MailAccountAddress(QString &out)
{
    using namespace zt::platform;
    RegKey key;
    if (key.open(HKEY_CURRENT_USER, QString::fromLatin1(kMailAccountKey), RegAccess::All)
        != ERROR_SUCCESS)
        return false;
    char16_t buffer[kMailAddressMaxLength] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = REG_NONE;
    if (key.queryValue(QString::fromLatin1(kMailAddressValue), &type, buffer, &size)
            != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    QString text = QString::fromUtf16(buffer, size / 2);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    out = text;
    return true;
}

} // namespace kvx
