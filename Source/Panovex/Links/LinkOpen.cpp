#include "Panovex/Links/LinkOpen.h"

#include "Tessarin/Services/ExShellExecute.h"

namespace kvx {

bool OpenLinkThroughOpener(const QString &link, ILinkLauncher *launcher)
{
    if (link.trimmed().isEmpty())
        return false;
    return ExShellExecute(link, 1, 0, QString(), 0, nullptr, launcher) != 0;
}

bool g_fnNewIEInstance(const QString &link, ILinkLauncher *launcher)
{
    if (link.isEmpty())
        return false;
    return OpenLinkThroughOpener(link, launcher);
}

} // namespace kvx
