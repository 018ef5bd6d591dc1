#include "Sharvel/Welcome/WelcomeHtmlView.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Welcome/AppMiscCallback.h"
#include "Sharvel/Welcome/WelcomeEscapes.h"
#include "Sharvel/Welcome/WelcomePage.h"
#include "Tessarin/Services/LinkOpener.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace kvx {
namespace {

struct WelcomeLinkCommand
{
    const char *link;
    int command;
};

constexpr WelcomeLinkCommand welcomeLinkCommands[] = {
    {"app:cmdnew", IAppMiscCallback::cmdNew},
    {"app:cmdopen", IAppMiscCallback::cmdOpen},
    {"app:cmdimportfile", IAppMiscCallback::cmdImportFile},
    {"app:cmdhelpimportfile", IAppMiscCallback::cmdHelpImportFile},
    {"app:cmdhelp", IAppMiscCallback::cmdHelpImportFile},
    {"app:cmdimportdb", IAppMiscCallback::cmdImportDatabase},
    {"app:cmdimportsample", IAppMiscCallback::cmdImportSample},
    {"app:cmdsamples", IAppMiscCallback::cmdSamples},
    {"app:cmdhelpimportdb", IAppMiscCallback::cmdHelpImportDatabase},
};

QString welcomeSpaced(QString text)
{
    text.replace(QLatin1String("%20"), QLatin1String(" "));
    return text;
}

} // namespace

CWelcomeHtmlView::CWelcomeHtmlView(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, &CWelcomeHtmlView::onAnchorClicked);
}

CWelcomeHtmlView::~CWelcomeHtmlView() = default;

void CWelcomeHtmlView::SetFolders(const QString &welcomeFolder, const QString &examplesFolder)
{
    m_welcomeFolder = welcomeFolder;
    m_examplesFolder = examplesFolder;
}

QString CWelcomeHtmlView::WelcomeFolder() const
{
    if (!m_welcomeFolder.isEmpty())
        return m_welcomeFolder;
    return zt::platform::dataFolder() + CChartAppImpl::GetLocalizationSubdirectoryName() +
           QStringLiteral("/Welcome");
}

QString CWelcomeHtmlView::ExamplesFolder() const
{
    if (!m_examplesFolder.isEmpty())
        return m_examplesFolder;
    return zt::platform::dataFolder() + QStringLiteral("samples");
}

IRecentDocServer *CWelcomeHtmlView::recentServer() const
{
    if (m_recent != nullptr)
        return m_recent;
    auto *frame = dynamic_cast<CMainFrameBase *>(window());
    return frame != nullptr ? frame->GetRecentDocServer() : nullptr;
}

bool CWelcomeHtmlView::Rebuild()
{
    ++m_builds;
    const CWelcomePage builder(WelcomeFolder(), ExamplesFolder(), recentServer());
    QString error;
    const bool built = builder.Build(m_templateName, m_page, error);
    if (!built)
        zt::platform::prompter().Message(this, QStringLiteral("%1: %2").arg(m_templateName, error),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
    setHtml(m_page);
    return built;
}

QString CWelcomeHtmlView::LinkText(const QUrl &url)
{
    QString text = url.scheme();
    if (!text.isEmpty())
        text += QLatin1Char(':');
    if (!url.authority().isEmpty())
        text += QStringLiteral("//") + url.authority();
    text += url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        text += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    if (url.hasFragment())
        text += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    return text;
}

int CWelcomeHtmlView::CommandOfLink(const QString &link, QString &argument)
{
    argument.clear();
    const QString lower = link.toLower();
    if (lower.startsWith(QLatin1String("app:open"))) {
        // The path keeps its case: file names are case-sensitive here.
        argument = welcome::ScriptUnescaped(welcomeSpaced(link.mid(9)));
        return IAppMiscCallback::cmdOpenFile;
    }
    for (const WelcomeLinkCommand &entry : welcomeLinkCommands)
        if (lower == QLatin1String(entry.link))
            return entry.command;
    if (lower.startsWith(QLatin1String("app:cmdlink"))) {
        argument = welcomeSpaced(link.mid(12));
        return IAppMiscCallback::cmdLink;
    }
    return 0;
}

void CWelcomeHtmlView::onAnchorClicked(const QUrl &url)
{
    QString argument;
    const int command = CommandOfLink(LinkText(url), argument);
    if (command == 0)
        return; // not followed: the page never leaves the welcome page
    if (command == IAppMiscCallback::cmdLink) {
        if (m_launcher != nullptr)
            CLinkOpener(QString{}, m_launcher).OpenURL(argument, 0, 0, nullptr);
        else
            CLinkOpener::OpenInDefaultBrowser(argument, 1);
        argument.clear();
    }
    m_rebuildPending = true;
    QPointer<CWelcomeHtmlView> self(this);
    if (m_sink != nullptr) {
        const std::wstring text = argument.toStdWString();
        m_sink->OnAppCommand(command, text.c_str());
    }
    if (self.isNull())
        return;
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_rebuildPending) {
                self->m_rebuildPending = false;
                self->Rebuild();
            }
        },
        Qt::QueuedConnection);
}

} // namespace kvx
