#pragma once
// ICommandTarget: one level of the command route (a view, a document, a controller, the
// frame, the application). A level carries a command out when it has a handler for it, and
// answers its state when it has an update rule for it or a handler (a command with a handler
// and no rule is enabled).
//
// IViewCommandKeeper: the handler keeper of the view bases, the step of the route after the
// view itself: it carries out and answers the commands every chart view shares.

namespace kvx::nmZTUI::Commands {

struct CCmdUIState;

class ICommandTarget
{
public:
    /// Carries the command out; false when this level has no handler for it.
    virtual bool OnCommand(unsigned id) = 0;
    /// Fills the state; false when this level does not answer the command.
    virtual bool OnUpdateCommand(CCmdUIState &state) = 0;
    /// Whether this level has a handler that carries the command out (a level that only
    /// answers a command's state has none).
    virtual bool HasHandler(unsigned id) const
    {
        (void)id;
        return false;
    }

protected:
    ~ICommandTarget() = default;
};

class IViewCommandKeeper
{
public:
    /// Carries out a command the view bases share; false when it is not one of them.
    virtual bool OnCommonAction(unsigned id) = 0;
    /// Fills the state of such a command; false when it is not one of them.
    virtual bool OnCommonUpdate(CCmdUIState &state) = 0;
    /// Whether the keeper has a handler for the command.
    virtual bool HasCommonHandler(unsigned id) const
    {
        (void)id;
        return false;
    }

protected:
    ~IViewCommandKeeper() = default;
};

} // namespace kvx::nmZTUI::Commands
