#pragma once
// CZTGridModel: the grid window's table: sparse cells by (row, column) that exist only once
// written, a header row above the data whose cells carry the column headers and widths, and
// a header column left of it whose cells carry the row heights. The roles a view reads are the
// cell's text, its icon (from the grid's icon table), alignment, font, colours and the
// grid's own roles below.

#include "Panovex/Grid/GridCell.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QIcon>

#include <optional>

#include <vector>

namespace kvx {

class CZTGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum ERole : int {
        ItemParamRole = Qt::UserRole + 1,
        IconIndexRole,
        SelectedTextColorRole,
        SelectedBackgroundColorRole,
        WordWrapRole,
        HoverCursorRole,
        ExistsRole,
    };

    explicit CZTGridModel(QObject *parent = nullptr);
    ~CZTGridModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Rows and columns are added or removed at the end.
    void SetRowCount(int count);
    void SetColCount(int count);
    /// Inserts empty rows or columns before `at` (0 to the count); false when out of range.
    bool InsertRowsAt(int at, int count);
    bool InsertColumnsAt(int at, int count);
    /// Removes rows or columns from `at`; false when they are not all there.
    bool RemoveRowsAt(int at, int count);
    bool RemoveColumnsAt(int at, int count);
    void Clear();

    /// The cell at (column, row) when it exists; none outside the table or when never
    /// written.
    const CZTGridCell *Cell(int column, int row) const;
    CZTGridCell *Cell(int column, int row);
    /// The cell at (column, row), created when missing; none outside the table.
    CZTGridCell *TakeCell(int column, int row);
    /// Tells the views that the cell's contents changed.
    void CellChanged(int column, int row);

    bool HasHeaderRow() const { return m_hasHeaderRow; }
    /// Makes the header row (of the given height) when the table has none.
    void EnsureHeaderRow(int height);
    int HeaderRowHeight() const { return m_hasHeaderRow ? m_headerRowHeight : 0; }
    void SetHeaderRowHeight(int height);
    /// The header cell of a column: none when missing (or without a header row).
    struct CHeaderCell
    {
        QString text;
        int extent = 0;
        std::optional<QFont> font; ///< the header's own font; the header view's when unset
    };
    const CHeaderCell *HeaderCell(int column) const;
    /// Created when missing; none without a header row or outside the table.
    CHeaderCell *TakeHeaderCell(int column);
    void HeaderChanged(int column);

    bool HasHeaderColumn() const { return m_hasHeaderColumn; }
    void EnsureHeaderColumn();
    /// The extent of a row's left header cell, none when it has no such cell.
    std::optional<int> RowHeaderExtent(int row) const;
    /// Creates the row's header cell when missing; false without a header column.
    bool SetRowHeaderExtent(int row, int extent);

    /// The grid's icon table.
    void SetIcons(std::vector<QIcon> icons) { m_icons = std::move(icons); }
    const std::vector<QIcon> &Icons() const { return m_icons; }

    /// Joins the existing cell at (column, row) across the given columns and rows.
    void SetCellJoin(int column, int row, int columns, int rows);

    /// Sorts the data rows by the texts of `column` (numbers in them as numbers, without regard
    /// to case, the user's language; rows of equal texts keep their order): each row moves
    /// with its cells, its data and its height, and the views' selection and current cell go
    /// with it. A column outside the table sorts nothing, and neither does a table with a cell
    /// joined across rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    /// The order a column's first sort asks for (the header's answer to
    /// Qt::InitialSortOrderRole); ascending unless set.
    void SetInitialSortOrder(Qt::SortOrder order) { m_initialSortOrder = order; }

private:
    struct CRow
    {
        std::vector<CZTGridCell> cells; ///< grown to the last written column
        std::optional<int> headerExtent;
    };

    int m_columns = 0;
    std::vector<CRow> m_rows;
    bool m_hasHeaderRow = false;
    int m_headerRowHeight = 0;
    std::vector<std::optional<CHeaderCell>> m_headerCells;
    bool m_hasHeaderColumn = false;
    std::vector<QIcon> m_icons;
    Qt::SortOrder m_initialSortOrder = Qt::AscendingOrder;
};

} // namespace kvx
