// The tab page container: pages, layout, the shared scroll bars and the stored share.

#include "Panovex/Tabs/ZTTabPageContainer.h"

#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Panovex/Tabs/ScrollData.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTExtScrollBar.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>

#include <cmath>

namespace kvx::nmZTUI::View {

CZTTabPageContainer::CZTTabPageContainer(QWidget *parent)
    : QWidget(parent)
    , m_scrollData(std::make_unique<Scroll::CScrollData>(this))
{
    m_pages = new QStackedWidget(this);
    // The row makes its bar and hands it over (OnScrollCreated) as it is made.
    m_row = new CScrollTab(this, true, this);
    m_vertical = new CZTExtScrollBar(Qt::Vertical, this);
    m_vertical->SetScrollData(m_scrollData.get());
    m_vertical->hide();
    connect(m_row->GetTabBar(), &QTabBar::currentChanged, this, [this](int index) {
        const int old = m_current;
        m_current = index;
        OnTabWndSelectionChange(old, index);
    });
    connect(m_row->GetTabBar(), &QTabBar::tabMoved, this, [this](int from, int to) {
        // The row has moved its tab: the page follows, and the page shown stays shown.
        QWidget *page = m_pages->widget(from);
        QWidget *shown = m_pages->currentWidget();
        if (!page)
            return;
        m_pages->removeWidget(page);
        m_pages->insertWidget(to, page);
        if (shown)
            m_pages->setCurrentWidget(shown);
        for (std::size_t i = 0; i < m_pageIds.size(); ++i)
            m_pageIds[i] = kFirstPageId + int(i);
        m_current = m_row->GetTabBar()->currentIndex();
        OnTabMoved(from, to);
    });
}

bool CZTTabPageContainer::MoveTab(int from, int to)
{
    const int count = GetPageCount();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    if (from != to)
        m_row->GetTabBar()->moveTab(from, to);
    return true;
}

CZTTabPageContainer::~CZTTabPageContainer()
{
    UnbindView();
}

QWidget *CZTTabPageContainer::AddTab(const ViewFactory &factory, const QString &caption)
{
    CZTView *view = factory ? factory(m_pages) : nullptr;
    if (!view)
        return nullptr;
    const int id = kFirstPageId + GetPageCount();
    m_pages->addWidget(view);
    m_pageIds.push_back(id);
    view->EnableScrolls(true);
    // The row's selection follows when this is the first page.
    m_row->GetTabBar()->addTab(caption);
    RecalcLayout();
    return view;
}

bool CZTTabPageContainer::RemoveTab(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    QWidget *page = GetPage(index);
    if (page == m_bound.data())
        UnbindView();
    m_horizontalStates.erase(page);
    m_verticalStates.erase(page);
    m_pages->removeWidget(page);
    m_pageIds.erase(m_pageIds.begin() + index);
    // The row's selection change that follows speaks of the pages as they are now: the page
    // that goes is no longer the one left, and a page after it has moved down by one.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    m_row->GetTabBar()->removeTab(index);
    delete page;
    RecalcLayout();
    return true;
}

int CZTTabPageContainer::GetPageCount() const
{
    return m_pages->count();
}

QWidget *CZTTabPageContainer::GetPage(int index) const
{
    return m_pages->widget(index);
}

int CZTTabPageContainer::GetPageId(const QWidget *page) const
{
    const int index = page ? m_pages->indexOf(const_cast<QWidget *>(page)) : -1;
    return index < 0 ? -1 : m_pageIds.at(static_cast<std::size_t>(index));
}

bool CZTTabPageContainer::ActivateTab(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    m_row->GetTabBar()->setCurrentIndex(index);
    return true;
}

bool CZTTabPageContainer::ActivateTab(QWidget *page)
{
    return ActivateTab(page ? m_pages->indexOf(page) : -1);
}

bool CZTTabPageContainer::GetActiveTab(QWidget *&page) const
{
    page = m_current >= 0 ? GetPage(m_current) : nullptr;
    return page != nullptr;
}

bool CZTTabPageContainer::GetActiveTab(int &index) const
{
    index = m_current;
    return true;
}

QWidget *CZTTabPageContainer::GetActiveViewHwnd() const
{
    return GetPage(m_current >= 0 ? m_current : 0);
}

bool CZTTabPageContainer::ResendCurMessageToActiveView(QEvent &event) const
{
    QWidget *page = GetActiveViewHwnd();
    if (!page)
        return false;
    QCoreApplication::sendEvent(page, &event);
    return true;
}

QScrollBar *CZTTabPageContainer::GetScrollBarCtrl(Qt::Orientation orientation) const
{
    if (orientation == Qt::Vertical)
        return m_vertical;
    return m_row->GetScrollBarCtrl();
}

void CZTTabPageContainer::MoveIfChanged(QWidget *widget, const QRect &rect)
{
    if (widget->geometry() != rect)
        widget->setGeometry(rect);
}

void CZTTabPageContainer::RecalcLayout()
{
    QRect rest = rect();
    const int rowHeight = m_row->sizeHint().height();
    MoveIfChanged(m_row,
                  QRect(rest.left(), rest.bottom() + 1 - rowHeight, rest.width(), rowHeight));
    rest.setBottom(rest.bottom() - rowHeight);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vertical);
    MoveIfChanged(m_vertical, QRect(rest.right() + 1 - extent, rest.top(), extent, rest.height()));
    if (!m_vertical->isVisible() && isVisible())
        m_vertical->show();
    rest.setRight(rest.right() - extent);
    // The pages' own bars lie under the container's: a page shows what the rest leaves.
    const QRect pages = GetViewRecalcRect(rest);
    MoveIfChanged(m_pages, pages.adjusted(0, 0, extent, extent));
    m_row->raise();
    m_vertical->raise();
    CustomRecalcLayout(rest);
}

