#include "Sharvel/Welcome/WelcomeCallBack.h"

#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Welcome/WelcomeExamplesDlg.h"

namespace kvx::Utils {

WelcomeCallBack::WelcomeCallBack(QWidget *panel, IAppMiscCallback *appSink)
    : m_appSink(appSink)
    , m_panel(panel)
{}

void WelcomeCallBack::OnAppCommand(int command, const wchar_t *argument)
{
    if (m_appSink == nullptr)
        return;
    if (command == cmdSamples) {
        CWelcomeExamplesDlg dialog(m_panel, m_appSink);
        zt::platform::prompter().RunModal(&dialog);
        return;
    }
    m_appSink->OnAppCommand(command, argument);
}

void WelcomeCallBack::SetModalState(bool on)
{
    if (m_appSink != nullptr)
        m_appSink->SetModalState(on);
}

} // namespace kvx::Utils
