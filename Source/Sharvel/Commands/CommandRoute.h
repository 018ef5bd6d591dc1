#pragma once
// CCommandRoute: the order in which a command and the question of its state go through the
// program: the active view, the view bases' handler keeper, the view's document, the current
// editing controller, the main frame, the application. Each level is asked through a provider
// that answers the level's current object (none skips the level), so the route follows the
// active view and controller. The first level that carries a command out, or answers its
// state, ends the walk; a command no level answers is disabled.

#include "Sharvel/Commands/CmdUIState.h"

#include <functional>

namespace kvx::nmZTUI::Commands {

class ICommandTarget;
class IViewCommandKeeper;

class CCommandRoute
{
public:
    enum ELevel : int {
        eView = 0,
        eDocument = 1,
        eController = 2,
        eFrame = 3,
        eApplication = 4,
        eLevelCount = 5,
    };
    /// The steps of the walk, the view bases' keeper among them.
    enum EStep : int {
        stView = 0,
        stViewKeeper = 1,
        stDocument = 2,
        stController = 3,
        stFrame = 4,
        stApplication = 5,
        stNone = 6,
    };
    using TargetProvider = std::function<ICommandTarget *()>;
    using KeeperProvider = std::function<IViewCommandKeeper *()>;

    CCommandRoute();
    ~CCommandRoute();

    void SetLevel(ELevel level, TargetProvider provider);
    /// A level whose object does not change.
    void SetLevel(ELevel level, ICommandTarget *target);
    /// The view bases' step, asked right after the view.
    void SetViewKeeper(KeeperProvider provider);

    /// Carries the command out at the first level that handles it; false when none does.
    bool Execute(unsigned id) const;
    /// The command's state as the first level that answers it gives it; disabled, not
    /// handled, when no level answers.
    CCmdUIState State(unsigned id) const;
    /// The first step whose current object has a handler that carries `id` out; stNone when
    /// none has (a command only answered, or not at all).
    EStep HandlingStep(unsigned id) const;
    /// The step's name ("view", "view keeper", ..., "none").
    static const char *StepName(EStep step);

private:
    ICommandTarget *Target(int level) const;

    TargetProvider m_levels[eLevelCount];
    KeeperProvider m_viewKeeper;
};

} // namespace kvx::nmZTUI::Commands
