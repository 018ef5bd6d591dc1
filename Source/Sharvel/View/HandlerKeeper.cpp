#include "Sharvel/View/HandlerKeeper.h"

#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/Handler.h"

namespace kvx::nmHandler {

CHandlerKeeper::CHandlerKeeper(CZentrelViewBase *view)
    : m_pView(view)
{}

CHandlerKeeper::~CHandlerKeeper() = default;

bool CHandlerKeeper::HandleUpdate(nmZTUI::Commands::CCmdUIState &state) const
{
    const auto found = m_handlers.find(state.m_nID);
    if (found == m_handlers.end())
        return false;
    found->second->Update(m_pView, state);
    return true;
}

bool CHandlerKeeper::HandleCommand(unsigned id) const
{
    const auto found = m_handlers.find(id);
    if (found == m_handlers.end())
        return false;
    found->second->Execute(m_pView);
    return true;
}

bool CHandlerKeeper::AddHandler(std::uint32_t id, std::shared_ptr<IHandler> handler)
{
    if (!handler)
        return false;
    return m_handlers.emplace(id, std::move(handler)).second;
}

} // namespace kvx::nmHandler
