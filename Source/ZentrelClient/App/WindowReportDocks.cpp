#include "ZentrelClient/App/WindowReportDocks.h"

#include "Panovex/Panels/ZTPalette.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/MainFramePanelIds.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QDockWidget>

namespace kvx {
namespace {

const char *areaName(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return "left";
    case Qt::RightDockWidgetArea:
        return "right";
    case Qt::TopDockWidgetArea:
        return "top";
    case Qt::BottomDockWidgetArea:
        return "bottom";
    default:
        return "none";
    }
}

} // namespace

void windowReportDocks(QTextStream &out, QWidget *main)
{
    auto *frame = dynamic_cast<CMainFrame *>(main);
    if (!frame)
        return;
    for (unsigned id = nmMainFramePanels::kFirstPanelId; id <= nmMainFramePanels::kLastPanelId;
         ++id) {
        CZTPalette *panel = frame->GetPanel(id);
        QWidget *widget = panel ? panel->GetPaletteWnd() : nullptr;
        while (widget && !qobject_cast<QDockWidget *>(widget))
            widget = widget->parentWidget();
        auto *dock = qobject_cast<QDockWidget *>(widget);
        if (!dock)
            continue;
        const bool open = dock->toggleViewAction() && dock->toggleViewAction()->isChecked();
        out << "dock " << id << " area=" << areaName(frame->dockWidgetArea(dock))
            << " shown=" << int(dock->isVisible() && !dock->visibleRegion().isEmpty())
            << " open=" << int(open) << " floating=" << int(dock->isFloating())
            << " tabs=" << frame->tabifiedDockWidgets(dock).size() << " width=" << dock->width()
            << '\n';
    }
}

} // namespace kvx
