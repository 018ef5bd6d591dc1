// The main window's full-screen mode (172 enters it, 170 and Escape leave it): the frame and the chart's window maximised, the page
// lines and the tool bars out of the way, everything that was changed put back on leaving.

#include "ZentrelClient/Frame/MainFrame.h"

#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/Frame/Ribbon/RibbonMinimize.h"
#include "Smorvale/Model/XProject.h"
#include "Panovex/ChartView/XObjList.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Frame/MasterPageMode.h"
#include "ZentrelClient/Frame/SnapToChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace kvx {
namespace {

/// The bars that full screen leaves as they are.
constexpr unsigned kKeptBars[] = {59397, 59404, 59405, 59406};
/// The selection tool.
constexpr int kSelectionTool = 0;

bool pageLinesShown(CZTModel &model)
{
    XProject *project = model.GetProject();
    CProjectStyle style(CProjectStyle::mShowPageLines);
    const bool read = project && project->GetProjectStyle(style) &&
                      (style.m_members & CProjectStyle::mShowPageLines);
    return read && style.m_showPageLines != 0;
}

bool isKeptBar(const QToolBar *bar)
{
    bool number = false;
    const unsigned id = bar->objectName().toUInt(&number);
    return number && std::find(std::begin(kKeptBars), std::end(kKeptBars), id) != std::end(kKeptBars);
}

} // namespace

CZentrelView *CMainFrame::ActiveChartView() const
{
    return dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(this));
}

void CMainFrame::ShowToolbars(bool show)
{
    if (!show) {
        for (QToolBar *bar : findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
            if (isKeptBar(bar) || bar->isHidden())
                continue;
            bar->hide();
            m_barsHiddenForFullScreen.emplace_back(bar);
        }
        return;
    }
    for (const QPointer<QToolBar> &bar : m_barsHiddenForFullScreen)
        if (bar)
            bar->show();
    m_barsHiddenForFullScreen.clear();
}

void CMainFrame::EnterFullScreen()
{
    CZentrelView *view = ActiveChartView();
    if (!view || m_bFullScreen)
        return;
    view->OnToolSwitch(kSelectionTool, 0);
    CMasterPageMode::Set(*view, false);
    m_pFullScreenView = view;
    if (CZTModel *model = view->GetModel(); model && model->GetProject()) {
        m_bPageLines = pageLinesShown(*model);
        if (m_bPageLines)
            model->SetShowPageLines(false);
    }
    // A ribbon the user had minimised stays so when full screen ends.
    m_bRibbonMinimizedBefore = m_pBars->RibbonMinimize().IsMinimized();
    m_pBars->RibbonMinimize().SetMinimized(true);
    if (!isMaximized()) {
        m_bMaximizedForFullScreen = true;
        showMaximized();
    }
    for (QWidget *up = view; up; up = up->parentWidget())
        if (auto *child = qobject_cast<QMdiSubWindow *>(up)) {
            child->showMaximized();
            break;
        }
    m_bFullScreen = true;
    ShowToolbars(false);
    UpdateEscapeAction();
}

void CMainFrame::LeaveFullScreen()
{
    CZentrelView *view = ActiveChartView();
    if (!view || (!m_bFullScreen && !view->GetMasterPageMode()))
        return;
    CMasterPageMode::Set(*view, false);
    UpdateEscapeAction();
    if (!m_bFullScreen)
        return;
    if (m_bMaximizedForFullScreen) {
        showNormal();
        m_bMaximizedForFullScreen = false;
    }
    if (m_bPageLines) {
        // The chart whose page lines were hidden gets them back, even when another shows now.
        CZentrelView *hidden = m_pFullScreenView ? m_pFullScreenView.data() : nullptr;
        if (CZTModel *model = hidden ? hidden->GetModel() : nullptr)
            model->SetShowPageLines(true);
        m_bPageLines = false;
    }
    m_pFullScreenView = nullptr;
    m_bFullScreen = false;
    UpdateEscapeAction();
    setUpdatesEnabled(false);
    m_pBars->RibbonMinimize().SetMinimized(m_bRibbonMinimizedBefore);
    ShowToolbars(true);
    setUpdatesEnabled(true);
}

void CMainFrame::ShowMasterPage()
{
    CZentrelView *view = ActiveChartView();
    if (!view || view->GetMasterPageMode())
        return;
    if (m_bFullScreen) {
        LeaveFullScreen();
        // The workspace kept is the normal one.
        SaveWorkspace();
    }
    CMasterPageMode::Set(*view, true);
    UpdateEscapeAction();
}

void CMainFrame::UpdateEscapeAction()
{
    CZentrelView *view = ActiveChartView();
    m_pLeaveFullScreen->setEnabled(m_bFullScreen || (view && view->GetMasterPageMode()));
}

void CMainFrame::RegisterModeCommands()
{
    nmZTUI::Commands::CCommandTable &commands = FrameCommands();
    using nmZTUI::Commands::CCmdUIState;
    commands.Register(
        nmCommand::kViewNormal, [this](unsigned) { LeaveFullScreen(); },
        [this](CCmdUIState &state) {
            CZentrelView *view = ActiveChartView();
            state.Enable(view != nullptr);
            state.SetCheck(view && !m_bFullScreen && !view->GetMasterPageMode() ? 1 : 0);
        });
    commands.Register(
        nmCommand::kViewMasterPage, [this](unsigned) { ShowMasterPage(); },
        [this](CCmdUIState &state) {
            CZentrelView *view = ActiveChartView();
            state.Enable(view != nullptr);
            state.SetCheck(view && view->GetMasterPageMode() ? 1 : 0);
        });
    commands.Register(
        nmCommand::kViewFullScreen, [this](unsigned) { EnterFullScreen(); },
        [this](CCmdUIState &state) {
            state.Enable(ActiveChartView() != nullptr);
            state.SetCheck(m_bFullScreen ? 1 : 0);
        });
    commands.Register(
        nmCommand::kSnapToChart,
        [this](unsigned) {
            if (CZentrelView *view = ActiveChartView())
                CSnapToChart::Run(*view);
        },
        [this](CCmdUIState &state) {
            CZentrelView *view = ActiveChartView();
            nmZTUI::View::CXObjList first;
            state.Enable(view && CSnapToChart::FreeBoxes(*view, first, true) > 0);
        });
    // Escape leaves full screen and the master page, and brings the select tool back; at any
    // other time it goes on to the window's controls.
    m_pLeaveFullScreen = new QAction(this);
    m_pLeaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    m_pLeaveFullScreen->setShortcutContext(Qt::WindowShortcut);
    m_pLeaveFullScreen->setEnabled(false);
    addAction(m_pLeaveFullScreen);
    connect(m_pLeaveFullScreen, &QAction::triggered, this, [this] {
        QPointer<CZentrelView> view = ActiveChartView();
        LeaveFullScreen();
        // The key also ends the current tool, as it does in the chart view: the select tool
        // comes back.
        CZTController *tool = view ? view->Viewport().GetController() : nullptr;
        if (tool && view->GetCurrentTool() != CT_SELECT)
            tool->ReturnToSelect();
    });
}

} // namespace kvx
