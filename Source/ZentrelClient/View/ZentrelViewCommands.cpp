// The main chart view's commands: its own level of the command route, and its handler keeper.

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/Handlers/ViewHandlerKeeper.h"
#include "ZentrelClient/View/ViewBranchStyles.h"
#include "ZentrelClient/View/ViewChartCommands.h"
#include "ZentrelClient/View/ViewFindCommands.h"
#include "ZentrelClient/View/ViewFormatSheets.h"
#include "ZentrelClient/View/ViewGroupCommands.h"
#include "ZentrelClient/View/ViewLevelCommands.h"
#include "ZentrelClient/View/ViewSmallCommands.h"
#include "ZentrelClient/View/ViewConstantsCommand.h"
#include "ZentrelClient/View/ViewPhotoManagerCommand.h"
#include "ZentrelClient/View/ViewShowGroupCommand.h"
#include "ZentrelClient/View/ViewCreateGroupCommand.h"
#include "ZentrelClient/View/ViewEditGroupCommand.h"
#include "ZentrelClient/View/ViewManageGroupsCommand.h"
#include "ZentrelClient/View/ViewSpellCommands.h"
#include "ZentrelClient/View/ViewChartRules.h"
#include "ZentrelClient/View/ViewConnectSides.h"
#include "ZentrelClient/View/ViewSubChartBreak.h"
#include "ZentrelClient/View/ZentrelViewCommandMap.h"
#include "ZentrelClient/View/ZentrelViewEditCommands.h"
#include "ZentrelClient/View/ZentrelViewSelectKind.h"
#include "ZentrelClient/View/ZentrelViewTextCommands.h"
#include "ZentrelClient/View/ZentrelViewVisibility.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>

namespace kvx {

void CZentrelView::RegisterViewCommands()
{
    m_pCommandMap = std::make_unique<CZentrelViewCommandMap>(*this);
    m_pEditCommands = std::make_unique<CZentrelViewEditCommands>(*this);
    m_pSelectKind = std::make_unique<CZentrelViewSelectKind>(*this);
    // Hyperlinks, dates and Edit Text, of the text the current tool works on.
    m_commandGroups.push_back(std::make_shared<CZentrelViewTextCommands>(*this));
    // Hide and Show of the selected boxes.
    m_commandGroups.push_back(std::make_shared<CZentrelViewVisibility>(*this));
    RegisterZoomCommands();
    m_pChartCommands = std::make_unique<CViewChartCommands>(*this);
    m_pChartCommands->Register();
    m_commandGroups.push_back(std::make_shared<CViewLevelCommands>(*this));
    m_commandGroups.push_back(std::make_shared<CViewGroupCommands>(*this));
    m_commandGroups.push_back(std::make_shared<CViewSmallCommands>(*this));
    // The format sheets opened on the selection, the chart and the fields.
    m_commandGroups.push_back(std::make_shared<CViewFormatSheets>(*this));
    // Define Constants.
    m_commandGroups.push_back(std::make_shared<CViewConstantsCommand>(*this));
    m_commandGroups.push_back(std::make_shared<CViewPhotoManagerCommand>(*this));
    // Create Group.
    m_commandGroups.push_back(std::make_shared<CViewCreateGroupCommand>(*this));
    // Manage Groups.
    m_commandGroups.push_back(std::make_shared<CViewManageGroupsCommand>(*this));
    // Edit Group: the group the chart shows.
    m_commandGroups.push_back(std::make_shared<CViewEditGroupCommand>(*this));
    // Current Group: the group picked in the Groups field shown.
    m_commandGroups.push_back(std::make_shared<CViewShowGroupCommand>(*this));
    // The find window's commands.
    m_commandGroups.push_back(std::make_shared<CViewFindCommands>(*this));
    m_commandGroups.push_back(std::make_shared<CViewSpellCommands>(*this));
    // Insert Sub-chart Break and New Sub-chart(s).
    m_commandGroups.push_back(std::make_shared<CViewSubChartBreak>(*this));
    // Manage Rules.
    m_commandGroups.push_back(std::make_shared<CViewChartRules>(*this));
    // The free-form tool's Connect commands.
    m_commandGroups.push_back(std::make_shared<CViewConnectSides>(*this));
    m_pBranchStyles = std::make_unique<CViewBranchStyles>(*this);
    m_pBranchStyles->Register();
    // Stack: the window holding the view maximised in the main window's window area.
    const auto holder = [this]() -> QMdiSubWindow * {
        for (QWidget *up = parentWidget(); up; up = up->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(up))
                return sub;
        return nullptr;
    };
    ViewCommands().Register(
        nmCommand::kWindowsStack,
        [holder](unsigned) {
            if (QMdiSubWindow *sub = holder())
                sub->showMaximized();
        },
        [holder](nmZTUI::Commands::CCmdUIState &state) { state.Enable(holder() != nullptr); });
    ViewCommands().Register(
        nmCommand::kFilePrint, [this](unsigned) { PrintFromCommand(); },
        [](nmZTUI::Commands::CCmdUIState &state) {
            // The application's rule: a view shown (a PDF file needs no printer).
            auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
            bool enabled = false;
            state.Enable(app && app->GetCommandState(nmCommand::kFilePrint, enabled) && enabled);
        });
    // Print Direct: the chart as the view prints it, on the application's printer, no dialog.
    ViewCommands().Register(nmCommand::kFilePrintDirect,
                            [this](unsigned) { PrintFromCommand(true); });
}

void CZentrelView::ShowLevelsDownTo(int level)
{
    m_pCommandMap->ShowLevel(level);
}

bool CZentrelView::PrintFromCommand(bool direct)
{
    if (!m_pModel)
        return DoPrint(direct);
    CZTTransaction step(m_pModel, QStringLiteral(" "));
    // The menu that chose the command is gone from the screen before the dialog shows.
    if (QWidget *main = window(); main && !direct)
        main->repaint();
    return DoPrint(direct);
}

std::shared_ptr<nmHandler::CHandlerKeeper> CZentrelView::DoCreateHandler()
{
    return std::make_shared<nmHandler::CViewHandlerKeeper>(this);
}

} // namespace kvx
