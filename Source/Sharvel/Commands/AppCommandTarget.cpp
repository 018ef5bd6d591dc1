#include "Sharvel/Commands/AppCommandTarget.h"

#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Commands/CmdUIState.h"

namespace kvx::nmZTUI::Commands {

CAppCommandTarget::CAppCommandTarget(CZentrelBaseApp *app)
    : m_pApp(app)
{}

CAppCommandTarget::~CAppCommandTarget() = default;

bool CAppCommandTarget::OnUpdateCommand(CCmdUIState &state)
{
    if (CCommandTable::OnUpdateCommand(state))
        return true;
    bool enabled = false;
    if (!m_pApp || !m_pApp->GetCommandState(state.m_nID, enabled))
        return false;
    state.Enable(enabled);
    return true;
}

} // namespace kvx::nmZTUI::Commands
