#pragma once

// CDrawingTable: the content of a box drawing that shows a grid of text cells: rows and columns
// with their own heights and widths, one line format for the grid and one cell per row and
// column, kept in row-major order. The cell at row r and column c has the id MakeCellId (r, c)
// and the table renumbers its cells after rows or columns moved.
//
// A reader's counts alone make no cells: a stored cell is made when the reader asks for it by
// id, so what a table holds follows the bytes read; CompleteGrid then fills what the file
// left out. A table holds at most maxColumns columns and maxRows rows: no edit, count record
// or copy passes them, so what the writer stores its reader takes back.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChDrawingTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CDataFactory;
class CDrawing;
class CDrawingTableItem;

class CDrawingTable final : public XChDrawingTable, public CDataHolded
{
    friend struct CDrawingTableFields;

public:
    static constexpr int classId = 4003;

    enum ETag : int {
        tagLineFormat = 90,
        tagColumns = 50,
        tagWidths = 73,
        tagRows = 18,
        tagHeights = 41,
        tagFlags = 96,
        tagBeginMoves = -84,  ///< not stored: opens a batch of cell moves
        tagEndMoves = -100,   ///< not stored: closes it and renumbers the cells
        tagPlaceAfter = -36,  ///< not stored: a cell and the cell it goes after (null: first)
        tagPlaceBefore = -20, ///< not stored: a cell and the cell it goes before (null: last)
    };
    /// The most columns and rows a table holds: what the table's format page lets a user give
    /// (1 to 9 columns, 1 to 63 rows). A count beyond them changes nothing, and in a record
    /// from outside it is a damaged record.
    static constexpr int maxColumns = 9;
    static constexpr int maxRows = 63;
    static constexpr double newRowHeight = 0.3;
    static constexpr double newColumnWidth = 0.7;

    static int MakeCellId(int row, int column) { return (column << 16) | (row & 0xFFFF); }
    /// A new table for a box drawing (attach it through the factory).
    static XPtr<CDrawingTable> Make(CDataUnknown *drawing, int id);

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    const std::vector<double> &Heights() const { return m_heights; }
    const std::vector<double> &Widths() const { return m_widths; }
    std::uint8_t TableFlags() const { return m_flags; }
    CDataUnknown *LineFormat() const { return m_lineFormat.Get(); }
    const std::vector<XPtr<CDrawingTableItem>> &Cells() const { return m_cells; }
    /// The cell at that place of the list; null outside the grid.
    CDrawingTableItem *CellAt(int row, int column) const;
    /// After a read: gives every place of the grid its cell (at most maxColumns x maxRows).
    void CompleteGrid();

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataHolded::AddRef(); }
    unsigned long Release() override { return CDataHolded::Release(); }

    // XChDrawingTable
    bool GetStyle(CDrawingTableStyle &style) override;
    bool GetLineStyle(CLineStyle &style) override;
    bool GetCell(int row, int column, XPtr<XChDrawingTableItem> *out) override;
    void MoveColumn(int from, int to) override;
    void MoveRow(int from, int to) override;

    // Persistent base
    int GetClassId() override { return classId; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override; // DrawingTableFields.cpp
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    int GetPropIds(const int **ids) override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    void Finalize() override;
    using CDataUnknown::GetProp;

private:
    CDrawingTable(CDataUnknown *holder, int id);
    ~CDrawingTable() override;

    CDataFactory *recorder();
    bool replaying();
    void notifyDrawing();
    bool reading();
    CDrawingTableItem *newCell(int row, int column);
    /// The cell with that id; null when there is none. `inOrder`: looked up only where
    /// row-major order puts it (a list outside a batch of moves).
    CDrawingTableItem *cellWithId(int id, bool inOrder) const;
    /// A new cell with that id placed among the others in row-major order.
    CDrawingTableItem *newCellInOrder(int id);
    /// Deletes the cells outside `rows` rows and `columns` columns, the last listed first.
    void deleteCellsOutside(int rows, int columns);
    void deleteCell(CDrawingTableItem *cell);
    void placeCell(int tag, CDataUnknown *cell, CDataUnknown *reference);

    // DrawingTable.cpp
    int applyRows(std::int16_t rows);
    int applyColumns(std::int16_t columns);
    int applySizes(int tag, const double *values, int count);
    int applyLineFormat(std::int32_t id);
    int applyFlags(std::uint8_t flags);

    // DrawingTableMoves.cpp
    void moveCell(int tag, const void *data, int count);
    void beginMoves();
    void endMoves();
    void renumber();

    XPtr<CDataUnknown> m_lineFormat;
    std::int16_t m_columns = 0;
    std::vector<double> m_widths;
    std::int16_t m_rows = 0;
    std::vector<double> m_heights;
    std::uint8_t m_flags = 0;
    std::vector<XPtr<CDrawingTableItem>> m_cells;
};

} // namespace kvx
