#pragma once

// CL6Root: a version 6 box layout. A grid of cells keyed by (row << 16) | (column & 0xFFFF):
// the inner grid (columns 0 up), and on a top-level layout two rows of two side columns each,
// above the box (columns -4, -3) and below it (-2, -1). Merged ranges join cells; a layout is
// itself an item, which lets it sit in a cell of another layout as a sub-box.
//
// A top-level layout is editable exactly while it carries its palette: the items not placed
// yet (one field item per field definition of the project), a label and a picture template
// and one sub-box template. A layout that belongs to the document is read-only; the editor
// works on a detached copy. A nested layout asks its top-level layout.
//
// The source is split by concern: L6Root.cpp (identity, faces, properties, life cycle),
// L6RootGrid.cpp (rows, columns, merges), L6RootStorage.cpp (records, old grid lines),
// L6RootPalette.cpp (palette and field definitions), L6RootCopies.cpp (copies).

#include "Corvalin/BoxLayouts/L6ItemRecordSet.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChLayoutRoot.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace kvx {

class CDataHolder;
class CL6Cell;
class CL6Item;
class CL6ObjectBlock;
class CLineStyle;

/// A merged block: columns left to right - 1, rows top to bottom - 1.
struct L6Range
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const L6Range &) const = default;
};

class CL6Root final : public CDataCached, public kvxl6::ILSBoxLayout, public XChLayoutRoot
{
public:
    class Creator;

    /// Tests an item and drops a reference from it; true when it did.
    class IRemover
    {
    public:
        virtual bool Remove(CL6Item &item) = 0;

    protected:
        ~IRemover() = default;
    };

    static constexpr int subBoxKey = -2;
    static constexpr int labelKey = -1;
    static constexpr int pictureKey = -3;
    static constexpr double defaultColumnWidth = 0.4;

    /// A new layout under `holder` with `id` (the project's object factory is the usual way).
    static XPtr<CL6Root> Make(CDataUnknown *holder, int id);

    int GetClassId() override;
    /// The object as a CL6Root, by its class id (cheaper than a run-time cast); null otherwise.
    static CL6Root *Of(CDataUnknown *object)
    {
        return object && object->GetClassId() == ciBoxLayout6 ? static_cast<CL6Root *>(object)
                                                              : nullptr;
    }
    static CL6Root *Of(XObj *object) { return object ? Of(object->AsDataUnknown()) : nullptr; }
    kvxl6::ILSItem *AsLayoutItem() override { return this; }
    unsigned long AddRef() override;
    unsigned long Release() override;

    // ILSInfo
    int GetKind() override { return kvxl6::lskBoxLayout; }
    bool IsFree() override { return false; }
    bool IsEditable() override;
    bool IsEqual(XObj *other) override;
    bool Assign(XObj *other) override;
    bool GetStyle(XProperty *style) override;
    bool SetStyle(XProperty *style) override;
    kvxl6::ILSInfo *GetParent() override;

    // ILSItem
    int GetType() override { return IsNested() ? -2 : -4; }
    bool GetBorder(int edge, CBoxStyle &style) override;
    int GetIndexInCell() override;
    bool RemoveFromCell() override;
    void GetCaption(QString &out) override;

    // ILSBoxLayout
    bool CopyInto(kvxl6::ILSBoxLayout *target, IXFieldAssigner *assigner) override;
    bool GetFieldDefs(XIterator **out) override;
    int GetL6Type() override;
    void Compact() override;
    void CopyGridTo(kvxl6::ILSBoxLayout *target, kvxl6::IL6KeyMapper *mapper) override;
    int GetTopId() override { return IsNested() ? -1 : GetId(); }
    bool Clone(kvxl6::ILSBoxLayout **out) override;
    bool MakeSubBoxCopy(kvxl6::ILSBoxLayout **out, bool keepOuter) override;
    bool CloneSimple(kvxl6::ILSBoxLayout **out) override;
    bool GetCell(int row, int column, kvxl6::ILSCell **out) override;
    bool InsertRow(int index, int area) override;
    bool RemoveRow(int index, int area) override;
    bool InsertColumn(int index) override;
    bool RemoveColumn(int index) override;
    bool GetPaletteItems(XIterator **out) override;
    bool GetItemByKey(int key, kvxl6::ILSItem **out) override;
    bool RemoveFieldDefItems(XObj *fieldDef, bool remove) override;
    bool RemoveItem(kvxl6::ILSItem *item) override;
    bool PlaceFieldDef(XObj *fieldDef, int *cellKey) override;
    bool RemoveProfileRefs(XObj *profile) override;
    bool RemoveCriteriaRefs(XObj *criteria) override;
    int FindFieldAbove(int cellKey) override;
    void ReleasePalette() override { SetPalette(false); }