void CZTTabPageContainer::FinishRecalc()
{
    UpdateTabs();
    m_vertical->update();
    if (QWidget *page = m_current >= 0 ? GetPage(m_current) : nullptr)
        page->update();
}

void CZTTabPageContainer::UpdateTabs()
{
    m_row->SetLockUpdateTabWnd(false);
    m_row->UpdateTabWnd();
}

void CZTTabPageContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
    if (!m_row->GetLockUpdateTabWnd())
        m_vertical->update();
}

CZTTabPageContainer::SScrollState CZTTabPageContainer::SaveState(const QScrollBar &bar)
{
    return {bar.minimum(), bar.maximum(), bar.pageStep(), bar.singleStep(), bar.value()};
}

void CZTTabPageContainer::RestoreState(QScrollBar &bar, const SScrollState &state)
{
    bar.setRange(state.minimum, state.maximum);
    bar.setPageStep(state.pageStep);
    bar.setSingleStep(state.singleStep);
    bar.setValue(state.value);
}

void CZTTabPageContainer::OnTabWndSelectionChange(int oldIndex, int newIndex)
{
    QWidget *oldPage = oldIndex >= 0 ? GetPage(oldIndex) : nullptr;
    QWidget *newPage = newIndex >= 0 ? GetPage(newIndex) : nullptr;
    QScrollBar *horizontal = m_row->GetScrollBarCtrl();
    UnbindView();
    if (oldPage) {
        m_verticalStates[oldPage] = SaveState(*m_vertical);
        m_horizontalStates[oldPage] = SaveState(*horizontal);
    }
    if (newPage) {
        if (auto at = m_verticalStates.find(newPage); at != m_verticalStates.end())
            RestoreState(*m_vertical, at->second);
        if (auto at = m_horizontalStates.find(newPage); at != m_horizontalStates.end())
            RestoreState(*horizontal, at->second);
    }
    if (!newPage)
        return;
    // The page is shown first: a page gets its size only as it is shown, and the view lays its
    // bars out for the size it has.
    const bool hadFocus = QApplication::focusWidget() != nullptr;
    m_pages->setCurrentWidget(newPage);
    auto *view = dynamic_cast<CZTView *>(newPage);
    BindView(view);
    if (view) {
        view->Activate(dynamic_cast<CZTView *>(oldPage));
        view->UpdateZoomBars();
        SyncFromView();
    }
    if (hadFocus)
        newPage->setFocus(Qt::OtherFocusReason);
}

