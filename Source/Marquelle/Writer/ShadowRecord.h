#pragma once
// ZT4_WRITE::ChCopShadowInfo: a shadow as the writer collects it: its style, the magnitudes of
// its offsets, the direction the signs carry, and its two colours. A model shadow of style 0
// (none) gives a record of zeros. Written as "shadowInfo" with the colours and the signed
// offsets as children on the item's line.

#include "Marquelle/Writer/StyleRecord.h"

namespace kvx {
class CShadowStyle;
}

namespace ZT4_WRITE {

class ChCopShadowInfo final : public ChCop
{
public:
    explicit ChCopShadowInfo(const kvx::CShadowStyle &shadow);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("ShadowInfo_"); }
    std::size_t ExactHash() const override;
    int NearlyComparedCount() const override { return 2; }
    double NearlyCompared(int index) const override { return index == 0 ? m_offsetX : m_offsetY; }

    /// The name of a shadow style; "none" for a value without one.
    static QString StyleName(std::int32_t style);

private:
    std::int32_t m_style = 0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    std::int32_t m_direction = 0;
    std::uint32_t m_color = 0;
    std::uint32_t m_highlight = 0;
};

} // namespace ZT4_WRITE
