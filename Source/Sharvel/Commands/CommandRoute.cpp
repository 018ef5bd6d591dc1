#include "Sharvel/Commands/CommandRoute.h"

#include "Sharvel/Commands/CommandTarget.h"

namespace kvx::nmZTUI::Commands {

CCommandRoute::CCommandRoute() = default;
CCommandRoute::~CCommandRoute() = default;

void CCommandRoute::SetLevel(ELevel level, TargetProvider provider)
{
    if (level >= 0 && level < eLevelCount)
        m_levels[level] = std::move(provider);
}

void CCommandRoute::SetLevel(ELevel level, ICommandTarget *target)
{
    SetLevel(level, TargetProvider([target] { return target; }));
}

void CCommandRoute::SetViewKeeper(KeeperProvider provider)
{
    m_viewKeeper = std::move(provider);
}

ICommandTarget *CCommandRoute::Target(int level) const
{
    return m_levels[level] ? m_levels[level]() : nullptr;
}

bool CCommandRoute::Execute(unsigned id) const
{
    if (id == 0)
        return false;
    if (ICommandTarget *view = Target(eView); view && view->OnCommand(id))
        return true;
    if (IViewCommandKeeper *keeper = m_viewKeeper ? m_viewKeeper() : nullptr;
        keeper && keeper->OnCommonAction(id))
        return true;
    for (int level = eDocument; level < eLevelCount; ++level)
        if (ICommandTarget *target = Target(level); target && target->OnCommand(id))
            return true;
    return false;
}

CCmdUIState CCommandRoute::State(unsigned id) const
{
    CCmdUIState state(id);
    const auto answered = [&state](bool answer) {
        state.m_bHandled = answer;
        return answer;
    };
    if (id != 0) {
        if (ICommandTarget *view = Target(eView); view && answered(view->OnUpdateCommand(state)))
            return state;
        if (IViewCommandKeeper *keeper = m_viewKeeper ? m_viewKeeper() : nullptr;
            keeper && answered(keeper->OnCommonUpdate(state)))
            return state;
        for (int level = eDocument; level < eLevelCount; ++level)
            if (ICommandTarget *target = Target(level);
                target && answered(target->OnUpdateCommand(state)))
                return state;
    }
    // A level that declined may have touched the record: the answer is a clean "disabled".
    CCmdUIState none(id);
    none.Enable(false);
    return none;
}

CCommandRoute::EStep CCommandRoute::HandlingStep(unsigned id) const
{
    if (id == 0)
        return stNone;
    if (ICommandTarget *view = Target(eView); view && view->HasHandler(id))
        return stView;
    if (IViewCommandKeeper *keeper = m_viewKeeper ? m_viewKeeper() : nullptr;
        keeper && keeper->HasCommonHandler(id))
        return stViewKeeper;
    for (int level = eDocument; level < eLevelCount; ++level)
        if (ICommandTarget *target = Target(level); target && target->HasHandler(id))
            return EStep(level + 1);
    return stNone;
}

const char *CCommandRoute::StepName(EStep step)
{
    switch (step) {
    case stView:
        return "view";
    case stViewKeeper:
        return "view keeper";
    case stDocument:
        return "document";
    case stController:
        return "controller";
    case stFrame:
        return "frame";
    case stApplication:
        return "application";
    default:
        return "none";
    }
}

} // namespace kvx::nmZTUI::Commands
