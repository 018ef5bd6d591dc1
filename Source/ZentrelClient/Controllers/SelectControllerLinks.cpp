#include "ZentrelClient/Controllers/SelectControllerLinks.h"

#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Services/DesktopLinkLauncher.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Services/LinkOpener.h"
#include "ZentrelClient/Texts/SelectToolTexts.h"

#include <QtCore/QUrl>
#include <QtWidgets/QApplication>

namespace kvx {
namespace {

/// The schemes the link opener opens itself (and those whose links it alone may open).
bool selectLinkOwnScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("ftp") || scheme == QLatin1String("mailto") ||
           scheme == QLatin1String("zentrel");
}

int selectLinkMessage(QWidget *parent, std::uint32_t id, const QString &link,
                      zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon)
{
    return zt::platform::prompter().Message(parent, selectToolString(id).arg(link),
                                            QApplication::applicationDisplayName(), buttons, icon);
}

} // namespace

bool CSelectControllerLinks::IsLocal(const QString &link)
{
    const QString text = link.trimmed();
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('~')) ||
        text.startsWith(QLatin1Char('\\')) || text.startsWith(QLatin1Char('.')))
        return true;
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    // No scheme, or a drive letter: a path.
    return scheme.isEmpty() || scheme.size() == 1 || scheme == QLatin1String("file");
}

CSelectControllerLinks::EResult CSelectControllerLinks::Open(QWidget *parent, const QString &link,
                                                             ILinkLauncher *launcher)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return EResult::Refused;
    CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), launcher);
    if (opener.OpenURL(text, 1, 0, nullptr) != 0)
        return EResult::Opened;
    if (IsLocal(text)) {
        // A program, a script, a folder or a file that is not there: never handed on.
        selectLinkMessage(parent, nmSelectToolText::kLocalLinkRefused, text, zt::platform::MB_OK,
                          zt::platform::MB_ICONWARNING);
        return EResult::Refused;
    }
    const QUrl url(text);
    if (!url.isValid() || selectLinkOwnScheme(url.scheme().toLower())) {
        selectLinkMessage(parent, nmSelectToolText::kLinkFailed, text, zt::platform::MB_OK,
                          zt::platform::MB_ICONERROR);
        return EResult::Failed;
    }
    if (selectLinkMessage(parent, nmSelectToolText::kAskOtherLink, text, zt::platform::MB_YESNO,
                          zt::platform::MB_ICONQUESTION) != zt::platform::IDYES)
        return EResult::Declined;
    ILinkLauncher &door = launcher ? *launcher : desktopLinkLauncher();
    if (door.openUrl(url))
        return EResult::Confirmed;
    selectLinkMessage(parent, nmSelectToolText::kLinkFailed, text, zt::platform::MB_OK,
                      zt::platform::MB_ICONERROR);
    return EResult::Failed;
}

} // namespace kvx
