#include "ZentrelClient/App/WelcomeCommands.h"

#include "ZentrelClient/App/ZentrelApp.h"

#include <QtCore/QString>

namespace kvx {

void CWelcomeCommands::OnAppCommand(int command, const wchar_t *argument)
{
    switch (command) {
    case cmdOpenFile:
        if (argument && *argument)
            m_app.OpenDocumentFile(QString::fromWCharArray(argument));
        return;
    case cmdNew:
        m_app.OnFileNew();
        return;
    default:
        return;
    }
}

} // namespace kvx
