#pragma once
// ZT4_WRITE::ChCopLayoutInfo: a version 6 box layout as the writer collects it: the layout
// itself (one reference held) and, for each body column, the largest item count of its cells,
// so that every body row writes a column with as many cells. Two records are equal when their
// layouts have the same model identifier (every nested layout answers -1 and counts as one);
// a box's own record (the layout built for that box, which is a new layout for every box) is
// equal only to the record of the same box, whatever layout object it reads.
// Written as "boxLayout" of the layouts section: the header, body and footer rows with the
// field each cell shows, the lines drawn between body rows and columns, the body rows each
// column's cell stands over (on the cell that ends the column), and the margins.

#include "Marquelle/Writer/StyleRecord.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
class ILSItem;
}
namespace kvx {
class CBoxStyle;
}

namespace ZT4_WRITE {

class ChCopLayoutInfo final : public ChCop
{
public:
    explicit ChCopLayoutInfo(kvxl6::ILSBoxLayout *layout);
    /// The record of the layout built for the box numbered `box` (from 0).
    ChCopLayoutInfo(kvxl6::ILSBoxLayout *layout, std::int32_t box);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("LayoutInfo_"); }
    std::size_t ExactHash() const override
    {
        return m_box >= 0 ? std::size_t(std::uint32_t(m_box)) * 2 + 1
                          : std::size_t(std::uint32_t(m_layoutId)) * 2;
    }

    const std::vector<std::int32_t> &ColumnWidths() const { return m_columnWidths; }
    /// The layout object the record reads (null for none).
    const void *Layout() const { return m_layout.Get(); }

private:
    struct Grid
    {
        int above = 0;
        int below = 0;
        int rows = 0;
        int columns = 0;
    };
    Grid grid() const;
    bool writeSideRows(ZT4::CBodyWriter &writer, _xmlNode *section, const QString &indent,
                       int count, int firstColumn) const;
    bool writeBodyRows(ZT4::CBodyWriter &writer, _xmlNode *section, const QString &indent,
                       const Grid &shape) const;
    bool giveReference(ZT4::CBodyWriter &writer, _xmlNode *cell, kvxl6::ILSItem *item) const;
    /// The lines between body rows (`horizontal`) or columns, by boundary number.
    void collectLines(const Grid &shape, std::map<int, kvx::CBoxStyle> &horizontal,
                      std::map<int, kvx::CBoxStyle> &vertical) const;

    kvx::XPtr<kvxl6::ILSBoxLayout> m_layout;
    int m_layoutId = -1;
    /// The box whose own record this is; -1 for a record of a layout object.
    std::int32_t m_box = -1;
    std::vector<std::int32_t> m_columnWidths;
};

} // namespace ZT4_WRITE
