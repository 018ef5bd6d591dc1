#pragma once

// CDrawingTableItem: one cell of a drawing table. It holds a text, which may name the chart's
// constants (replaced by their values when the cell is shown), or refers to a field definition,
// and has its own font, text format, text shadow and background. Its id is its place in the
// grid, which the table keeps up to date.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChDrawingTable.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kvx {

class CDataFactory;

class CDrawingTableItem final : public XChDrawingTableItem, public CDataHolded
{
    friend struct CDrawingTableItemFields;

public:
    static constexpr int classId = 4004;

    enum ETag : int {
        tagFont = 26,
        tagTextFormat = 42,
        tagTextShadow = 58,
        tagBackground = 74,
        tagType = 84,
        tagText = 99,
        tagFieldDef = 122,
    };
    enum EFormat : int { fmFont, fmTextFormat, fmTextShadow, fmBackground, fmCount };

    /// A new cell of `table` with its place as id (attach it through the factory).
    static XPtr<CDrawingTableItem> Make(CDataUnknown *table, int cellId);

    std::int32_t ContentType() const { return m_type; }
    const QString &Text() const { return m_text; }
    CDataUnknown *FieldDef() const { return m_fieldDef.Get(); }
    CDataUnknown *Format(EFormat which) const { return m_formats[which].Get(); }
    /// The looks a new cell of `table` takes: the project's free-text drawing defaults.
    using Looks = std::array<XPtr<CDataUnknown>, fmCount>;
    static Looks NewCellLooks(CDataUnknown *table);
    /// For the table: the cell's place.
    void SetCellId(int cellId) { m_cellId = cellId; }

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataHolded::AddRef(); }
    unsigned long Release() override { return CDataHolded::Release(); }

    // XChDrawingTableItem
    bool GetStyle(CDrawingTableItemStyle &style) override;
    void GetText(XVariant &out, bool resolve) override;
    bool GetShadowStyle(CShadowStyle &style) override;
    bool GetTextStyle(CTextStyle &style) override;

    // Persistent base
    int GetId() override { return m_cellId; }
    int GetClassId() override { return classId; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    int GetPropIds(const int **ids) override;
    bool HasName() override { return false; }
    void GetDisplayName(XVariant &out) override;
    void RemapRefs(XRecache &mapper) override;
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    using CDataUnknown::GetProp;

private:
    CDrawingTableItem(CDataUnknown *holder, int id);
    ~CDrawingTableItem() override;

    CDataFactory *recorder();
    bool replaying();
    void notifyDrawing();
    int applyFormat(int tag, std::int32_t id);
    int applyType(std::int32_t type);
    int applyText(const char16_t *data, int count);
    int applyFieldDef(std::int32_t id);
    void takeDefaults();

    std::int32_t m_type = 0;
    QString m_text;
    XPtr<CDataUnknown> m_fieldDef;
    std::array<XPtr<CDataUnknown>, fmCount> m_formats;
    int m_cellId;
};

} // namespace kvx
