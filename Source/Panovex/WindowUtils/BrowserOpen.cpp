#include "Panovex/WindowUtils/BrowserOpen.h"

#include "Tessarin/Services/LinkOpener.h"

namespace kvx {

int ExOpenIE(const QString &address, int flag)
{
    CLinkOpener opener(QStringLiteral("Zentrel6"));
    return opener.OpenURL(address, 1, flag, nullptr);
}

int ExOpenInDefaultBrowser(const QString &address, int flag)
{
    if (address.trimmed().isEmpty())
        return 0;
    return CLinkOpener::OpenInDefaultBrowser(address, flag);
}

} // namespace kvx