void CZTTabPageContainer::BindView(CZTView *view)
{
    m_bound = view;
    if (!view)
        return;
    view->installEventFilter(this);
    struct SPair
    {
        QScrollBar *shared;
        QScrollBar *own;
    };
    const SPair pairs[] = {{m_row->GetScrollBarCtrl(), view->horizontalScrollBar()},
                           {m_vertical, view->verticalScrollBar()}};
    for (const SPair &pair : pairs) {
        QScrollBar *shared = pair.shared;
        QScrollBar *own = pair.own;
        // The view takes the state the shared bar holds, then each follows the other.
        RestoreState(*own, SaveState(*shared));
        m_links.push_back(connect(own, &QAbstractSlider::rangeChanged, shared,
                                  [shared, own](int minimum, int maximum) {
                                      shared->setRange(minimum, maximum);
                                      shared->setPageStep(own->pageStep());
                                      shared->setSingleStep(own->singleStep());
                                  }));
        m_links.push_back(connect(own, &QAbstractSlider::valueChanged, shared,
                                  [shared](int value) { shared->setValue(value); }));
        m_links.push_back(connect(shared, &QAbstractSlider::valueChanged, own,
                                  [own](int value) { own->setValue(value); }));
    }
}

void CZTTabPageContainer::SyncFromView()
{
    if (!m_bound)
        return;
    RestoreState(*m_row->GetScrollBarCtrl(), SaveState(*m_bound->horizontalScrollBar()));
    RestoreState(*m_vertical, SaveState(*m_bound->verticalScrollBar()));
}

bool CZTTabPageContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The view lays its bars out as it handles its new size: the bars follow once it has.
    if (watched == m_bound && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { SyncFromView(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void CZTTabPageContainer::UnbindView()
{
    for (const QMetaObject::Connection &link : m_links)
        disconnect(link);
    m_links.clear();
    // The bars hold the view's state as it leaves.
    SyncFromView();
    if (m_bound)
        m_bound->removeEventFilter(this);
    m_bound = nullptr;
}

void CZTTabPageContainer::OnSpinPosChanged()
{
    SaveTabWidth();
}

void CZTTabPageContainer::OnScrollCreated(CZTExtScrollBar *bar)
{
    if (bar)
        bar->SetScrollData(m_scrollData.get());
}

void CZTTabPageContainer::LoadTabWidth(XProject *project)
{
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services || !services->Parameters().GetParamValue(kTabWidthParameter, -1, value) ||
        value.GetKind() != xvAmount)
        return;
    // The file's number is taken only when it is one: a share that is not finite would lay
    // the row out at no width at all.
    const double share = value.GetDouble();
    if (!std::isfinite(share))
        return;
    m_row->SetSpinPos(share);
}

void CZTTabPageContainer::SaveTabWidth()
{
    QWidget *page = nullptr;
    if (!GetActiveTab(page))
        return;
    auto *view = dynamic_cast<CZTView *>(page);
    XProject *project = view ? view->getXProject() : nullptr;
    if (!project || !ProjectOf(static_cast<XObj *>(project)))
        return;
    XVariant value;
    value.SetAmount(m_row->GetSpinPos());
    CZTEditStep step(project, EZTEditAction::TabWidth, this);
    step.SetParameter(kTabWidthParameter, -1, value);
}

} // namespace kvx::nmZTUI::View
