#include "Sharvel/Bars/ToolBarInit.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"

#include <QtWidgets/QMenu>

namespace kvx::nmZTUI::DataFilling {

CToolBarInit::CToolBarInit(IUIToolButtonInfo *info, EToolBarType type)
    : m_pInfo(info)
    , m_nType(type)
{}

void CToolBarInit::operator()(ToolBar::CZTExtToolBar *bar)
{
    if (!m_pInfo || !bar)
        return;
    bar->SetButtons(m_pInfo->GetButtons(m_nType), m_pInfo->GetButtonCount(m_nType));
    bar->SetStartVisible(IsVisible());
    bar->SetDockBarId(GetAfxState());
}

QMenu *CToolBarInit::CreateDummyMenu(QWidget *)
{
    auto *menu = new QMenu;
    QMenu *popup = menu->addMenu(QString::fromLatin1(kDummyMenuText));
    QAction *command = popup->addAction(QString::fromLatin1(kDummyMenuText));
    command->setProperty(Commands::CCommandManager::kCommandIdProperty, nmCommand::kBarsPlaceholder);
    return menu;
}

unsigned CToolBarInit::GetAfxState() const
{
    return m_pInfo ? m_pInfo->GetDockBarId(m_nType) : 0;
}

bool CToolBarInit::IsVisible() const
{
    return m_pInfo && m_pInfo->IsVisible(m_nType);
}

} // namespace kvx::nmZTUI::DataFilling
