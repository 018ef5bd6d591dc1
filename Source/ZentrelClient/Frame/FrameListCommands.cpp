#include "ZentrelClient/Frame/FrameListCommands.h"

#include "Corvalin/Model/XChExpGroup.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Bars/FrameMenus.h"
#include "Sharvel/Bars/ProjectMenuContent.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ViewShowGroupCommand.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>

namespace kvx {
namespace {

using nmZTUI::CFrameMenus;
using nmZTUI::Commands::CCommandManager;

CZentrelView *frameListsView(CMainFrameBase &frame)
{
    return dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(&frame));
}

/// Whether `menu` holds the place of one of the frame's lists.
bool frameListsHoldsPlace(const QMenu &menu)
{
    for (QAction *action : menu.actions())
        switch (CCommandManager::CommandId(action)) {
        case CFrameListCommands::kChartList:
        case CFrameListCommands::kGroupList:
        case CFrameListCommands::kLevelList:
        case CFrameListCommands::kToolBarList:
            return true;
        default:
            break;
        }
    return false;
}

} // namespace

CFrameListCommands::CFrameListCommands(CMainFrameBase &frame, CZentrelBaseApp *app)
    : m_frame(frame)
    , m_pContent(std::make_unique<nmZTUI::CViewMenuContent>(app))
    , m_pMenus(std::make_unique<CFrameMenus>(&frame, m_pContent.get(), nullptr, &frame.Commands()))
{
    m_pMenus->RegisterPopupType(CFrameMenus::kLevelsPopup, kLevelList);
    m_pMenus->RegisterPopupType(CFrameMenus::kGroupsPopup, kGroupList);
    m_pMenus->RegisterPopupType(CFrameMenus::kChartsPopup, kChartList);
    m_pMenus->RegisterPopupType(CFrameMenus::kToolBarsPopup, kToolBarList);
    m_pMenus->RegisterPopupType(CFrameMenus::kFirstLevelCommandKey, kFirstLevelEntry);
    m_pMenus->RegisterPopupType(CFrameMenus::kFirstChartCommandKey, kFirstChartEntry);
    m_pMenus->RegisterPopupType(CFrameMenus::kFirstGroupCommandKey, kFirstGroupEntry);
    for (unsigned place : {kChartList, kGroupList, kLevelList})
        m_pMenus->AddDisabledPopupMenu(place);
}

CFrameListCommands::~CFrameListCommands() = default;

void CFrameListCommands::Register(nmZTUI::Commands::CCommandTable &commands)
{
    commands.RegisterRange(kFirstChartEntry, kLastChartEntry, [this](unsigned id) {
        XChart *chart = nullptr;
        if (m_pMenus->GetGeneratedChart(id, chart))
            ShowChart(chart);
    });
    commands.RegisterRange(
        kFirstGroupEntry, kLastGroupEntry, [this](unsigned id) { ShowGroup(id); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(!GroupRefused(state.m_nID));
        });
}

void CFrameListCommands::Watch(QMenu *menu)
{
    if (!menu)
        return;
    const bool holds = frameListsHoldsPlace(*menu);
    bool parent = false;
    for (QAction *action : menu->actions())
        if (action->menu() && frameListsHoldsPlace(*action->menu()))
            parent = true;
    if (holds || parent) {
        // The menu as it was made: each opening fills the places again from it.
        QList<QPointer<QAction>> made;
        for (QAction *action : menu->actions())
            made.push_back(action);
        QPointer<QMenu> watched(menu);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, watched, made, holds] {
            if (!watched)
                return;
            if (holds) {
                // The entries of the last filling go; the places come back where they stood.
                for (QAction *action : watched->actions()) {
                    watched->removeAction(action);
                    if (!made.contains(action))
                        action->deleteLater();
                }
                for (const QPointer<QAction> &action : made)
                    if (action)
                        watched->addAction(action);
            }
            nmZTUI::CMenuPreparation preparation;
            preparation.m_pPopup = watched;
            m_pMenus->OnExtMenuPrepareOneMenuLevel(preparation);
            // The entries just made show their commands' states.
            for (QAction *action : watched->actions())
                if (const unsigned id = CCommandManager::CommandId(action);
                    id >= kFirstChartEntry && id <= kLastGroupEntry &&
                    m_frame.Commands().FindAction(id) != action)
                    action->setEnabled(m_frame.CommandRoute().State(id).m_bEnabled);
        });
    }
    for (QAction *action : menu->actions())
        if (QMenu *subMenu = action->menu())
            Watch(subMenu);
}

bool CFrameListCommands::ShowChart(XChart *chart) const
{
    auto *window = m_frame.MdiArea()
                       ? dynamic_cast<CChildFrame *>(m_frame.MdiArea()->activeSubWindow())
                       : nullptr;
    CZTChildTabWnd *tabs = window ? window->TabWnd() : nullptr;
    if (!tabs || !chart)
        return false;
    // A page builds its chart when it is first shown: the page's chart, not its view's.
    for (int page = 0; page < tabs->GetPageCount(); ++page)
        if (tabs->PageChart(page) == chart)
            return tabs->ActivateTab(page);
    return false;
}

void CFrameListCommands::ShowGroup(unsigned commandId) const
{
    int group = 0;
    CZentrelView *view = frameListsView(m_frame);
    if (!view || !m_pMenus->GetGeneratedGroup(commandId, group))
        return;
    CViewShowGroupCommand::Run(*view, group);
}

bool CFrameListCommands::GroupRefused(unsigned commandId) const
{
    int group = 0;
    CZentrelView *view = frameListsView(m_frame);
    auto *project = dynamic_cast<XChProject *>(view ? view->getXProject() : nullptr);
    if (!project || !m_pMenus->GetGeneratedGroup(commandId, group))
        return false;
    XPtr<XChExpGroup> found;
    return project->GetExpGroup(group, &found) && found && found->Check();
}

} // namespace kvx
