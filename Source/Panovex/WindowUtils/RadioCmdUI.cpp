#include "Panovex/WindowUtils/RadioCmdUI.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>

namespace kvx {

void SetRadioCmdUI(QAction *action, bool check)
{
    if (!action)
        return;
    action->setCheckable(true);
    QActionGroup *group = action->actionGroup();
    if (!group) {
        group = new QActionGroup(action); // the action owns its own group
        group->addAction(action);
    }
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    action->setChecked(check);
}

} // namespace kvx
