#pragma once
// CReportCtrl: the read-only grid of the Reports panel. It turns one report, seen through its
// report view, into a table: a column per group level, an optional "Total" and "Count" column,
// then the field columns; a row per object the report selects in the report's order, a header
// row where a group begins, its count and summary rows where it ends, the grand summaries and
// the total count; every part in its own text style and the rows in the report's colours. It
// copies its content to the clipboard as HTML and text (only text for the spreadsheet) and
// never edits the model. The panel tells it when to fill again; a fill asked for while the
// grid is hidden or locked waits and runs once, with the last arguments, when it may.
//
// Rows 0 and 1 and columns 0 and 1 are spacers of no size: the report starts at row 2 and
// column 2; the header row is 30 pixels high and the left header column 0 wide.

#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/PanelOutput/GridTextStyleHolder.h"
#include "Panovex/Panels/ZTPanelGridWnd.h"
#include "Panovex/Reports/IReportWrap.h"
#include "Panovex/Reports/ReportColumnMap.h"
#include "Smorvale/Model/XPtr.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kvx {
class CXARObjList;
class XChReport;
class XObj;
} // namespace kvx

namespace Report {

class CPositionPredInt;
class CSummary;

class CReportCtrl : public kvx::CZTPanelGridWnd, public kvx::IGridTextStyleHolder
{
public:
    static constexpr int kHeaderRowHeight = 30;
    static constexpr int kFirstRow = 2;
    static constexpr int kFirstColumn = 2;
    static constexpr int kMinimumColumnWidth = 100;
    static constexpr std::uint32_t kHeaderTextColor = 0x353535;
    static constexpr std::uint32_t kHeaderBackground = 0xECE6DB;
    static constexpr std::uint32_t kNoColour = 0xFF000000;

    explicit CReportCtrl(kvx::XChReport *report = nullptr, QWidget *parent = nullptr);
    ~CReportCtrl() override;

    /// Takes the view of `report` (keeps the current one when it stands for the same report;
    /// drops it for null) and resets the written extent; does not fill.
    void SetReport(kvx::XChReport *report);
    void ResetReport();
    kvx::XChReport *GetReport() const;
    const ReportWrapPtr &ReportView() const { return m_report; }

    int GetDisplayMode() const { return m_displayMode; }
    void SetDisplayMode(int mode) { m_displayMode = mode; }
    bool GetLimitToSubChart() const { return m_limitToSubChart; }
    void SetLimitToSubChart(bool on) { m_limitToSubChart = on; }
    void SetFillWhileHidden(bool on) { m_fillWhileHidden = on; }

    /// Whether a fill must wait: the grid is locked, or hidden (unless `force` or fill while
    /// hidden).
    bool IsFillBlocked(bool force) const;
    /// Builds the whole table for `chart` (the chart or sub-chart shown) and the selected
    /// objects `objects` (may be null); waits when blocked.
    void Fill(kvx::XObj *chart, kvx::CXARObjList *objects);
    /// Runs a waiting fill when one waits and `force` lets it run.
    void RefillIfPending(bool force);
    bool IsFillPending() const { return m_fillPending; }
    /// Removes every row and column, drops the view and forgets a waiting fill.
    void Clear(bool flag);
    using kvx::CZTGridWnd::Clear;

    /// The scoped lock: no fill runs while one is held; the last to go runs a waiting fill.
    class CLock
    {
    public:
        explicit CLock(CReportCtrl &grid);
        ~CLock();
        CLock(const CLock &) = delete;
        CLock &operator=(const CLock &) = delete;

    private:
        CReportCtrl &m_grid;
    };

    /// Puts the first selected area (the whole grid without a selection), from row and column
    /// 2 on, on the clipboard: HTML (not for the spreadsheet) and text.
    void Copy(bool forSpreadsheet);
    using kvx::CZTGridWnd::Copy;
    bool CanPrint() const;
    /// Both lists hold the same objects (a null list is empty).
    static bool SameObjects(kvx::CXARObjList *a, kvx::CXARObjList *b);

    // The grid's base
    int GetRowHeight(long row) override;
    void SetHeaderText(long column, const QString &text) override;

    // IGridTextStyleHolder
    kvx::CTextStyle *GetCellTextStyle(long row, long column) override;
    bool IsTextCell(long row, long column, bool force) override;
    bool GetCellBkColor(long row, long column, unsigned long &colour) override;
    void ReleaseTextStyle(kvx::CTextStyle *) override {}

    /// The panel's context menu, shown at a global point over the grid.
    using ContextMenuHandler = std::function<void(QWidget *, const QPoint &)>;
    void SetContextMenuHandler(ContextMenuHandler handler) { m_contextMenu = std::move(handler); }
    /// The edit commands of the read-only grid: Cut is never enabled.
    static bool IsCutEnabled() { return false; }

    /// A point size as pixels on the screen: -|points x logical dots per inch / 72|.
    static int PointsToPixels(int points);
    /// The font of a text style whose height is already in pixels.
    static QFont FontOf(const kvx::CTextStyle &style);
    /// The last grid row and column written.
    int LastRow() const { return m_lastRow; }
    int LastColumn() const { return m_lastColumn; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class CReportFill;
    void resetExtent();
    void writeCell(int row, int column, const QString &text);
    void emptyRow(int row);
    void finish();
    void applyCellStyles();
    void runPending();

    int m_displayMode = 0;
    bool m_limitToSubChart = false;
    ReportWrapPtr m_report;
    bool m_copyForSpreadsheet = false;
    bool m_fillWhileHidden = false;
    kvx::CBackground m_oddBackground;
    kvx::CBackground m_evenBackground;
    ReportControl::ColumnItems m_columnItems;
    /// Row styles: index grid row - 1; entry 0 the header's; set for summary rows and the total
    /// count row.
    std::vector<std::shared_ptr<kvx::CTextStyle>> m_rowStyles;
    /// Column styles: index grid column - 1.
    std::vector<kvx::CTextStyle> m_columnStyles;
    int m_lastRow = 0;
    int m_lastColumn = 1;
    int m_lockCount = 0;
    bool m_fillPending = false;
    kvx::XPtr<kvx::XObj> m_pendingChart;
    kvx::XPtr<kvx::CXARObjList> m_pendingObjects;
    ContextMenuHandler m_contextMenu;
};

} // namespace Report
