#pragma once
// nmMCV::CController: a plain object that edits a chart window on behalf of its viewport. It
// is never a widget of its own: while attached it works in the window it was attached to and
// receives that window's events and unhandled commands through the viewport; detached it
// answers nothing. Reference counted (XObj): the viewport holds the current controller with
// one reference. Destroying a controller never touches the window: the window is only
// borrowed, and a window that goes first detaches its controller (Detach).

#include "Sharvel/Commands/CommandTarget.h"
#include "Smorvale/Model/XObj.h"

class QEvent;
class QWidget;

namespace kvx::nmMCV {

class CModel;
class CViewport;

class CController : public virtual XObj, public nmZTUI::Commands::ICommandTarget
{
public:
    CController();
    ~CController() override;
    CController(const CController &) = delete;
    CController &operator=(const CController &) = delete;

    /// Works in `window` for `viewport` from now on (both borrowed); true.
    virtual bool Attach(QWidget *window, CViewport *viewport);
    /// Forgets the window and the viewport: every later event and command is left alone.
    void Detach();
    bool IsAttached() const { return m_attached; }

    /// One event of the window; only while attached (else false). True when handled, so the
    /// window does not handle it itself.
    bool OnWndMsg(QEvent *event);
    // The controller's own level of the command route, only while attached.
    bool OnCommand(unsigned id) final;
    bool OnUpdateCommand(nmZTUI::Commands::CCmdUIState &state) final;
    bool HasHandler(unsigned id) const final;

    void SetModel(CModel *model) { m_pModel = model; }
    CModel *Model() const { return m_pModel; }
    CViewport *Viewport() const { return m_pViewport; }
    QWidget *Window() const { return m_pWindow; }

protected:
    /// What the controller does with an event of its window; false leaves it to the window.
    virtual bool HandleEvent(QEvent *event)
    {
        (void)event;
        return false;
    }
    /// The controller's own commands: none here.
    virtual bool HandleCommand(unsigned id)
    {
        (void)id;
        return false;
    }
    virtual bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
    {
        (void)state;
        return false;
    }
    virtual bool HasCommand(unsigned id) const
    {
        (void)id;
        return false;
    }

private:
    CModel *m_pModel = nullptr;
    CViewport *m_pViewport = nullptr;
    QWidget *m_pWindow = nullptr;
    bool m_attached = false;
};

} // namespace kvx::nmMCV
