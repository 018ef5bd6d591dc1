#include "UserComp.h"

#include "Platform/CodePage/CodePage.h"

#include <QtCore/QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <mutex>

namespace sm {
namespace {

struct Names
{
    QByteArray computer;
    QByteArray user;
};

std::once_flag namesRead;
Names names;

QByteArray readUserName()
{
    // The account the process runs as; the environment only when the account has no
    // entry (a container without a password file).
    QByteArray user;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? int(size) : 16384, '\0');
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found &&
        found->pw_name)
        user = QByteArray(found->pw_name);
    if (user.isEmpty())
        user = qgetenv("USER");
    return user.left(256);
}

const Names &readNames()
{
    std::call_once(namesRead, [] {
        names.computer =
            zt::platform::unicodeToAnsi(QSysInfo::machineHostName().section(u'.', 0, 0)).left(15);
        names.user = readUserName();
    });
    return names;
}

bool sameName(const char *name, const QByteArray &mine)
{
    if (!name)
        return false;
    const QString a = zt::platform::ansiToUnicode(QByteArrayView(name));
    const QString b = zt::platform::ansiToUnicode(mine);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CUserComp::CUserComp()
{
    readNames();
}

bool CUserComp::isMe(const char *name) const
{
    return sameName(name, readNames().user);
}

bool CUserComp::isMyComp(const char *name) const
{
    return sameName(name, readNames().computer);
}

QByteArray CUserComp::computerName()
{
    return readNames().computer;
}

QByteArray CUserComp::userName()
{
    return readNames().user;
}

} // namespace sm
