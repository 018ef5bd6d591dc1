#include "Sharvel/Bars/ZTExtToolBar.h"

#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QToolTip>

namespace kvx::nmZTUI::ToolBar {

CZTExtToolBar::CZTExtToolBar(QWidget *parent)
    : QToolBar(parent)
{}

CZTExtToolBar::~CZTExtToolBar() = default;

unsigned CZTExtToolBar::GetBarId() const
{
    return objectName().toUInt();
}

void CZTExtToolBar::SetBarId(unsigned id)
{
    setObjectName(QString::number(id));
}

Qt::ToolBarArea CZTExtToolBar::DockArea(unsigned dockBarId)
{
    switch (dockBarId) {
    case kDockBarLeft:
        return Qt::LeftToolBarArea;
    case kDockBarRight:
        return Qt::RightToolBarArea;
    case kDockBarBottom:
        return Qt::BottomToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

void CZTExtToolBar::SetCommandSources(Commands::CCommandManager *manager, CZTCustomizeSite *site)
{
    m_pManager = manager;
    m_pSite = site;
}

bool CZTExtToolBar::SetButtons(const unsigned *ids, int count)
{
    if (!m_pManager)
        return false;
    m_buttonIds.assign(ids, ids && count > 0 ? ids + count : ids);
    RefreshButtons();
    return true;
}

void CZTExtToolBar::RefreshButtons()
{
    if (!m_pManager)
        return;
    // The field actions of the bar go with the old buttons.
    for (QAction *old : actions())
        if (old->parent() == this)
            old->deleteLater();
    clear();
    const std::vector<unsigned> ids = m_buttonIds;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) {
            addSeparator();
            continue;
        }
        QAction *action = m_pManager->Action(ids[i]);
        const Commands::CCommandField *field = m_pManager->CmdGetPtr(ids[i]);
        if (field && field->m_bComboBox)
            addAction(new CBarFieldAction(ids[i], *field, m_pSite, action, this));
        else
            addAction(action);
    }
}

QString CZTExtToolBar::TipText(const QAction *action, const QString &given) const
{
    const unsigned id = Commands::CCommandManager::CommandId(action);
    QWidget *owner = parentWidget();
    auto *frame = dynamic_cast<CMainFrameBase *>(owner);
    QString text;
    if (frame && id != 0 && frame->GetToolbarTipText(id, text))
        return text;
    return given;
}

bool CZTExtToolBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (QAction *action = actionAt(help->pos())) {
            const QString text = TipText(action, action->toolTip());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
    }
    return QToolBar::event(event);
}

} // namespace kvx::nmZTUI::ToolBar
