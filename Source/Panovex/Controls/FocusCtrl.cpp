#include "Panovex/Controls/FocusCtrl.h"

#include "Panovex/Controls/SimpleFocusCtrl.h"

#include <QtWidgets/QApplication>

#include <algorithm>
#include <memory>

namespace kvx::FocusCtrl {

namespace {

/// The list and the entries it owns (those registered by handle).
struct CFocusCtrlRegistry
{
    std::vector<IFocusCtrl *> list;
    std::vector<std::unique_ptr<IFocusCtrl>> owned;
};

CFocusCtrlRegistry &focusCtrlRegistry()
{
    static CFocusCtrlRegistry registry;
    return registry;
}

} // namespace

void RegisterFocusCtrl(QWidget *wnd, bool add)
{
    CFocusCtrlRegistry &registry = focusCtrlRegistry();
    if (add) {
        registry.owned.push_back(std::make_unique<CSimpleFocusCtrl>(wnd));
        registry.list.push_back(registry.owned.back().get());
        return;
    }
    std::erase_if(registry.list, [wnd](IFocusCtrl *ctrl) { return ctrl->getHWND() == wnd; });
    // Only the entries the list made are destroyed; a caller's control with the same widget
    // left the list above but stays the caller's.
    std::erase_if(registry.owned, [wnd](const std::unique_ptr<IFocusCtrl> &ctrl) {
        return ctrl->getHWND() == wnd;
    });
}

void RegisterFocusCtrl(IFocusCtrl *ctrl, bool add)
{
    if (ctrl == nullptr)
        return;
    CFocusCtrlRegistry &registry = focusCtrlRegistry();
    if (add) {
        registry.list.push_back(ctrl);
        return;
    }
    const auto found = std::find(registry.list.begin(), registry.list.end(), ctrl);
    if (found != registry.list.end())
        registry.list.erase(found);
}

IFocusCtrl *GetFocusCtrl()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr)
        return nullptr;
    for (IFocusCtrl *ctrl : focusCtrlRegistry().list) {
        if (ctrl->getHWND() == focus)
            return ctrl;
    }
    return nullptr;
}

const std::vector<IFocusCtrl *> &GetFocusCtrlList()
{
    return focusCtrlRegistry().list;
}

} // namespace kvx::FocusCtrl
