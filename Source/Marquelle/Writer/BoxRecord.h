#pragma once
// ZT4_WRITE::ChCopBoxInfo: one box outline as the writer collects it: shape, border kind, pen
// style, border colour, and the identifiers of its background and shadow. Written as
// "boxInfo" with the border colour as the child "lineColor"; the fill always goes through the
// background's identifier.

#include "Marquelle/Writer/StyleRecord.h"

#include <cstdint>

namespace kvx {
class CBoxStyle;
}

namespace ZT4_WRITE {

class ChCopBoxInfo final : public ChCop
{
public:
    ChCopBoxInfo(const kvx::CBoxStyle &box, const QString &backgroundReference,
                 const QString &shadowReference);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("BoxInfo_"); }
    std::size_t ExactHash() const override;

    /// The word of a box shape; "rect" for 1 and any value without a word.
    static QString ShapeName(std::int32_t shape);
    /// The word of a border kind; "none" for 0 and any value without a word.
    static QString BorderName(std::int32_t border);

    const QString &BackgroundReference() const { return m_background; }

private:
    std::int32_t m_shape = 0;
    std::int32_t m_border = 0;
    std::int32_t m_penStyle = 0;
    std::uint32_t m_lineColor = 0;
    QString m_background;
    QString m_shadow;
};

} // namespace ZT4_WRITE
