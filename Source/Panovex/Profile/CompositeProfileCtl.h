#pragma once
// CCompositeProfileCtl: a composite profile shown as a scrolling grid of cells, one profile
// grid per member profile that applies to the box (its conditions may hide some), side by
// side in one row or stacked in one column, the columns of equal widths or of the profile's
// weights, each cell framed in the profile's box look (its border; its fill behind the cells
// and in the title band) with the member's name as its title, in the profile's text look,
// when the profile shows names;
// the members of its second list as the pages of a tab row in a last row across the grid.
// Its cells are painted in its paintEvent and their grids moved into place; one scroll step is
// 10 pixels; nothing is painted while a rebuild suspends painting. As a profile control its
// commands are those of its active cell.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Profile/CompositeLayout.h"
#include "Panovex/Profile/IProfileControl.h"
#include "Smorvale/Model/XPtr.h"

#include <QtWidgets/QAbstractScrollArea>

#include <functional>
#include <vector>

namespace kvx {

class CProfileCtl;
class CStandardProfileControl;
class CProfileTabCtl;
class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class CCompositeProfileCtl : public QAbstractScrollArea, public IProfileControl
{
public:
    static constexpr int kScrollUnit = 10;

    explicit CCompositeProfileCtl(QWidget *parent = nullptr);
    ~CCompositeProfileCtl() override;

    // ---- IProfileControl ----
    XChProfile *GetProfile() const override { return m_profile.Get(); }
    XChPosition *GetPosition() const override { return m_position.Get(); }
    XProject *GetProject() const override { return m_project.Get(); }
    XChartApp *GetChartApp() const override { return m_app; }
    /// Lays the cells out for `profile` (null: every cell's grid shows none, the cells stay).
    void SetProfile(XChProfile *profile) override;
    /// Shows another box: the members that apply to it are laid out again.
    void SetPosition(XChPosition *position) override;
    void SetProject(XProject *project) override;
    void SetChartApp(XChartApp *app) override;
    /// Lays out again and reads every cell's values again.
    void Refresh() override;
    /// Suspends painting (true) before a series of changes and resumes it (false) after.
    void SetBulkUpdate(bool updating) override { m_suspended = updating; }
    /// The active cell's command.
    bool CanDoCommand(int command) const override;
    bool DoCommand(int command) override;
    /// Every cell keeps only its focus cell selected.
    void ClearSelection() override;
    /// Every cell but the active one drops its selection.
    void DropSelection() override;
    QWidget *GetWnd() override { return this; }
    int GetControlType() const override { return ctComposite; }
    /// The whole grid of cells.
    QSize GetPreferredSize() const override
    {
        return {m_layout.TotalWidth(), m_layout.TotalHeight()};
    }

    void SetMessageSink(std::function<void(const QString &)> sink);
    /// Told where (on the screen) a cell's context menu is asked for.
    void SetMenuSink(std::function<void(const QPoint &)> sink) { m_menuSink = std::move(sink); }
    bool IsPaintingSuspended() const { return m_suspended; }

    const CCompositeLayout &Layout() const { return m_layout; }
    /// The cells' grids in layout order (rows, then columns).
    const std::vector<CStandardProfileControl *> &Cells() const { return m_cells; }
    /// The tab row of the second list's members; null while the profile has none.
    CProfileTabCtl *TabRow() const { return m_tabRow; }
    /// The cell whose grid has the focus, else the first; null without cells.
    CProfileCtl *ActiveCell() const;
    /// How many cells the last paint drew.
    int PaintedCells() const { return m_painted; }
    /// The box look every cell's border and title band take (read for the box shown).
    const CBoxStyle &BorderStyle() const { return m_borderStyle; }
    /// The text look of the cells' titles.
    const CTextStyle &TitleTextStyle() const { return m_titleStyle; }
    bool ShowsTitles() const { return m_showTitles; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void rebuild();
    /// Drops the selection of every cell but `kept`.
    void dropSelectionBut(const CProfileCtl *kept);
    void sizeCells();
    void placeCells();
    void updateScrollBar();
    QRect cellRect(std::size_t index) const;
    /// The tab row's cell, and where its window goes inside the border.
    QRect tabRowRect() const;
    QRect tabRowInside() const;
    int tabRowInset() const;

    XPtr<XChProfile> m_profile;
    XPtr<XChPosition> m_position;
    XPtr<XProject> m_project;
    XChartApp *m_app = nullptr;
    std::function<void(const QString &)> m_sink;
    std::function<void(const QPoint &)> m_menuSink;
    CCompositeLayout m_layout{3};
    std::vector<CStandardProfileControl *> m_cells;
    CProfileTabCtl *m_tabRow = nullptr;
    std::vector<std::int32_t> m_weights;
    CBoxStyle m_borderStyle{0};
    CTextStyle m_titleStyle{0};
    bool m_stacked = false;
    bool m_weighted = false;
    bool m_showTitles = false;
    bool m_suspended = false;
    int m_painted = 0;
};

} // namespace kvx
