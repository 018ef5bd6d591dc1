#pragma once

// CScrollTab: the tab row of a page container. Side by side it holds the scroll buttons for
// the tabs, the notebook-style tabs, the splitter grip and the horizontal scroll bar that
// serves the container's active page; a free corner under the container's vertical bar ends
// it. The user drags the grip to move the border between tabs and bar: the bar's share of the
// row's width is the spin position (0.7 at first), reported to the container after each move.

#include "Panovex/Tabs/ISpinMsgr.h"
#include "Panovex/Tabs/TabShapes.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <array>

class QToolButton;

namespace kvx::nmZTUI::Tab {
class CZTExtTabOneNoteWnd;
}

namespace kvx::nmZTUI::View {

class CSpinButton;
class CZTExtScrollBar;
class ITabMsgr;

class CScrollTab : public QWidget, public ISpinMsgr
{
public:
    static constexpr double kDefaultSpinPos = 0.7;
    static constexpr int kGripWidth = 5;

    /// `container` (not owned, may be none) hears of grip moves and of the bar; with `lock`
    /// the row does not repaint through UpdateTabWnd until the lock is cleared.
    explicit CScrollTab(ITabMsgr *container, bool lock, QWidget *parent = nullptr);
    ~CScrollTab() override;
    CScrollTab(const CScrollTab &) = delete;
    CScrollTab &operator=(const CScrollTab &) = delete;

    // The geometry, for a row of `clientWidth` pixels and scroll bars `extent` pixels thick.
    /// Three and a half bar widths, truncated: the narrowest the bar's part may become.
    static int MinimumScrollWidth(int extent);
    /// The width kept on the right for bar and corner: the share of the width, rounded, at
    /// least the minimum, at most the width less the grip (the upper limit wins). The share is
    /// bounded before it becomes a whole number, so any value (none, infinite, huge) answers
    /// a width within the row.
    static int ScrollWidthFor(int clientWidth, double spinPos, int extent);
    static QRect ScrollRectFor(const QRect &client, double spinPos, int extent);
    static QRect SpinRectFor(const QRect &client, double spinPos, int extent);
    /// The tabs' height: the bar's thickness when that is 19 or more, else 19.
    static int ItemHeightFor(int extent);

    /// The scroll bars' thickness in this row's style.
    int ScrollBarExtent() const;
    virtual QRect GetScrollRect() const;
    virtual QRect GetSpinRect() const;
    virtual int GetScrollWidth() const;
    /// Places bar, grip, tabs and the scroll buttons; then UpdateTabWnd.
    virtual void TabCalcLayout();
    /// A hook for derived rows: the user asked for a context menu at `screenPoint`.
    virtual void OnContextMenu(QPoint screenPoint) { (void)screenPoint; }
    /// Stores the spin position and lays the row out again.
    virtual void SetSpinPos(double position);
    virtual double GetSpinPos() const { return m_spinPos; }

    void SetLockUpdateTabWnd(bool lock) { m_lock = lock; }
    bool GetLockUpdateTabWnd() const { return m_lock; }
    /// Repaints the tabs unless the repaint lock is set.
    void UpdateTabWnd();
    /// The spin position raised to at least the minimum's share of the row.
    void NormalizeData();

    Tab::CZTExtTabOneNoteWnd *GetTabBar() const { return m_tabs; }
    CZTExtScrollBar *GetScrollBarCtrl() const { return m_bar; }
    CSpinButton *GetSpinButton() const { return m_grip; }
    /// The scroll buttons before the tabs: to the first tab, back, forward, to the last.
    QToolButton *GetScrollButton(int which) const { return m_scrollButtons.at(which); }
    /// The row's colours of a tab: the glossy style's backgrounds and text (the selected tab's
    /// dark side in the page's colour), the notebook style's borders.
    static Tab::SItemColors ItemColors(const QPalette &palette, bool selected, bool enabled);

    QSize sizeHint() const override;

    // ISpinMsgr
    void BeginDragSplitter() override;
    void SetSpinDeltaPos(int delta) override;
    void EndDragSplitter() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    /// Scrolls the tabs by `steps` tabs (negative: back), as the tab bar's own arrows do.
    void ScrollTabs(int steps);

    CZTExtScrollBar *m_bar = nullptr;
    CSpinButton *m_grip = nullptr;
    Tab::CZTExtTabOneNoteWnd *m_tabs = nullptr;
    std::array<QToolButton *, 4> m_scrollButtons{};
    ITabMsgr *m_container = nullptr;
    double m_spinPos = kDefaultSpinPos;
    bool m_lock = false;
};

} // namespace kvx::nmZTUI::View