    // nsLayoutBox::IForm
    int GetCount(int area, bool rows) override;
    nsLayoutBox::ICell *GetCell(int row, int column) override;
    bool GetColumnWidths(double *widths, bool *peer) override;

    // XChLayoutRoot: a copy fills the root as a reader does.
    /// Enters edit mode before a read or copy fills the layout and leaves it afterwards, when
    /// the layout takes hold of its default grid line (see m_gridLine).
    void PrepareForCopy(bool before) override;

    // Persistent object
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    void WriteFields(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    std::size_t HashKey() override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void Finalize() override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;

    /// Enters (true) or leaves edit mode; nothing on a nested layout or in the asked mode.
    void SetPalette(bool on);
    /// Converts an old file's lines between inner rows and columns into cell borders of
    /// `line`'s colour, and drops the lines. Nothing without a line or with one of no colour.
    void ApplyGridLines(const CLineStyle *line);
    /// What the project does once a file older than version 10 is read: every layout root of
    /// `project` that carries grid lines converts them (ApplyGridLines). Answers how many
    /// layouts converted theirs.
    static int ApplyGridLinesOf(CDataHolder &project, const CLineStyle *line);

    bool IsNested();
    /// The top-level layout (this one when it is top-level).
    CL6Root *TopLevel();
    CL6Cell *CellAt(int key) const;
    CL6Cell *CellAt(int row, int column) const;
    /// Cells by key, in key order.
    using CellList = std::vector<std::pair<int, XPtr<CL6Cell>>>;
    const CellList &Cells() const { return m_cells; }
    const std::vector<L6Range> &MergedRanges() const { return m_mergedRanges; }
    /// The palette, every entry made.
    const std::map<int, XPtr<CDataUnknown>> &Palette();
    int AboveRowCount() const { return m_aboveRowCount; }
    int BelowRowCount() const { return m_belowRowCount; }
    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    const XVariant &ColumnWidths() const { return m_columnWidths; }
    const CL6Margins &Margins() const { return m_margins; }
    /// What a new layout starts with: the design's layout style for margins, column widths,
    /// record columns and vertical alignment.
    struct StartValues
    {
        CL6Margins margins;
        int widthMode = 0;
        XVariant widths; ///< numbers, or nothing for none
        int recordColumns = 1;
        int verticalAlign = CL6BoxLayoutStyle::defaultVerticalAlign;
    };
    /// Resolved once per project: its default layout keeps them for every other layout.
    const StartValues &Starts();
    /// The records a new item refers to, kept once per top-level layout.
    const std::array<XPtr<CDataUnknown>, l6records::slotCount> &ItemDefaults();
    /// The set of those records a new item shares: a field item's leaves out the text looks
    /// of free items. Made once per project (the default layout keeps it for every other).
    const CL6ItemRecordSet::Ref &DefaultRecords(bool fieldItem);

    /// Splits the range anchored at (row, column) and, when the extent is more than one cell,
    /// merges it (a cell's spans applied through property 49).
    void SetCellExtent(int row, int column, int columnSpan, int rowSpan);
    /// Walks every item of the cells, then of each sub-box met; `visit` answers whether to
    /// count the item.
    bool ForEachItem(const std::function<bool(CL6Item &)> &visit);
    /// Sweeps of references to profiles or criteria.
    bool RemoveRefs(IRemover &remover);

    /// Applies the layout-style property (only when editable).
    void ApplyLayoutStyle(const CL6BoxLayoutStyle &style);
    void ReadLayoutStyle(CL6BoxLayoutStyle &style) const;

private:
    friend class CL6Cell;
    friend class CL6Item;
    friend struct CL6RootFields;
    CL6Root(CDataUnknown *holder, int id);
    ~CL6Root() override;

    // Grid (L6RootGrid.cpp)
    int &rowCountOf(int area);
    static std::vector<int> columnsOf(int area, int columnCount);
    /// Re-keys the cells of `area` from row `fromRow` (or column `fromColumn`) on by the shift,
    /// with the ranges anchored there; only inside a cell batch, whose end sorts the list.
    void shiftCells(int area, int fromRow, int rowShift, int fromColumn, int columnShift);
    /// A row or column operation adds and deletes many cells: between these two calls a cell
    /// that attaches is appended and one that leaves only empties its entry, and the end drops
    /// the empty entries and sorts the list once. In between, a cell is looked up only before
    /// the first re-keying or append (the list is out of order after them).
    void beginCellBatch() { m_cellBatch = true; }
    void endCellBatch();
    CellList::iterator findCell(int key);
    void shiftRanges(int area, int fromRow, int rowShift, int fromColumn, int columnShift);
    CL6Cell *newCell(int row, int column);
    void deleteCell(int key);
    void setSpans(int row, int column, int columns, int rows);
    /// setSpans for the cell at `cross` on row (`rows`) or column `line`: `along` the span
    /// along that axis, `across` the other.
    void setLineSpans(bool rows, int line, int cross, int along, int across);
    bool isTrivial(const L6Range &range) const;
    void applyRangeSpans(const L6Range &range);
    bool setRange(std::size_t index, L6Range extent);
    void splitRangeAt(int row, int column);
    void mergeRange(L6Range range);
    /// A row or a column of the grid, for the repairs that treat both alike.
    enum class EGridAxis { rows, columns };
    /// After line `index` of `area` (0 for columns) was inserted: every range that holds it
    /// strictly inside grows over it, the new cells covered.
    void growRanges(EGridAxis axis, int area, int index);
    /// Before line `index` is removed: every range that holds it is cut back and the ranges
    /// left trivial are dropped.
    void cutRanges(EGridAxis axis, int area, int index);
    /// Removes line `index` of `area`: ranges cut, its cells deleted, the lines after it moved
    /// back by one.
    void removeLine(EGridAxis axis, int area, int index);
    void dropTrivialRanges();
    bool rowIsFree(int row, int area);
    bool columnIsFree(int column);
    void tidyAfterRemoval(CL6Cell *cell);

    // Storage (L6RootStorage.cpp)
    void readCounts(const std::int32_t *counts, int count);
    void makeGrid(int above, int below, int rows, int columns);
    void readRanges(const std::int32_t *values, int count);
    void readLines(std::vector<XPtr<CDataUnknown>> &lines, const std::int32_t *ids, int count);
    void refuseRecord();

    // Palette (L6RootPalette.cpp)
    void dropPlaceholders();
    void ensurePalette();
    CDataUnknown *makePaletteEntry(int key);
    bool searchCells(int key, CL6Root *&subBox, XPtr<CDataUnknown> &found);

    // Life cycle
    void deleteChildren();
    void removeAllCells();

    CL6Margins m_margins;
    int m_aboveRowCount = 0;
    int m_belowRowCount = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_columnWidthMode = 0;
    XVariant m_columnWidths;
    int m_mrbColumnCount = 1;
    // A sorted vector: a row or column operation re-keys many cells at once and sorts once.
    CellList m_cells;
    std::vector<XPtr<CDataUnknown>> m_rowLines;
    std::vector<XPtr<CDataUnknown>> m_columnLines;
    std::vector<L6Range> m_mergedRanges;
    int m_verticalAlignment = CL6BoxLayoutStyle::defaultVerticalAlign;
    std::map<int, XPtr<CDataUnknown>> m_palette;
    bool m_editable = false;
    bool m_cellBatch = false;     ///< between beginCellBatch and endCellBatch
    /// The field keys (and the sub-box key) that read item lists placed in cells since edit
    /// mode began: a key named again needs no search of every cell to be found placed. A few
    /// keys at most (one per field definition), so a plain list.
    std::vector<int> m_keysPlacedByReading;
    bool m_cellsUnsorted = false; ///< cells appended or re-keyed in a batch
    bool m_cellsEmptied = false;  ///< entries emptied in a batch
    bool m_paletteComplete = false; ///< every palette entry made
    bool m_itemDefaultsMade = false;
    bool m_startsMade = false;
    StartValues m_starts;
    CL6Root *m_subBoxLink = nullptr; ///< the parked top-level layout (not counted)
    std::array<XPtr<CDataUnknown>, l6records::slotCount> m_itemDefaults;
    /// The project's line format equal to the default grid line, which the layout names when
    /// it is written: held from the end of its read (or copy) or its first write on, so that
    /// the format a file names stays while the layout lives. Nothing else refers to it, and a
    /// format dropped as unused would be made anew under the next id at every save.
    XPtr<CDataUnknown> m_gridLine;
    CL6ItemRecordSet::Ref m_defaultRecords[2]; ///< for free items, for field items
    /// The block a new cell or item of `size` bytes is carved from: the layout's current
    /// one, or a new small block of the engine heap when that one is full.
    CL6ObjectBlock *blockFor(std::size_t size) noexcept;
    /// Where the cells and items are carved, a few a block (held once).
    CL6ObjectBlock *m_objectBlock = nullptr;
    /// The entry of m_cells after the cell FindChild found last: a reader asks for the cells
    /// in key order, so the next one is nearly always there.
    std::size_t m_nextCellFound = 0;
    /// Set when a read item list left a stand-in in a cell of this layout or of a sub-box in
    /// it; only then does leaving edit mode look through the cells for them.
    bool m_readStandIns = false;
};

/// What a kind-51 value of a position changes when `object` (a field definition, profile or
/// criteria) comes (`add`) or goes: bit 1 the first layout, bit 2 the second were replaced by
/// updated copies; `*key1` and `*key2` the cells a placed field went to (-1 for none).
int UpdatePositionLayouts(CL6PosStyle &value, XObj *object, bool add, int *key1, int *key2);

} // namespace kvx
