#pragma once
// CSearchGrid: the result grid of the Search panel: one row per found box or person, one column
// per item of the project's search definition, and in its row header two icons: at the left
// the "select" icon of a result whose person has a box in the chart, at the right the state
// icon (a box of the chart, an orphan record without a manager, an orphan record with one).
// A click on the select icon selects the person's box in the chart; a click on a cell of a
// link field opens the link through the link opener ("Unable to open link" when it refuses);
// a drag that starts on the state icon carries the person (TSearchPersonCfInfo) onto a chart;
// the right button opens the search menu. With no results the grid shows one row joined over
// every column that reads "There are no results to display", without grid lines. The rows
// alternate the even-row and odd-row colours of the search definition; -1 keeps the grid's
// own, and a selected cell never takes a row colour. The owner panel fills rows and texts.

#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Panels/ZTPanelGridWnd.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QMimeData;

namespace kvx {

class CDropTarget;
class CSearchPanel;
class IDropHandler;
class ILinkLauncher;
class XChPerson;

class CSearchGrid : public CZTPanelGridWnd
{
public:
    /// What a row shows in its row header.
    enum ERowState : int {
        rsNone = 0,
        rsChart = 1,               ///< a box of the chart: both icons
        rsOrphan = 2,              ///< an orphan record without a manager
        rsOrphanWithManager = 3,   ///< an orphan record with a manager
    };
    /// The images of the row header (the panel's image list): 1 to 3 the state icons, 4 the
    /// select icon.
    static constexpr int kSelectImage = 4;
    /// The width of each of the two icon columns of the row header.
    static constexpr int kIconColumnWidth = 19;
    /// The width the columns start with.
    static constexpr int kColumnWidth = 150;
    /// The height of a row (the icons and a line of text).
    static constexpr int kRowHeight = 22;
    /// The search menu's commands.
    static constexpr std::uint32_t kPrint = 13029;
    static constexpr std::uint32_t kPrintPreview = 13031;
    static constexpr std::uint32_t kCopy = 13032;
    static constexpr std::uint32_t kSendToSpreadsheet = 13033;
    static constexpr std::uint32_t kModify = 13038;

    /// One column: the field it shows, its caption, whether its values are links, and the
    /// looks of its values and of its header as the definition's item gives them (a link
    /// column's values show the hand over them).
    struct SColumn
    {
        int fieldId = -1;
        QString caption;
        bool isLink = false;
        std::optional<CZTGridCellProps> body;
        std::optional<CZTGridCellProps> header;
    };

    CSearchGrid(CSearchPanel &owner, QWidget *parent);
    ~CSearchGrid() override;

    /// Rebuilds the columns (no rows).
    void SetColumns(const std::vector<SColumn> &columns);
    /// Gives a written cell of `column` its column's look.
    void ApplyColumnLook(CZTGridCell *cell, long column);
    /// The font a header cell of `column` shows; the header view's own when the column has none.
    QFont HeaderFont(long column) const;
    const std::vector<SColumn> &Columns() const { return m_columns; }
    /// The row colours of the search definition; -1 (0xFFFFFFFF) keeps the grid's own.
    void SetRowColors(std::uint32_t even, std::uint32_t odd);
    std::uint32_t EvenRowColor() const { return m_evenColor; }
    std::uint32_t OddRowColor() const { return m_oddColor; }
    /// Whether the definition asks for grid lines (shown while there are results).
    void SetGridLines(bool on);

    /// Removes every row.
    void RemoveAllRows();
    /// Makes `count` result rows, all blank and of no state.
    void SetResultRowCount(long count);
    void SetRowState(long row, ERowState state);
    ERowState RowState(long row) const;
    /// The one row that says there are no results, joined over all columns, no grid lines.
    void ShowNoResults();
    bool ShowsNoResults() const { return m_noResults; }

    /// Clicks as the grid takes them: a press on the select icon of `row` selects the box of
    /// its person when it has one in the chart (true when one was selected); a press on a link
    /// cell opens its link.
    bool SelectBoxOfRow(long row);
    /// Opens the link in the cell; false when the cell holds no link or it did not open (the
    /// user told then). An empty or non-text value opens nothing and says nothing.
    bool OpenLink(long column, long row);
    /// The link a cell holds: a non-empty text value of a link field; empty otherwise.
    QString LinkOf(long column, long row) const;
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }

    /// Whether a drag may start from the row header at `x` (its own coordinate) of `row`: only
    /// on the state icon, of a row with a person.
    bool CanStartDrag(long row, int x) const;
    /// The drag data of the person of `row`; null for a row without one.
    QMimeData *MakeDragData(long row) const;
    /// Runs the drag of `row` (copy, move and link offered) and clears the selection after.
    bool DoDrag(long row);
    int DragsStarted() const { return m_dragsStarted; }

    /// The search menu at `globalPos` (it deletes itself when it closes); commands the host
    /// does not offer are left out.
    QMenu *TrackContextMenu(const QPoint &globalPos);

    /// In a full application the grid is a drop target of its own, which refuses whatever is
    /// dragged over the results (a row dragged back onto them changes nothing); a host that
    /// reads charts only makes none.
    void InitializeDropTarget();
    CDropTarget *DropTarget() const { return m_dropTarget; }

    /// Prints the rows through the print dialog, or shows their print preview.
    bool PrintGrid(QWidget *owner, bool preview);

    std::uint32_t OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const override;

    CSearchPanel &Owner() const { return m_owner; }
    /// The person of `row` (null for none).
    XChPerson *PersonOfRow(long row) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    CSearchPanel &m_owner;
    std::vector<SColumn> m_columns;
    std::vector<ERowState> m_states;
    std::uint32_t m_evenColor = 0xFFFFFFFF;
    std::uint32_t m_oddColor = 0xFFFFFFFF;
    bool m_gridLines = true;
    bool m_noResults = false;
    ILinkLauncher *m_launcher = nullptr;
    int m_dragsStarted = 0;
    CDropTarget *m_dropTarget = nullptr;
    std::unique_ptr<IDropHandler> m_dropHandler;
};

} // namespace kvx
