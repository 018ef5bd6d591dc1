#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/ChartGridRuler.h"
#include "ZentrelClient/Model/IZTModelView.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMetaObject>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QTabBar>

#include <algorithm>

namespace kvx {
namespace {

/// The view of the insert page: it shows nothing.
class CInsertPageView final : public CZTView
{
public:
    using CZTView::CZTView;
};

QTabBar *childTabBar(const CZTChildTabWnd &container)
{
    return container.GetTabRow() ? container.GetTabRow()->GetTabBar() : nullptr;
}

} // namespace

CZTChildTabWnd::CZTChildTabWnd(QWidget *parent)
    : CZTTabPageContainer(parent)
{
    if (QTabBar *bar = childTabBar(*this)) {
        bar->setMovable(true); // tabs are dragged to put the charts in order
        // After the container has shown the page: its view builds its chart the first time.
        connect(bar, &QTabBar::currentChanged, this, [this](int index) {
            if (IsInsertPage(index)) {
                // Queued: the row is still changing its selection.
                QMetaObject::invokeMethod(
                    this, [this] { OnInsertPageChosen(); }, Qt::QueuedConnection);
                return;
            }
            if (index >= 0)
                m_nLastChartPage = index;
            BuildPage(index);
            UpdateGridRulers(); // the rulers show the scale of the page shown now
            if (!m_bBusy && index >= 0 && m_pageShownRequest)
                m_pageShownRequest();
        });
        bar->installEventFilter(this);
    }
}

bool CZTChildTabWnd::eventFilter(QObject *watched, QEvent *event)
{
    QTabBar *bar = childTabBar(*this);
    if (!bar || watched != bar)
        return CZTTabPageContainer::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton &&
            IsInsertPage(bar->tabAt(mouse->position().toPoint())))
            return true; // the insert tab has no menu
        break;
    }
    case QEvent::ContextMenu: {
        auto *request = static_cast<QContextMenuEvent *>(event);
        if (CZTContextMenuPopup *menu = MakeTabContextMenu(request->pos())) {
            // The menu's commands act on the chart shown: the tab clicked shows its chart
            // first.
            ActivateTab(bar->tabAt(request->pos()));
            menu->popup(request->globalPos());
        }
        return true;
    }
    default:
        break;
    }
    return CZTTabPageContainer::eventFilter(watched, event);
}

CZTContextMenuPopup *CZTChildTabWnd::MakeTabContextMenu(QPoint stripPoint)
{
    QTabBar *bar = childTabBar(*this);
    if (!bar || GetPageCount() == 0)
        return nullptr;
    const int index = bar->tabAt(stripPoint);
    if (index < 0 || IsInsertPage(index))
        return nullptr;
    auto *menu = new CZTContextMenuPopup(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The main window's actions: the route says which of them can be carried out.
    QWidget *main = window();
    for (const std::uint32_t command :
         {nmCommand::kInsertNewChart, nmCommand::kDeleteChart, nmCommand::kRenameChart}) {
        QAction *item = menu->AppendCommand(main, command, nmCommand::commandText(command));
        if (!commandWindowOf(main))
            item->setEnabled(false); // nobody carries it out
    }
    return menu;
}

void CZTChildTabWnd::BuildPage(int index)
{
    if (index < 0 || index >= int(m_pages.size()))
        return;
    Page &page = m_pages[std::size_t(index)];
    if (!page.pending || !page.view)
        return;
    XPtr<XChSubChart> subChart = page.pending;
    page.pending.Release();
    if (auto *main = dynamic_cast<CZentrelView *>(page.view)) {
        main->SetInitXSubChart(subChart.Get());
        main->OnInitialUpdate();
    } else {
        page.view->Init(subChart.Get());
    }
    page.view->UpdateZoomBars();
    RecalcLayout();
}

void CZTChildTabWnd::OnInsertPageChosen()
{
    int active = -1;
    GetActiveTab(active);
    if (!IsInsertPage(active))
        return;
    ActivateTab(m_nLastChartPage >= 0 && m_nLastChartPage < int(m_pages.size()) ? m_nLastChartPage
                                                                                : 0);
    if (m_insertRequest)
        m_insertRequest();
}

void CZTChildTabWnd::OnTabMoved(int, int)
{
    // The pages in the container's new order (the insert page is none of them).
    std::vector<Page> ordered;
    for (int index = 0; index < GetPageCount(); ++index) {
        QWidget *widget = GetPage(index);
        for (const Page &page : m_pages) {
            if (page.view == widget)
                ordered.push_back(page);
        }
    }
    m_pages = std::move(ordered);
    if (m_bBusy)
        return; // the container moves its pages itself
    if (m_bHasInsertPage) {
        for (int index = 0; index < GetPageCount(); ++index) {
            if (dynamic_cast<CInsertPageView *>(GetPage(index)) && index != GetPageCount() - 1) {
                m_bBusy = true;
                MoveTab(index, GetPageCount() - 1);
                m_bBusy = false;
                break;
            }
        }
    }
    int active = -1;
    GetActiveTab(active);
    if (active >= 0 && active < int(m_pages.size()))
        m_nLastChartPage = active;
    StoreChartTabOrder();
}

bool CZTChildTabWnd::StoreChartTabOrder()
{
    if (m_pages.size() < 2)
        return false;
    CZTModel *model = nullptr;
    for (const Page &page : m_pages) {
        if (auto *view = dynamic_cast<IZTModelView *>(page.view); view && view->GetModel()) {
            model = view->GetModel();
            break;
        }
    }
    if (!model)
        return false;
    // The project reports the step: the tabs are in that order already.
    const bool wasBusy = m_bBusy;
    m_bBusy = true;
    {
        CZTTransaction step(model, clientString(nmClientText::kStoreTabOrder));
        for (std::size_t i = 1; i < m_pages.size(); ++i) {
            XCommand move(ckMoveAfter, m_pages[i - 1].chart.Get(), m_pages[i].chart.Get());
            model->ExecuteCommand(CZTCommand(&move, nullptr, 6));
        }
    }
    m_bBusy = wasBusy;
    return true;
}

bool CZTChildTabWnd::IsPageBuilt(int index) const
{
    return index >= 0 && index < int(m_pages.size()) && !m_pages[std::size_t(index)].pending;
}

CZTChildTabWnd::~CZTChildTabWnd() = default;

QString CZTChildTabWnd::ChartDisplayName(XChart *chart)
{
    auto *object = chart ? dynamic_cast<XObject *>(chart) : nullptr;
    if (object && object->HasName()) {
        XVariant name;
        object->GetDisplayName(name);
        return name.GetText();
    }
    return clientString(nmClientText::kInvalidName);
}

int CZTChildTabWnd::PageOfChart(XChart *chart) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].chart.Get() == chart)
            return int(i);
    }
    return -1;
}

