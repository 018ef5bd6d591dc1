#pragma once

// CDrawingTable: the content of a box drawing that shows a grid of text cells: rows and columns
// with their own heights and widths, one line format for the grid and one cell per row and
// column, kept in row-major order. The cell at row r and column c has the id MakeCellId (r, c)
// and the table renumbers its cells after rows or columns moved.
//
// A reader's counts alone make no cells: a stored cell is made when the reader prepares it by
// id (PrepareStoredCell, before it looks the cell up), so what a table holds follows the bytes
// read; CompleteGrid then fills what the file left out. The counts take their full 16-bit
// range (32,767 rows and columns at most).
//
// The cells are found by id through an index beside the list, and a cell is looked for from
// the list's end, where new cells arrive and the last rows go, so that a grid of many cells
// is made, read and emptied without a search of the whole list a cell.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChDrawingTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
    /// For a reader or a copy about to look up the stored cell `id`: makes that cell, in its
    /// row-major place, when the grid has a place for it and no cell holds the place yet.
    /// Nothing while the history replays (it brings its cells back itself).
    void PrepareStoredCell(int id);
    /// After a read: gives every place of the grid its cell. A grid far larger than the cells
    /// its file held (the counts of a damaged file) is first cut to what they allow, so the
    /// cells made stay in proportion to the bytes read.
    void CompleteGrid();
    /// The empty cells CompleteGrid makes beyond the cells read, at most.
    static constexpr std::size_t gridFillAllowance = 4096;
    /// The looks of a new cell (font, text format, text shadow, background).
    using CellLooks = std::array<XPtr<CDataUnknown>, 4>;
    /// While the table makes many cells in one go: the looks it found once for all of them;
    /// null otherwise (a new cell then finds its own).
    const CellLooks *LooksOfNewCells() const { return m_newCellLooks; }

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
    /// Runs `make`, which makes cells, with the looks of a new cell found once for all.
    template <class MakeCells> void withSharedLooks(MakeCells make);
    /// The cell with that id; null when there is none.
    CDrawingTableItem *cellWithId(int id) const;
    /// Whether the grid has a place for the cell `id`.
    bool inGrid(int id) const;
    /// The cell `id`, looked for at its place first; null when there is none.
    CDrawingTableItem *findCell(int id) const;
    /// The place of `object` in the list, looked for from the end; end() when it is not there.
    std::vector<XPtr<CDrawingTableItem>>::iterator placeOf(const CDataUnknown *object);
    /// The index of the cells by id, made again from the list.
    void reindex();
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
    /// The cells of m_cells by id (not counted: the list holds them).
    std::unordered_map<int, CDrawingTableItem *> m_cellsById;
    const CellLooks *m_newCellLooks = nullptr;
    /// The looks of the stored cells a read or a copy makes, found once for all of them; let go
    /// when the grid is completed.
    std::optional<CellLooks> m_storedCellLooks;
};

} // namespace kvx
