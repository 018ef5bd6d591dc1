#pragma once

// CBoxLayout: a version 5 box layout. The body is a grid of cells (rows x columns, row after
// row), with a header band above (cells (-2, 0), (-2, 1)) and a footer band below ((-1, 0),
// (-1, 1)); grid lines run between body rows and between body columns. Keys pack the row in
// the low half and the column in the high half: (column << 16) | (row & 0xFFFF), the reverse
// of the version 6 layout.
//
// A layout that lives in the project (attached to its cache) is sealed: it is compared and
// read but refuses changes and shows no placeholders; editing happens on an unsealed copy
// made by Clone.
//
// The source is split by concern: L5Layout.cpp (identity, faces, properties, life cycle),
// L5LayoutGrid.cpp (resizing, rows and columns), L5LayoutFields.cpp (field items),
// L5LayoutStorage.cpp (records, comparing and copying).

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Smorvale/Model/XLayout5.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kvx {

class CRowsCell;
class CGridLine;
class CL6ObjectBlock;

class CBoxLayout final : public kvxls::ILSBoxLayout, public CDataCached
{
    friend struct CBoxLayoutFields;

public:
    class Creator;

    /// A new layout under `holder` with `id`: the project's defaults of kind 19, one body
    /// cell, the four band cells, no lines, not sealed.
    static XPtr<CBoxLayout> Make(CDataUnknown *holder, int id);
    static CBoxLayout *Of(CDataUnknown *object)
    {
        return object && object->GetClassId() == ciBoxLayout5 ? static_cast<CBoxLayout *>(object)
                                                           : nullptr;
    }
    static CBoxLayout *Of(XObj *object) { return object ? Of(object->AsDataUnknown()) : nullptr; }

    int GetClassId() override;

    // ILSInfo
    int GetInfoKind() override { return kvxls::lsiLayout; }
    bool IsEqual(XObj *other) override;
    bool CopyFrom(XObj *other) override;

    // ILSBoxLayout
    int GetId() override { return CDataCached::GetId(); }
    bool GetStyle(CLSBoxLayoutStyle &style) override;
    bool GetVertLine(int n, kvxls::ILSLine **out) override;
    bool GetHorzLine(int n, kvxls::ILSLine **out) override;
    bool GetCell(int row, int column, kvxls::ILSCell **out) override;
    bool InsertRow(int at) override;
    bool InsertColumn(int at) override;
    bool DeleteRow(int at) override;
    bool DeleteColumn(int at) override;
    bool CreateLabel(kvxls::ILSLabel **out, const char16_t *text) override;
    bool CreateField(kvxls::ILSField **out, XChFieldDef *def) override;
    bool CreateSeparator(kvxls::ILSHSeparator **out) override;
    bool GetFieldDefs(XIterator **out) override;
    void Clone(kvxls::ILSBoxLayout **out) override;
    bool RemoveFieldDef(XChFieldDef *def) override;
    int AddField(XChFieldDef *def) override;
    int FindFieldAbove(int cellKey) override;
    void Seal() override;

    // Persistent object
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    bool GetValue(XVariant &out) override;
    void SetValue(const XVariant &value) override;
    void WriteFields(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void ReadField(int tag, const void *data, int count) override;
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
    int GetPropIds(const int **ids) override;

    /// What new elements start from: the design defaults of the kinds they keep, resolved
    /// into shared records once per project (the project's default layout keeps them for
    /// every other layout).
    struct ElementDefaults
    {
        std::uint32_t itemFlags = 0; ///< without bit 15
        CDSize itemSize;
        XPtr<CDataUnknown> pictureRecord;
        bool hasPictureNumber = false;
        std::int32_t pictureNumber = 0;
        XPtr<CDataUnknown> firstLine;
        XPtr<CDataUnknown> secondLine;
        XPtr<CDataUnknown> shadow;
        XPtr<CDataUnknown> font;
        XPtr<CDataUnknown> textFormat;
        XPtr<CDataUnknown> separatorLine;
        XPtr<CDataUnknown> horzLine;
        XPtr<CDataUnknown> vertLine;
        /// The layout's own start: margins and the three settings (their lowest bit).
        CDRect margins;
        std::int32_t settingA = 0;
        std::int32_t settingB = 0;
        std::int32_t settingC = 0;
    };
    const ElementDefaults &Defaults();
    /// The defaults the project's default layout keeps for every other layout; null when
    /// `layout` is that layout or its project has none yet.
    static CBoxLayout *SharedDefaults(CBoxLayout &layout);

    bool IsSealed() const { return m_sealed; }
    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    const CDRect &Margins() const { return m_margins; }
    /// A body or band cell; null outside the grid.
    CRowsCell *CellAt(int row, int column) const;
    CGridLine *HorzLine(int n) const;
    CGridLine *VertLine(int n) const;
    int HorzLineCount() const { return static_cast<int>(m_horzLines.size()); }
    int VertLineCount() const { return static_cast<int>(m_vertLines.size()); }
    /// The field-definition list as Seal builds it (one entry per field item).
    const std::vector<XPtr<XObj>> &FieldDefList() const { return m_fieldDefs; }
    /// Takes `def` out of the field-definition list (every entry), then appends it once.
    void ListFieldDef(XObj *oldDef, XObj *newDef);
    /// Storage for a new element of the layout (L5Element.h): carved from the layout's
    /// current object block, a new small block of the engine heap when it is full.
    void *CarveElement(std::size_t size) noexcept;

private:
    CBoxLayout(CDataUnknown *holder, int id);
    ~CBoxLayout() override;

    // Grid (L5LayoutGrid.cpp)
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void growRows(int rows);
    void shrinkRows(int rows);
    void growColumns(int columns);
    void shrinkColumns(int columns);
    /// Moves the cell of column `from` to the last place of every row.
    void moveColumnToEnd(int from);
    CRowsCell *newCell(int row, int column);
    CGridLine *newLine(int row, int column);
    void deleteChild(XPtr<CDataUnknown> &place);
    XPtr<CDataUnknown> *placeOf(int key, int classId);
    void rekeyBody();
    bool rowIsEmpty(int row) const;

    // Storage (L5LayoutStorage.cpp)
    void refuseRecord();
    void readCount(int tag, const void *data);
    void applyStyle(const CLSBoxLayoutStyle &style);
    void readStyle(CLSBoxLayoutStyle &style) const;

    /// Every cell in the walking order of the field operations: body rows from the last up to
    /// the header band, columns from the last.
    std::vector<CRowsCell *> cellsFromLast() const;
    void deleteChildren();

    CDRect m_margins;
    std::array<XPtr<CDataUnknown>, 2> m_header;
    std::array<XPtr<CDataUnknown>, 2> m_footer;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<XPtr<CDataUnknown>> m_cells;
    std::int32_t m_settingA = 0;
    std::vector<XPtr<CDataUnknown>> m_horzLines;
    std::int32_t m_settingB = 0;
    std::vector<XPtr<CDataUnknown>> m_vertLines;
    std::int32_t m_settingC = 0;
    bool m_sealed = false;
    std::vector<XPtr<XObj>> m_fieldDefs;
    /// The defaults once resolved: the project's default layout resolves them, every other
    /// layout of the project shares them (one count instead of a reference per record).
    std::shared_ptr<const ElementDefaults> m_defaults;
    bool m_defaultsMade = false;
    /// The block new elements are carved from, held once by the layout (the elements carved
    /// from it hold it too).
    CL6ObjectBlock *m_elementBlock = nullptr;
};

} // namespace kvx
