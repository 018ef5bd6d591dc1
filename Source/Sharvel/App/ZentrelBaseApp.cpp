#include "Sharvel/App/ZentrelBaseApp.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/App/ShellDocument.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Desktop/ZTDocManager.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Instance/InstanceSender.h"
#include "Sharvel/Splash/Splash.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QMainWindow>

#include <cstdio>

namespace kvx {
namespace {

/// The longest value name the profile listing takes, as its 260-character buffer did.
constexpr qsizetype kBaseAppMaxValueName = 259;

/// The process's arguments as one line, the file words of `parser` made absolute; empty when
/// a word holds a double quote (it cannot be quoted).
QString baseAppHandOffLine(const CParamParser &parser)
{
    QStringList words;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString word = arguments.at(i);
        if (word.contains(u'"'))
            return {};
        const bool fileWord = i > 0 && !word.startsWith(u'-') &&
                              (word == parser.m_strFile || word == parser.m_strSecondFile);
        if (fileWord && QDir::isRelativePath(word))
            word = QDir::current().absoluteFilePath(word);
        // As the process's arguments read: a word is quoted unless it is a switch.
        words.append(i > 0 && word.startsWith(u'-') ? word
                                                    : QLatin1Char('"') + word + QLatin1Char('"'));
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

CZentrelBaseApp::CZentrelBaseApp() = default;

CZentrelBaseApp::~CZentrelBaseApp()
{
    delete m_pSplash;
    // The holder of this application goes with it (another application's stays).
    if (nsFind::FindHolder::RegisteredApp() == static_cast<XChartApp *>(this))
        nsFind::FindHolder::UnRegisterApp();
}

zt::platform::RegRoot CZentrelBaseApp::GetStoreKey() const
{
    return zt::platform::HKEY_CURRENT_USER;
}

CZTView *CZentrelBaseApp::GetActiveZTView()
{
    return CActiveViewProvider::ActiveView(GetMainWnd());
}

void *CZentrelBaseApp::getMainWnd()
{
    return GetMainWnd();
}

nsFind::IFindHolder *CZentrelBaseApp::getFindHolder() const
{
    // Asked each time, not kept: the holder of an application that another one's replaced is
    // gone, and this one gets a new one.
    auto *app = const_cast<CZentrelBaseApp *>(this);
    return nsFind::FindHolder::RegisterApp(static_cast<XChartApp *>(app));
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
    return CActiveViewProvider::ActiveView(GetMainWnd()) != nullptr;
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
    return HasActiveView();
}

bool CZentrelBaseApp::GetCommandState(unsigned command, bool &enabled)
{
    switch (command) {
    case nmCommand::kFilePrintSetup:
        enabled = OnUpdatePrintSetup();
        return true;
    case nmCommand::kFilePrint:
    case nmCommand::kFilePrintPreview:
        enabled = OnUpdatePrint();
        return true;
    default:
        return false;
    }
}

bool CZentrelBaseApp::TryOpenInRunnedInstance(CParamParser *parser)
{
    if (!parser || !parser->m_bHandOff || parser->m_bRunEmbedded)
        return false;
    const int command = parser->m_nCommand;
    if (command != CParamParser::eOpen && command != CParamParser::ePrint &&
        command != CParamParser::ePrintTo)
        return false;
    const QString name = GetWndPropName();
    if (name.isEmpty())
        return false;
    bool isNumber = false;
    const int timeout = zt::GetAppDataSetting(zt::AppDataNewInstanceTimeout).toInt(&isNumber);
    if (isNumber && timeout >= 0)
        m_nNewInstanceTimeout = timeout;
    const QString line = baseAppHandOffLine(*parser);
    if (line.isEmpty() || !nmInstance::handCommandLineToRunning(name, line, m_nNewInstanceTimeout))
        return false;
    m_bHandedOff = true;
    return true;
}

bool CZentrelBaseApp::ProcessShellCommand(CParamParser &parser)
{
    switch (parser.m_nShellCommand) {
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(parser.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        if (!OpenDocumentFile(parser.m_strFileName))
            return false;
        return PrintDocumentFile(parser.m_strFileName, parser.m_strPrinterName,
                                 parser.m_strDriverName, parser.m_strPortName);
    case CCommandLineInfo::AppRegister:
        return m_pDocManager && m_pDocManager->RegisterShellFileTypes(true);
    case CCommandLineInfo::AppUnregister:
        return m_pDocManager && m_pDocManager->UnregisterShellFileTypes();
    default:
        return false;
    }
}

void CZentrelBaseApp::SetDocManager(std::unique_ptr<CZTDocManager> manager)
{
    m_pDocManager = std::move(manager);
}

bool CZentrelBaseApp::PrintDocumentFile(const QString &, const QString &, const QString &,
                                        const QString &)
{
    return false;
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
