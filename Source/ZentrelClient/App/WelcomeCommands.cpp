#include "ZentrelClient/App/WelcomeCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/App/SampleDataFile.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Frame/MainFrame.h"

#include <QtCore/QString>

namespace kvx {

void CWelcomeCommands::OnAppCommand(int command, const wchar_t *argument)
{
    auto *frame = dynamic_cast<CMainFrameBase *>(m_app.GetMainWnd());
    switch (command) {
    case cmdOpenFile:
        if (argument && *argument)
            m_app.OpenDocumentFile(QString::fromWCharArray(argument));
        return;
    case cmdNew:
        if (frame)
            frame->PostCommand(nmCommand::kFileNew);
        else
            m_app.OnFileNew();
        return;
    case cmdOpen:
        if (frame)
            frame->PostCommand(nmCommand::kFileOpen);
        return;
    case cmdImportFile:
        if (frame)
            m_app.NewDocumentWithStartMode(kImportFileMode, 0);
        return;
    case cmdHelpImportFile:
        m_app.ShowHelp(kImportFileHelpTopic);
        return;
    case cmdImportDatabase:
        if (frame)
            m_app.NewDocumentWithStartMode(kImportDatabaseMode, 0);
        return;
    case cmdImportSample:
        CSampleDataFile::Open(QString(), m_app.GetMainWnd());
        return;
    case cmdHelpImportDatabase:
        if (frame)
            m_app.ShowHelp(kImportDatabaseHelpTopic);
        return;
    default:
        return;
    }
}

void CWelcomeCommands::SetModalState(bool on)
{
    if (auto *frame = dynamic_cast<CMainFrame *>(m_app.GetMainWnd()))
        frame->SetBusyCursor(on);
}

} // namespace kvx
