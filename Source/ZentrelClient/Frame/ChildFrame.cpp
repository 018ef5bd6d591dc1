#include "ZentrelClient/Frame/ChildFrame.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/ContextMenus/ViewContextMenu.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QCloseEvent>

namespace kvx {
namespace {

/// The first scenario of the project's list; null when it has none.
XPtr<XChScenario> childFrameFirstScenario(XProject *project)
{
    XPtr<XChScenario> first;
    if (!project)
        return first;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return first;
    XPtr<XIterator> scenarios;
    chartProject->GetScenarios(&scenarios);
    if (!scenarios)
        return first;
    scenarios->xiRestart();
    XObj *item = nullptr;
    if (scenarios->xiGetNext(&item)) {
        XPtr<XObj> held;
        held.Attach(item);
        first = dynamic_cast<XChScenario *>(item);
    }
    return first;
}

/// The ruler flag of the project's style; false without project or flag.
bool childFrameShowsRulers(XProject *project)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowRuler);
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mShowRuler) && style.m_showRuler != 0;
}

} // namespace

CChildFrame::CChildFrame(CZentrelDocBase *document, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_pDocument(document)
    , m_pTabs(new CZTChildTabWnd(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(m_pTabs);
    m_pTabs->SetViewFactory([this](QWidget *pageParent) -> CZTView * {
        if (m_pModel) {
            auto *view = new CZentrelView(m_pModel, pageParent);
            CViewContextMenu::Attach(view); // a right click shows the chart's menu
            return view;
        }
        return new CZTView(pageParent);
    });
    m_pTabs->SetInsertChartRequest([this] {
        // Through the main window's action, once the tab row has settled; the command makes
        // the chart without asking.
        if (ICommandWindow *main = commandWindowOf(window())) {
            m_bInsertFromTabStrip = true;
            main->PostCommand(nmCommand::kInsertNewChart);
        }
    });
    m_pTabs->SetPageShownRequest([this] {
        // The frame's first page is made active when the frame is first shown; after that
        // (also when the page shown went with its chart) the page shown is the active one.
        if (m_bActivated)
            ActivateCurrentTab();
    });
    m_pTabs->SetFrameTitleRequest([this] { OnUpdateFrameTitle(false); });
}

void CChildFrame::OnUpdateFrameTitle(bool)
{
    if (m_pDocument && windowTitle() != m_pDocument->GetTitle())
        setWindowTitle(m_pDocument->GetTitle());
}

CChildFrame::~CChildFrame() = default;

bool CChildFrame::SyncChartTabs(CZentrelDocBase *document)
{
    XProject *project = document ? document->GetXProject() : nullptr;
    XPtr<XChScenario> scenario = childFrameFirstScenario(project);
    if (!scenario)
        return false;
    // A page whose chart went takes its view with it: when that was the view the frame and
    // the document worked in, the page shown now becomes the active one.
    const bool shownWasCurrent = m_pActiveView && document->GetCurrentView() == m_pActiveView;
    m_pTabs->SyncWithScenario(scenario.Get());
    if (shownWasCurrent && !m_pActiveView) {
        document->SetCurrentView(nullptr);
        ActivateCurrentTab();
    }
    return true;
}

void CChildFrame::LoadTabWidth(XProject *project)
{
    m_pTabs->LoadTabWidth(project);
}

void CChildFrame::UpdateRulers(XProject *project)
{
    m_pTabs->ShowRulers(childFrameShowsRulers(project));
    m_pTabs->CreateRulers();
}

void CChildFrame::ShowRulers(bool show)
{
    m_pTabs->ShowRulers(show);
}

nmZTUI::Commands::ICommandTarget *CChildFrame::GetControllerCommands() const
{
    auto *view = dynamic_cast<CZentrelViewBase *>(GetActiveView());
    return view ? view->GetCommandController() : nullptr;
}

CZTView *CChildFrame::GetActiveView() const
{
    int index = -1;
    m_pTabs->GetActiveTab(index);
    return m_pTabs->PageView(index);
}

void CChildFrame::ActivateCurrentTab()
{
    if (m_pTabs->GetPageCount() == 0)
        return;
    CZTView *view = GetActiveView();
    if (!view)
        return;
    if (view != m_pActiveView) {
        if (m_pActiveView)
            m_pActiveView->DeActivate(view);
        view->Activate(m_pActiveView);
        m_pActiveView = view;
        m_bActivated = true;
        if (m_pDocument)
            m_pDocument->SetCurrentView(view);
    }
    // The view shown takes the keyboard: its keys work without a click into it first.
    view->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    if (m_closeHandler && !m_closeHandler(this)) {
        event->ignore();
        return;
    }
    // The owner deletes the frame once the event is over.
    event->ignore();
    hide();
}

void CChildFrame::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_pDocument || updator->GetProject() != m_pDocument->GetXProject())
        return;
    XProject *project = updator->GetProject();
    auto *object = dynamic_cast<XObj *>(project);
    // A chart made, taken away (an undo of a new chart among them) or renamed reports no
    // project bit.
    const bool chartsChanged = updator->GetClassFlags(ciChart) != 0;
    if (chartsChanged || (object && (updator->GetObjectFlags(object) & kTabChangeBits) != 0))
        SyncChartTabs(m_pDocument);
}

} // namespace kvx
