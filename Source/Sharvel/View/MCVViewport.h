#pragma once
// nmMCV::CViewport: the owner of a chart window's current controller (one reference). The
// window offers it every event and every command it does not handle itself; the viewport
// hands them to the controller: mouse events only when their point lies inside the window's
// client area (a captured mouse dragged outside stays the window's own), every other event
// always. Without a controller nothing is handled.

#include "Smorvale/Model/XPtr.h"

class QEvent;
class QWidget;

namespace kvx::nmZTUI::Commands {
struct CCmdUIState;
}

namespace kvx::nmMCV {

class CController;
class CModel;

class CViewport
{
public:
    CViewport();
    virtual ~CViewport();
    CViewport(const CViewport &) = delete;
    CViewport &operator=(const CViewport &) = delete;

    /// Works for `window`, whose events come in the coordinates of `client` (the window itself
    /// when none); then Activate.
    virtual bool SetWindow(QWidget *window, QWidget *client = nullptr);
    /// Makes the controller (CreateController) and attaches it to the window; whether both
    /// worked.
    virtual bool Activate();
    /// Makes the current controller; none here.
    virtual bool CreateController() { return false; }
    /// The model edited, handed to the current controller too.
    void SetModel(CModel *model);
    CModel *GetModel() const { return m_pModel; }

    /// The command to the current controller; false without one.
    bool OnCmdMsg(unsigned id);
    bool OnCmdUpdate(nmZTUI::Commands::CCmdUIState &state);
    /// An event of the window to the current controller (see the class comment); false when
    /// not handled or not passed.
    virtual bool OnWndMsg(QEvent *event);
    /// Whether `event` is a mouse event whose point lies outside the client area.
    bool IsMouseOutside(QEvent *event) const;

    QWidget *Window() const { return m_pWindow; }
    QWidget *Client() const { return m_pClient ? m_pClient : m_pWindow; }
    CController *Controller() const { return m_controller.Get(); }

protected:
    /// Makes `controller` the current one (the reference is taken over; none clears).
    void AdoptController(CController *controller);
    /// Gives up the current controller (which its last reference destroys).
    void DropController();

private:
    QWidget *m_pWindow = nullptr;
    QWidget *m_pClient = nullptr;
    CModel *m_pModel = nullptr;
    XPtr<CController> m_controller;
};

} // namespace kvx::nmMCV
