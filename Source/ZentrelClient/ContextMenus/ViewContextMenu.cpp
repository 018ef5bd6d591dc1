#include "ZentrelClient/ContextMenus/ViewContextMenu.h"

#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/ContextMenus/ContextMenuBuilder.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QVariant>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

constexpr const char *kViewProperty = "ztViewContextMenu";

} // namespace

CViewContextMenu::CViewContextMenu(CZTView &view)
    : QObject(&view)
    , m_view(view)
    , m_port(view.viewport())
{
    m_port->installEventFilter(this);
}

CViewContextMenu *CViewContextMenu::Attach(CZTView *view)
{
    if (!view)
        return nullptr;
    // The view keeps its menu object under a property of its own.
    if (const QVariant attached = view->property(kViewProperty); attached.isValid())
        return static_cast<CViewContextMenu *>(attached.value<QObject *>());
    auto *menu = new CViewContextMenu(*view);
    view->setProperty(kViewProperty, QVariant::fromValue(static_cast<QObject *>(menu)));
    return menu;
}

unsigned CViewContextMenu::MenuId() const
{
    // A tool with a menu of its own shows it (the creation tools' Undo and Redo).
    if (auto *main = dynamic_cast<CZentrelView *>(&m_view))
        if (CZTController *tool = main->Viewport().GetController())
            if (const unsigned id = tool->GetContextMenuId())
                return id;
    const CZTSelection *selection = m_view.GetSelection();
    return nmContextMenu::selectToolMenu(selection ? selection->GetCount() : 0);
}

CZTContextMenuPopup *CViewContextMenu::Show(QPoint globalPoint)
{
    if (!m_view.GetTessarin())
        return nullptr;
    return CContextMenuBuilder::ShowMenuAtCursor(m_view.window(), MenuId(), &m_kept, globalPoint);
}

bool CViewContextMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Compared only: the filter also hears the window's last events while it is destroyed.
    if (event->type() == QEvent::ContextMenu && watched == m_port) {
        auto *request = static_cast<QContextMenuEvent *>(event);
        // A tool without a menu there swallows the request.
        auto *main = dynamic_cast<CZentrelView *>(&m_view);
        CZTController *tool = main ? main->Viewport().GetController() : nullptr;
        if (!tool || tool->ShowsContextMenuAt(request->pos()))
            Show(request->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvx
