#include "Sharvel/App/ZentrelBaseApp.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Panovex/Find/FindHolder.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/App/ShellDocument.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Splash/Splash.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <cstdio>

namespace kvx {
namespace {

/// The longest value name the profile listing takes, as its 260-character buffer did.
constexpr qsizetype kBaseAppMaxValueName = 259;

QMdiSubWindow *baseAppActiveFrame(QMainWindow *window)
{
    if (!window)
        return nullptr;
    auto *area = qobject_cast<QMdiArea *>(window->centralWidget());
    return area ? area->currentSubWindow() : nullptr;
}

} // namespace

CZentrelBaseApp::CZentrelBaseApp() = default;

CZentrelBaseApp::~CZentrelBaseApp()
{
    delete m_pSplash;
    nsFind::FindHolder::UnRegisterApp();
}

zt::platform::RegRoot CZentrelBaseApp::GetStoreKey() const
{
    return zt::platform::HKEY_CURRENT_USER;
}

CZTView *CZentrelBaseApp::GetActiveZTView()
{
    QMdiSubWindow *frame = baseAppActiveFrame(GetMainWnd());
    return frame ? dynamic_cast<CZTView *>(frame->widget()) : nullptr;
}

void *CZentrelBaseApp::getMainWnd()
{
    return GetMainWnd();
}

nsFind::IFindHolder *CZentrelBaseApp::getFindHolder() const
{
    if (!m_pFindHolder) {
        auto *app = const_cast<CZentrelBaseApp *>(this);
        m_pFindHolder = nsFind::FindHolder::RegisterApp(static_cast<XChartApp *>(app));
    }
    return m_pFindHolder;
}

CSplash *CZentrelBaseApp::ShowSplashScreen()
{
    auto *splash = new CSplash;
    splash->LoadBitmapFile(zt::GetAppDataSetting(zt::AppDataSplashScreen));
    splash->Show();
    splash->StartTimer(kSplashMilliseconds);
    return splash;
}

void CZentrelBaseApp::DismissSplashScreen()
{
    if (!m_pSplash)
        return;
    m_pSplash->Hide();
    delete m_pSplash;
    m_pSplash = nullptr;
}

bool CZentrelBaseApp::HasActiveView() const
{
    const QMdiSubWindow *frame = baseAppActiveFrame(GetMainWnd());
    return frame && frame->widget();
}

int CZentrelBaseApp::OpenWorkspace(CParamParser *parser)
{
    const bool skipLastOpened = m_bSkipLastOpened;
    if (parser) {
        const int command = parser->m_nCommand;
        if (command >= CParamParser::eNew && command <= CParamParser::eUnregister) {
            if (command == CParamParser::eRegister || command == CParamParser::eUnregister)
                return 0;
            m_bSkipLastOpened = true;
        } else if (parser->m_bRunAutomated || parser->m_bRunEmbedded) {
            m_bSkipLastOpened = true;
        }
    }
    const int result = OpenWorkspace();
    UpdateFrameCounts();
    m_bSkipLastOpened = skipLastOpened;
    return result;
}

int CZentrelBaseApp::OpenWorkspace()
{
    if (!GetMainWnd())
        return 0;
    if (!IsRunEmbedded())
        ShowMainFrame();
    if (m_bSkipLastOpened)
        return 0;
    const QString last = zt::platform::getProfileString(QString::fromLatin1(kOptionsSection),
                                                        QString::fromLatin1(kLastOpenedEntry));
    if (last.isEmpty())
        return 0;
    return OpenDocumentFile(last) ? 1 : 0;
}

void CZentrelBaseApp::ShowMainFrame()
{
    if (QMainWindow *window = GetMainWnd())
        window->show();
}

bool CZentrelBaseApp::SaveWorkspace()
{
    QString path;
    if (const CZTView *view = GetActiveZTView()) {
        for (const IShellDocument *document : GetDocuments()) {
            if (document && document->ShowsView(view)) {
                path = document->GetPathName();
                break;
            }
        }
    }
    return zt::platform::writeProfileString(QString::fromLatin1(kOptionsSection),
                                            QString::fromLatin1(kLastOpenedEntry), path);
}

void CZentrelBaseApp::UpdateFrameCounts()
{
    for (IShellDocument *document : GetDocuments()) {
        if (document)
            document->UpdateFrameCounts();
    }
}

unsigned CZentrelBaseApp::GetProfileSectionW(const QString &section, QStringList &names)
{
    const QString keyPath = zt::platform::profileKeyPath();
    if (!keyPath.isEmpty()) {
        zt::platform::RegKey key;
        if (key.open(GetStoreKey(), keyPath + QLatin1Char('\\') + section) ==
            zt::platform::ERROR_SUCCESS) {
            for (uint32_t index = 0;; ++index) {
                QString name;
                if (key.enumValue(index, &name, nullptr, nullptr) != zt::platform::ERROR_SUCCESS ||
                    name.size() > kBaseAppMaxValueName)
                    break;
                names.append(name);
            }
        }
    }
    return unsigned(names.size());
}

bool CZentrelBaseApp::OnUpdatePrintSetup()
{
    return HasActiveView();
}

bool CZentrelBaseApp::OnUpdatePrint()
{
    return HasActiveView() && IsPrinterInstalled();
}

bool CZentrelBaseApp::GetCommandState(unsigned command, bool &enabled)
{
    switch (command) {
    case kPrintSetupCommand:
        enabled = OnUpdatePrintSetup();
        return true;
    case kPrintCommand:
    case kPrintPreviewCommand:
        enabled = OnUpdatePrint();
        return true;
    default:
        return false;
    }
}

int CZentrelBaseApp::ExitInstance()
{
    DestroyMainWnd();
    int result = CZTThemedMsgBoxAppT<CZTWinApp>::ExitInstance();
    // The variable holds at most 259 characters here, as its 260-character buffer did.
    const QByteArray code = qgetenv(kErrorCodeVariable).left(259);
    if (!code.isEmpty()) {
        unsigned value = 0;
        if (std::sscanf(code.constData(), "0x%04X", &value) != 1)
            value = 0;
        result = int(value);
    }
    return result;
}

} // namespace kvx
