#include "Sharvel/View/MCVViewport.h"

#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/MCVController.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QWidget>

namespace kvx::nmMCV {

CViewport::CViewport() = default;

CViewport::~CViewport()
{
    DropController();
}

bool CViewport::SetWindow(QWidget *window, QWidget *client)
{
    m_pWindow = window;
    m_pClient = client;
    return Activate();
}

bool CViewport::Activate()
{
    const bool made = CreateController();
    CController *controller = m_controller.Get();
    if (!controller)
        return false;
    return controller->Attach(m_pWindow, this) && made;
}

void CViewport::SetModel(CModel *model)
{
    m_pModel = model;
    if (CController *controller = m_controller.Get())
        controller->SetModel(model);
}

bool CViewport::OnCmdMsg(unsigned id)
{
    CController *controller = m_controller.Get();
    return controller && controller->OnCommand(id);
}

bool CViewport::OnCmdUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    CController *controller = m_controller.Get();
    return controller && controller->OnUpdateCommand(state);
}

bool CViewport::IsMouseOutside(QEvent *event) const
{
    QPoint at;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        at = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::Wheel:
        at = static_cast<QWheelEvent *>(event)->position().toPoint();
        break;
    default:
        return false;
    }
    const QWidget *client = Client();
    return !client || !client->rect().contains(at);
}

bool CViewport::OnWndMsg(QEvent *event)
{
    CController *controller = m_controller.Get();
    if (!controller || !event || IsMouseOutside(event))
        return false;
    // The controller may replace itself while it handles the event: it lives to the end.
    XPtr<CController> held(controller);
    return held->OnWndMsg(event);
}

void CViewport::AdoptController(CController *controller)
{
    m_controller.Attach(controller);
    if (controller)
        controller->SetModel(m_pModel);
}

void CViewport::DropController()
{
    if (CController *controller = m_controller.Get())
        controller->Detach();
    m_controller.Release();
}

} // namespace kvx::nmMCV
