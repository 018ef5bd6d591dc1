#include "Sharvel/App/ZTWinApp.h"

#include "Platform/Prompter/Prompter.h"
#include "Sharvel/App/ShellDocument.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMainWindow>

namespace kvx {

CZTWinApp::CZTWinApp() = default;

CZTWinApp::~CZTWinApp()
{
    DestroyMainWnd();
}

void CZTWinApp::SetMainWnd(std::unique_ptr<QMainWindow> window)
{
    DestroyMainWnd();
    m_pMainWnd = window.release();
}

QMainWindow *CZTWinApp::GetMainWnd() const
{
    return m_pMainWnd.data();
}

int CZTWinApp::DoMessageBox(const QString &prompt, unsigned type, unsigned idPrompt)
{
    (void)idPrompt;
    return zt::platform::prompter().Message(
        m_pMainWnd.data(), prompt, QCoreApplication::applicationName(),
        zt::platform::promptButtonsOf(type), zt::platform::promptIconOf(type));
}

IShellDocument *CZTWinApp::OpenDocumentFile(const QString &path)
{
    (void)path;
    return nullptr; // no document manager opens files here
}

std::vector<IShellDocument *> CZTWinApp::GetDocuments() const
{
    return {};
}

int CZTWinApp::ExitInstance()
{
    return m_nQuitCode;
}

bool CZTWinApp::SaveAllModified()
{
    for (IShellDocument *document : GetDocuments()) {
        if (document && !document->SaveModified())
            return false;
    }
    return true;
}

void CZTWinApp::DestroyMainWnd()
{
    delete m_pMainWnd.data();
    m_pMainWnd.clear();
}

} // namespace kvx
