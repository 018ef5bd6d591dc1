// The state of a chart view's zoom and overview commands on their actions.

#include "TessarinEdit/View/ZTViewCommandStates.h"

#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtGui/QAction>

namespace kvx {

void CZTViewCommandStates::ZoomIn(QAction *action) const
{
    if (action)
        action->setEnabled(m_view.ZoomCommands().CanZoomIn());
}

void CZTViewCommandStates::ZoomOut(QAction *action) const
{
    if (action)
        action->setEnabled(m_view.ZoomCommands().CanZoomOut());
}

void CZTViewCommandStates::ZoomToFit(QAction *action) const
{
    if (!action)
        return;
    action->setEnabled(true);
    action->setCheckable(true);
    action->setChecked(m_view.CZTZoomView::GetZoomMode() == CZTZoomView::zmFit);
}

void CZTViewCommandStates::OverviewWindow(QAction *action) const
{
    if (!action)
        return;
    action->setEnabled(true);
    action->setCheckable(true);
    action->setChecked(m_view.IsOverviewShown());
}

} // namespace kvx