bool CZTChildTabWnd::AddChartPage(XChart *chart)
{
    XPtr<XChSubChart> subChart;
    if (!chart || !m_factory || !chart->GetChartSubChart(&subChart) || !subChart)
        return false;
    CZTView *made = nullptr;
    // The page is listed before its tab exists: the first page's tab selects it at once.
    Page entry;
    entry.chart = chart;
    entry.pending = subChart;
    m_pages.push_back(entry);
    QWidget *page = AddTab(
        [&](QWidget *parent) {
            made = m_factory(parent);
            m_pages.back().view = made;
            return made;
        },
        ChartDisplayName(chart));
    if (!page) {
        m_pages.pop_back();
        return false;
    }
    int active = -1;
    GetActiveTab(active);
    if (active == int(m_pages.size()) - 1)
        BuildPage(active);
    return true;
}

void CZTChildTabWnd::AddInsertPage()
{
    int active = -1;
    GetActiveTab(active);
    if (!AddTab([](QWidget *parent) { return new CInsertPageView(parent); }, QString()))
        return;
    m_bHasInsertPage = true;
    if (QTabBar *bar = childTabBar(*this))
        bar->setTabToolTip(bar->count() - 1, clientString(nmClientText::kInsertChartTip));
    if (active >= 0)
        ActivateTab(active);
}

