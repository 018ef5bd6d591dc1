#include "Sharvel/View/MCVController.h"

namespace kvx::nmMCV {

CController::CController() = default;

CController::~CController()
{
    Detach();
}

bool CController::Attach(QWidget *window, CViewport *viewport)
{
    m_pWindow = window;
    m_pViewport = viewport;
    m_attached = true;
    return true;
}

void CController::Detach()
{
    m_attached = false;
    m_pWindow = nullptr;
    m_pViewport = nullptr;
}

bool CController::OnWndMsg(QEvent *event)
{
    return m_attached && event && HandleEvent(event);
}

bool CController::OnCommand(unsigned id)
{
    return m_attached && HandleCommand(id);
}

bool CController::OnUpdateCommand(nmZTUI::Commands::CCmdUIState &state)
{
    return m_attached && HandleUpdate(state);
}

bool CController::HasHandler(unsigned id) const
{
    return m_attached && HasCommand(id);
}

} // namespace kvx::nmMCV
