#pragma once
// ZT4_WRITE::ChCopSpaceInfo: the spacing around one box as the writer collects it: the least
// box width and height, the top, bottom, horizontal and vertical spacing, the group distance
// and the widest the box may grow, all inches. Written as "spaceInfo" with all eight numbers.

#include "Marquelle/Writer/StyleRecord.h"

#include <array>

namespace kvx {
class CSpacingStyle;
}

namespace ZT4_WRITE {

class ChCopSpaceInfo final : public ChCop
{
public:
    /// The spacing's values, the least box size (the first pair of the box's position layout,
    /// or 0 and 0) and the widest the box may grow (the layout's, or 0).
    ChCopSpaceInfo(const kvx::CSpacingStyle &spacing, double minWidth, double minHeight,
                   double maxWidth);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("SpacingInfo_"); }
    std::size_t ExactHash() const override { return 0x5ac1; }
    int NearlyComparedCount() const override { return 4; }
    double NearlyCompared(int index) const override { return m_values[std::size_t(index)]; }

    /// Least width, least height, top, bottom, horizontal, vertical, group distance, widest.
    const std::array<double, 8> &Values() const { return m_values; }

private:
    std::array<double, 8> m_values{};
};

} // namespace ZT4_WRITE
