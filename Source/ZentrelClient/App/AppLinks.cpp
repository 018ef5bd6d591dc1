#include "ZentrelClient/App/AppLinks.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Tessarin/Services/LinkOpener.h"

#include <array>

namespace kvx {
namespace {

ILinkLauncher *g_launcher = nullptr;

} // namespace

ILinkLauncher *CAppLinks::SetLauncher(ILinkLauncher *launcher)
{
    ILinkLauncher *former = g_launcher;
    g_launcher = launcher;
    return former;
}

bool CAppLinks::OpenLink(const QString &link)
{
    if (link.trimmed().isEmpty())
        return false;
    CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), g_launcher);
    return opener.OpenURL(link, 1, 0, nullptr) != 0;
}

bool CAppLinks::OpenWebRequestLink(int request)
{
    return OpenLink(zt::GetWebRequestLink(request, 0));
}

QString CAppLinks::LanguagePagePath(const QString &page)
{
    // A folder that would not fit is refused, never cut.
    const int length = CommonGetAppPath(nullptr, 0);
    if (length <= 0 || length > kMaxPagePath)
        return {};
    std::array<char16_t, kMaxPagePath + 1> buffer{};
    if (CommonGetAppPath(buffer.data(), int(buffer.size())) != length)
        return {};
    QString path = QString::fromUtf16(buffer.data());
    if (!path.endsWith(u'/'))
        path += u'/';
    path += QStringLiteral("LicenseFiles/") + zt::GetLocalisationLangCode() + u'/' + page;
    return path.size() > kMaxPagePath ? QString() : path;
}

} // namespace kvx
