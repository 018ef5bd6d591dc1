#pragma once
// CZTGridWnd: the system's general-purpose grid: rows and columns of text cells over a table
// model of its own (CZTGridModel), with an optional header row carrying the column widths,
// per-row integer data, icons, per-cell formatting, multi-area selection (the view's
// selection ranges, in order), copying as tab-separated text, in-place editing with an
// end-of-edit notice, Tab wrapping across rows, and printing across pages with the headers on
// every page. Panels and dialogs derive their grids from it. Texts take the column first;
// focus, icons and properties take the row first.

#include "Panovex/Grid/GridCell.h"
#include "Panovex/Grid/LockedGrid.h"
#include "Panovex/Grid/PrintableGrid.h"

#include <QtCore/QRect>
#include <QtGui/QPicture>
#include <QtWidgets/QTableView>

#include <cstdint>
#include <vector>

namespace kvx {

class CZTGridCellProps;
class CZTGridModel;

using CZTGridBase = TLockedGrid<CPrintableGridT<QTableView>>;

class CZTGridWnd : public CZTGridBase
{
public:
    /// The end-of-edit record handed to OnCellInputComplete.
    struct CTextChanges
    {
        QString initialText;
        QString newText;
        long column = 0;
        long row = 0;
    };

    explicit CZTGridWnd(QWidget *parent = nullptr);
    ~CZTGridWnd() override;

    CZTGridModel &Model() const { return *m_model; }

    virtual long GetRowCount() const;
    virtual void SetRowCount(long count);
    virtual long GetColCount() const;
    virtual void SetColCount(long count);
    virtual int GetColWidth(long column);
    virtual int SetColWidth(long firstColumn, long lastColumn, int width);
    virtual int GetRowHeight(long row);
    virtual int SetRowHeight(long firstRow, long lastRow, int height);
    virtual bool SetInnerText(long column, long row, const QString &text);
    virtual bool GetInnerText(long column, long row, QString &text) const;
    virtual void SetHeaderText(long column, const QString &text);
    virtual bool GetHeaderText(long column, QString &text);
    virtual int HideRows(long firstRow, long lastRow, int hide);
    virtual int HideCols(long firstColumn, long lastColumn, int hide);
    virtual int IsColHidden(long column);
    virtual void Redraw();
    virtual bool IsLockUpdate();
    virtual bool hasSelection() const;
    virtual bool GetCurrentCell(long &row, long &column, bool ignored);
    virtual int SetCurrentCell(long row, long column, unsigned flags);
    virtual void SelectRow(long row, bool ensureVisible);
    virtual long GetSelectedRows(std::vector<std::uint32_t> &rows, bool = false, bool = false);
    virtual long GetSelectedCols(std::vector<std::uint32_t> &columns, bool = false, bool = false);
    virtual void SetImageList(const std::vector<QIcon> &images, int ignored);
    virtual void SetCellIcon(long row, long column, int iconIndex);
    virtual void SetRowData(long row, long data);
    virtual long GetRowData(long row) const;
    virtual void SetCellProps(long row, long column, const CZTGridCellProps &props);
    virtual void SetCellProps(CZTGridCell *cell, const CZTGridCellProps *props);
    virtual bool Copy(bool withHeader, long firstColumn, long firstRow, bool wholeRange);
    virtual bool isNonContinuousSelection(bool &hasSelection);
    virtual void Clear();
    virtual int AdjustExtentMeasuredX(int extent) const { return extent; }
    virtual int AdjustExtentMeasuredY(int extent) const { return extent; }
    virtual int AdjustExtentRenderedX(int extent) const { return extent; }
    virtual int AdjustExtentRenderedY(int extent) const { return extent; }
    virtual void OnCellInputComplete(CTextChanges *changes);
    virtual unsigned long GetGridLinesColor() const { return m_gridLinesColor; }
    virtual void SetGridLinesColor(unsigned long colour) { m_gridLinesColor = colour; }

    /// Painting flags of the background query: painting for the printer or its preview.
    static constexpr unsigned kPaintForPrinting = 0x400;
    static constexpr unsigned kPaintForPreview = 0x800;
    /// The background colour of a cell as it is painted, asked for every cell drawn on the
    /// screen (flags 0) and on paper; row -1 is the header row, column -1 the header column.
    /// 0xFFFFFFFF (the grid's own answer) leaves the cell's default background; a colour a
    /// cell's properties set wins over the answer.
    virtual std::uint32_t OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const;
    /// Draws what a data cell shows on paper besides its text (a picture), clipped to `rect`;
    /// nothing by default.
    virtual void OnGbwPaintPrintedCell(QPainter &painter, const QRect &rect, long column,
                                       long row) const
    {
        (void)painter, (void)rect, (void)column, (void)row;
    }

    /// Posted (true) or sent end-of-edit notices; answers the previous type.
    bool SetInputCompleteType(bool posted);
    /// Sets a cell's horizontal and vertical alignment from an alignment code; a null cell
    /// is ignored.
    static void StSetCellAlignment(CZTGridCell *cell, int code);

    /// The selection areas as (left, top, right, bottom) rectangles, inclusive, in order.
    std::vector<QRect> SelectionAreas() const;
    /// The height of the header row (the header row is made when missing).
    void SetHeaderHeight(int height);
    /// Joins the existing cell at (column, row) across columns and rows.
    void JoinCells(long column, long row, int columns, int rows);
    /// Whether the user may edit the existing cell at (column, row) in place; a formatted
    /// cell starts read-only. Nothing for a cell never written.
    void SetCellEditable(long column, long row, bool editable);

    /// Called by the in-place editor as the edit ends, before the text is applied: makes the
    /// end-of-edit record and delivers it posted or sent.
    void OnInplaceTextVerify(const QString &initialText, const QString &newText, long column,
                             long row);

    int PreparePrintPages(QPrinter &printer) override;
    bool PrintPreparedPage(QPainter &painter, QPrinter &printer, int index) override;
    void EndPrinting() override;
    /// The pages prepared by the last PreparePrintPages (for the print run and its tests).
    int PreparedPageCount() const { return static_cast<int>(m_printPages.size()); }

    /// Screen pixels per inch of the page geometry.
    static constexpr int kScreenDpi = 96;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    /// Shows the hover cursor of the cell under the mouse.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void moveFocusByTab();
    void syncHeaderRow();
    void deliverInputComplete(CTextChanges *changes);

    CZTGridModel *m_model = nullptr;
    bool m_inputCompletePosted = true;
    unsigned long m_gridLinesColor = 0xFFFFFFFF;
    std::vector<QPicture> m_printPages;
};

} // namespace kvx
