#pragma once

// CZTTabPageContainer: a document window's chart views as pages of one container. One page is
// shown at a time (a QStackedWidget); a row of tabs runs along the bottom (the scroll tab, which
// also holds the horizontal scroll bar and the grip that shares the row between tabs and bar),
// and a vertical scroll bar runs along the right edge. Both bars belong to the container and
// serve whichever page is active: the page's own bars are kept under them and follow them, and
// each page's scroll state (range, page step, position) is saved when it is left and restored
// when it comes back. The row's share is kept in the chart file as project parameter 1206.

#include "Panovex/Tabs/ITabMsgr.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QScrollBar;
class QStackedWidget;

namespace kvx {
class CZTView;
class XProject;
} // namespace kvx

namespace kvx::nmZTUI::View {

class CScrollTab;
class CZTExtScrollBar;
namespace Scroll {
class CScrollData;
}

class CZTTabPageContainer : public QWidget, public ITabMsgr
{
public:
    /// Makes the chart view of a new page (its parent given); none when it cannot.
    using ViewFactory = std::function<CZTView *(QWidget *parent)>;
    /// The project parameter that holds the tab row's share, a real number.
    static constexpr int kTabWidthParameter = 1206;
    /// The id of the first page; each later page's is one more.
    static constexpr int kFirstPageId = 0xEB00;

    explicit CZTTabPageContainer(QWidget *parent = nullptr);
    ~CZTTabPageContainer() override;
    CZTTabPageContainer(const CZTTabPageContainer &) = delete;
    CZTTabPageContainer &operator=(const CZTTabPageContainer &) = delete;

    /// Adds a page made by `factory`, with `caption` on its tab, at the end; its view keeps its
    /// scroll bars (the container's serve it). Answers the page, none when none was made.
    QWidget *AddTab(const ViewFactory &factory, const QString &caption);
    /// Removes page `index` and deletes its view; false for an index that is no page. The
    /// selection moves as the tab row moves it.
    bool RemoveTab(int index);
    /// Moves page `from` (its tab with it) to place `to`; the shown page stays shown. False
    /// outside the pages. The row moving a tab (a drag) moves its page the same way.
    bool MoveTab(int from, int to);
    /// Selects page `index`; false (nothing selected) for an index that is no page.
    bool ActivateTab(int index);
    /// Selects the page `page`; false when it is not one of the pages.
    bool ActivateTab(QWidget *page);
    /// The selected page; false (and none) when nothing is selected.
    bool GetActiveTab(QWidget *&page) const;
    /// The selected page's index (negative: none); always true.
    bool GetActiveTab(int &index) const;
    /// The selected page, page 0 when nothing is selected, none without pages.
    QWidget *GetActiveViewHwnd() const;
    /// Sends `event` on to the active page; false when there is none.
    bool ResendCurMessageToActiveView(QEvent &event) const;
    int GetPageCount() const;
    QWidget *GetPage(int index) const;
    /// The id page `page` was made with; -1 for a window that is no page.
    int GetPageId(const QWidget *page) const;

    /// The container's bars: the vertical one of its own, the horizontal one of its tab row.
    QScrollBar *GetScrollBarCtrl(Qt::Orientation orientation) const;
    CScrollTab *GetTabRow() const { return m_row; }

    /// Applies the share kept in `project` (parameter 1206) to the tab row. Nothing for no
    /// project, no parameter, one that is not a finite real number.
    void LoadTabWidth(XProject *project);
    /// Keeps the tab row's share in the project of the active chart view, through the
    /// project's undoable command when the parameter is new.
    void SaveTabWidth();

    /// Places the tab row, the vertical bar and the pages; moves only what changed.
    virtual void RecalcLayout();
    /// Repaints after a layout.
    virtual void FinishRecalc();
    /// Lets the tab row repaint.
    virtual void UpdateTabs();
    /// A hook for derived windows to place further children within `rest`.
    virtual void CustomRecalcLayout(const QRect &rest) { (void)rest; }
    /// The rectangle the pages get of `rest`.
    virtual QRect GetViewRecalcRect(const QRect &rest) const { return rest; }
    /// A page moved from `from` to `to` (the pages already in their new order): a hook for
    /// derived containers (nothing here).
    virtual void OnTabMoved(int from, int to) { (void)from, (void)to; }

    // ITabMsgr
    void OnSpinPosChanged() override;
    void OnScrollCreated(CZTExtScrollBar *bar) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// A bar's state as a page leaves it.
    struct SScrollState
    {
        int minimum = 0;
        int maximum = 0;
        int pageStep = 0;
        int singleStep = 1;
        int value = 0;
    };
    static SScrollState SaveState(const QScrollBar &bar);
    static void RestoreState(QScrollBar &bar, const SScrollState &state);

    /// After the tab row's selection moved from `oldIndex` to `newIndex`.
    void OnTabWndSelectionChange(int oldIndex, int newIndex);
    /// The bars serve `view` from now on (none: no view).
    void BindView(CZTView *view);
    void UnbindView();
    /// The bars take the whole state of the view they serve (its page step changes with its
    /// size, not only with its range).
    void SyncFromView();
    /// Sets `widget`'s geometry when it differs.
    static void MoveIfChanged(QWidget *widget, const QRect &rect);

    QStackedWidget *m_pages = nullptr;
    CZTExtScrollBar *m_vertical = nullptr;
    CScrollTab *m_row = nullptr;
    std::unique_ptr<Scroll::CScrollData> m_scrollData;
    std::map<QWidget *, SScrollState> m_horizontalStates;
    std::map<QWidget *, SScrollState> m_verticalStates;
    std::vector<int> m_pageIds;
    int m_current = -1;
    /// The view the bars serve now (none when it went).
    QPointer<QAbstractScrollArea> m_bound;
    std::vector<QMetaObject::Connection> m_links;
};

} // namespace kvx::nmZTUI::View
