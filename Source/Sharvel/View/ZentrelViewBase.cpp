// CZentrelViewBase: its creation, the handler keeper's commands, the shared scroll bars of a
// tab-page container and the search for the view whose overview is open. The page setup is in
// ZentrelViewBasePageSetup.cpp, the selection helpers in ZentrelViewBaseSelect.cpp.

#include "Sharvel/View/ZentrelViewBase.h"

#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Sharvel/App/ShellDocument.h"
#include "Sharvel/App/ZTWinApp.h"
#include "Sharvel/View/HandlerKeeper.h"
#include "Smorvale/Model/XIFHolder.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollBar>

namespace kvx {

CZentrelViewBase::CZentrelViewBase(QWidget *parent)
    : CZTExtView(parent)
    // The private bar: a hidden child out of sight, what a hidden page scrolls.
    , m_pPrivateScrollBar(new QScrollBar(Qt::Horizontal, this))
{
    m_pPrivateScrollBar->setGeometry(-5, -5, 5, 5);
    m_pPrivateScrollBar->hide();
}

CZentrelViewBase::~CZentrelViewBase() = default;

int CZentrelViewBase::OnCreate()
{
    if (!m_pHandlerKeeper)
        m_pHandlerKeeper = DoCreateHandler();
    return 0;
}

void CZentrelViewBase::ChangePageSettings(XChSubChart *subChart, XProperty *style,
                                          bool applyToProject)
{
    (void)subChart, (void)style, (void)applyToProject;
}

std::shared_ptr<nmHandler::CHandlerKeeper> CZentrelViewBase::DoCreateHandler()
{
    return std::make_shared<nmHandler::CHandlerKeeper>(this);
}

bool CZentrelViewBase::OnCommonAction(unsigned id)
{
    // A copy: a handler may replace the view's keeper while it runs.
    const std::shared_ptr<nmHandler::CHandlerKeeper> keeper = m_pHandlerKeeper;
    return keeper && keeper->HandleCommand(id);
}

bool CZentrelViewBase::OnCommonUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    const std::shared_ptr<nmHandler::CHandlerKeeper> keeper = m_pHandlerKeeper;
    return keeper && keeper->HandleUpdate(state);
}

bool CZentrelViewBase::HasCommonHandler(unsigned id) const
{
    return m_pHandlerKeeper && m_pHandlerKeeper->HasHandler(id);
}

nmZTUI::View::CZTTabPageContainer *CZentrelViewBase::TabContainer() const
{
    return GetParentZTTabWnd(this);
}

QScrollBar *CZentrelViewBase::GetScrollBarCtrl(Qt::Orientation orientation) const
{
    if (nmZTUI::View::CZTTabPageContainer *container = TabContainer()) {
        QWidget *selected = nullptr;
        if (container->GetActiveTab(selected) && selected == this)
            return container->GetScrollBarCtrl(orientation);
        return m_pPrivateScrollBar;
    }
    return orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

void CZentrelViewBase::ScrollLockUpdate()
{
    if (nmZTUI::View::CZTTabPageContainer *container = TabContainer())
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            if (QScrollBar *bar = container->GetScrollBarCtrl(orientation))
                bar->setUpdatesEnabled(false);
}

void CZentrelViewBase::ScrollUnlockUpdate()
{
    if (nmZTUI::View::CZTTabPageContainer *container = TabContainer())
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            if (QScrollBar *bar = container->GetScrollBarCtrl(orientation)) {
                bar->setUpdatesEnabled(true);
                bar->update();
            }
}

CZTView *CZentrelViewBase::GetViewWithOverView()
{
    auto *app = dynamic_cast<CZTWinApp *>(getXChartApp());
    QMainWindow *main = app ? app->GetMainWnd() : nullptr;
    if (!main)
        return nullptr;
    // The chart views of the application's windows, each document's in the windows' order.
    const QList<CZTView *> views = main->findChildren<CZTView *>();
    for (const IShellDocument *document : app->GetDocuments()) {
        if (!document)
            continue;
        for (CZTView *view : views)
            if (document->ShowsView(view) && view->IsOverviewShown() &&
                view->GetOverview()->isVisible())
                return view;
    }
    return nullptr;
}

} // namespace kvx
