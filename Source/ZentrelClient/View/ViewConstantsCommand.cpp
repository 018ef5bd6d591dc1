#include "ZentrelClient/View/ViewConstantsCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Expressions/DefineConstantDlg.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CViewConstantsCommand::CViewConstantsCommand(CZentrelView &view)
    : m_view(view)
{
    m_view.ViewCommands().Register(
        nmCommand::kDefineConstants, [this](unsigned) { Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(IsEnabled()); });
}

bool CViewConstantsCommand::IsEnabled() const
{
    return m_view.GetModel() && m_view.getXProject();
}

bool CViewConstantsCommand::Run()
{
    if (!IsEnabled())
        return false;
    g_fnForceCloseActiveEditor();
    CDefineConstantDlg dialog(&m_view, &m_view, m_view.getXProject());
    zt::platform::prompter().RunModal(&dialog);
    return true;
}

} // namespace kvx
