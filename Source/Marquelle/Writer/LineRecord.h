#pragma once
// ZT4_WRITE::ChCopLineInfo: one line look as the writer collects it: pen style, direction,
// width (inches), colour, and the identifiers of its shadow and of its two arrow heads (empty
// for an end without a head). Written as "lineInfo" with its colour as the child "color".

#include "Marquelle/Writer/StyleRecord.h"

#include <cstdint>

namespace kvx {
class CLineStyle;
}

namespace ZT4_WRITE {

class ChCopLineInfo final : public ChCop
{
public:
    ChCopLineInfo(const kvx::CLineStyle &line, const QString &shadowReference,
                  const QString &startArrowReference, const QString &endArrowReference);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("LineInfo_"); }
    std::size_t ExactHash() const override;
    int NearlyComparedCount() const override { return 1; }
    double NearlyCompared(int) const override { return m_width; }

    /// The word of a pen style: "solid", "dashed", "dotted", and "none" for any other value.
    static QString PenStyleName(std::int32_t penStyle);
    /// The word of a line direction: "lb2rt" for 2, 4, 6 and 8, "lt2rb" for any other value.
    static QString DirectionName(std::int32_t direction);

    const QString &StartArrowReference() const { return m_startArrow; }
    const QString &EndArrowReference() const { return m_endArrow; }

private:
    std::int32_t m_direction = 0;
    std::int32_t m_penStyle = 0;
    double m_width = 0.0;
    std::uint32_t m_color = 0;
    QString m_shadow;
    QString m_startArrow;
    QString m_endArrow;
};

} // namespace ZT4_WRITE
