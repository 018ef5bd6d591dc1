#pragma once
// Utils::WelcomeCallBack: the welcome panel's command sink in front of the application's: the
// sample charts command opens the sample charts dialog over the panel, every other command
// goes to the application unchanged. Without an application sink nothing happens.

#include "Sharvel/Welcome/AppMiscCallback.h"

class QWidget;

namespace kvx::Utils {

class WelcomeCallBack final : public IAppMiscCallback
{
public:
    WelcomeCallBack(QWidget *panel, IAppMiscCallback *appSink);

    void OnAppCommand(int command, const wchar_t *argument) override;
    void SetModalState(bool on) override;

    IAppMiscCallback *AppSink() const { return m_appSink; }

private:
    IAppMiscCallback *m_appSink;
    QWidget *m_panel;
};

} // namespace kvx::Utils