bool CZTChildTabWnd::SyncWithScenario(XChScenario *scenario)
{
    if (m_bBusy || !scenario)
        return false;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    if (!charts || charts->xiGetSize() <= 0)
        return false;
    std::vector<XPtr<XChart>> ordered;
    charts->xiRestart();
    for (XObj *item = nullptr; charts->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        // A chart an undo took back may still be listed, marked deleted: it has no page.
        auto *chart = dynamic_cast<XChart *>(item);
        auto *object = dynamic_cast<XObject *>(item);
        if (chart && !(object && object->IsDeleted()))
            ordered.emplace_back(chart);
    }
    if (ordered.empty())
        return false;
    m_bBusy = true;
    int activeIndex = -1;
    GetActiveTab(activeIndex);
    XPtr<XChart> active(PageChart(activeIndex));
    bool changed = false;
    // The insert page goes first, so that pages of new charts come before it again.
    if (m_bHasInsertPage) {
        RemoveTab(int(m_pages.size()));
        m_bHasInsertPage = false;
    }
    // Pages of charts the scenario no longer has go, the last first.
    for (int page = int(m_pages.size()) - 1; page >= 0; --page) {
        XChart *chart = m_pages[std::size_t(page)].chart.Get();
        const bool kept = std::any_of(ordered.begin(), ordered.end(),
                                      [chart](const XPtr<XChart> &c) { return c.Get() == chart; });
        if (kept)
            continue;
        m_pages.erase(m_pages.begin() + page);
        RemoveTab(page);
        changed = true;
    }
    QTabBar *bar = childTabBar(*this);
    int position = 0;
    for (const XPtr<XChart> &chart : ordered) {
        int page = PageOfChart(chart.Get());
        if (page < 0) {
            // A page of a new chart is made last, then moved to its chart's place.
            if (!AddChartPage(chart.Get()))
                continue;
            changed = true;
            page = PageOfChart(chart.Get());
        }
        if (page != position) {
            MoveTab(page, position);
            changed = true;
            page = position;
        }
        ++position;
        const QString name = ChartDisplayName(chart.Get());
        if (bar && bar->tabText(page) != name) {
            bar->setTabText(page, name);
            changed = true;
        }
    }
    if (!m_pages.empty() && m_pages.size() == ordered.size())
        AddInsertPage();
    const int again = PageOfChart(active.Get());
    if (again >= 0)
        ActivateTab(again);
    int shown = -1;
    GetActiveTab(shown);
    BuildPage(shown);
    m_bBusy = false;
    return changed;
}

XChart *CZTChildTabWnd::PageChart(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[std::size_t(index)].chart.Get()
                                                     : nullptr;
}

CZTView *CZTChildTabWnd::PageView(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[std::size_t(index)].view : nullptr;
}

bool CZTChildTabWnd::IsInsertPage(int index) const
{
    return m_bHasInsertPage && index == int(m_pages.size()) && index < GetPageCount();
}

QString CZTChildTabWnd::PageText(int index) const
{
    QTabBar *bar = childTabBar(*this);
    return bar ? bar->tabText(index) : QString();
}

QString CZTChildTabWnd::PageToolTip(int index) const
{
    QTabBar *bar = childTabBar(*this);
    return bar ? bar->tabToolTip(index) : QString();
}

void CZTChildTabWnd::CreateRulers()
{
    bool made = false;
    for (int kind = 0; kind < 3; ++kind) {
        if (!m_rulers[kind]) {
            m_rulers[kind] = new CChartGridRuler(kind, this);
            m_rulers[kind]->setVisible(m_bRulersShown);
            made = true;
        }
    }
    if (made && m_bRulersShown)
        RecalcLayout(); // rulers made while shown take their places at once
}

CChartGridRuler *CZTChildTabWnd::Ruler(int kind) const
{
    return kind >= 0 && kind < 3 ? m_rulers[kind] : nullptr;
}

void CZTChildTabWnd::ShowRulers(bool show)
{
    if (show == m_bRulersShown)
        return;
    m_bRulersShown = show;
    for (CChartGridRuler *ruler : m_rulers) {
        if (ruler)
            ruler->setVisible(show);
    }
    RecalcLayout();
}

void CZTChildTabWnd::UpdateGridRulers()
{
    if (!m_bRulersShown)
        return;
    for (CChartGridRuler *ruler : m_rulers) {
        if (ruler)
            ruler->update();
    }
}

void CZTChildTabWnd::ScrollGridRulers(int dx, int dy)
{
    if (!m_bRulersShown)
        return;
    if (m_rulers[CChartGridRuler::kHorizontal])
        m_rulers[CChartGridRuler::kHorizontal]->ScrollScale(dx);
    if (m_rulers[CChartGridRuler::kVertical])
        m_rulers[CChartGridRuler::kVertical]->ScrollScale(dy);
}

void CZTChildTabWnd::UpdateFrameTitle()
{
    if (m_titleRequest)
        m_titleRequest();
}

QRect CZTChildTabWnd::GetViewRecalcRect(const QRect &rest) const
{
    if (!m_bRulersShown)
        return rest;
    return rest.adjusted(kRulerThickness, kRulerThickness, 0, 0);
}

void CZTChildTabWnd::CustomRecalcLayout(const QRect &rest)
{
    if (!m_bRulersShown)
        return;
    const QRect places[3] = {
        QRect(rest.left() + kRulerThickness, rest.top(), rest.width() - kRulerThickness,
              kRulerThickness),
        QRect(rest.left(), rest.top() + kRulerThickness, kRulerThickness,
              rest.height() - kRulerThickness),
        QRect(rest.left(), rest.top(), kRulerThickness, kRulerThickness),
    };
    for (int i = 0; i < 3; ++i) {
        if (m_rulers[i] && m_rulers[i]->geometry() != places[i])
            m_rulers[i]->setGeometry(places[i]);
    }
}

} // namespace kvx
