#pragma once
// ZT4_WRITE::ChCopBranchInfo: how the boxes below one box are arranged, as the writer collects
// it: the branch style and its alignment (0 left, 2 right, any other value centre), the shift
// of the branch and of the box itself (inches), and the looks of the box's line in (from the
// box above) and line out (to the boxes below) with their shadows. Written as "branchInfo";
// its connector lines are collected into the lines list while it is written, so the branches
// list is written before the shadows, arrows and lines.

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Marquelle/Writer/StyleRecord.h"

#include <cstdint>

namespace kvx {
class CPosition;
}

namespace ZT4_WRITE {

class ChCopBranchInfo final : public ChCop
{
public:
    enum : std::int32_t {
        alignLeft = 0,
        alignRight = 2,
        alignCentre = 6,
    };

    /// A tree, centred, without shifts or connector looks.
    ChCopBranchInfo();
    /// The record of a box: its branch layout, its own displacement (0, 0 while the box is
    /// held in place), and the looks of its connectors with the arrows its line gives them.
    static ChCopBranchInfo OfBox(kvx::CPosition &box);

    /// The word of a branch style; "four_columns" for a value outside the format's table.
    static QString StyleName(std::int32_t branchStyle);
    /// The alignment a branch style writes: right for 1 and 4, left for 2 and 5.
    static std::int32_t AlignmentOf(std::int32_t branchStyle);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("BranchInfo_"); }
    std::size_t ExactHash() const override;
    int NearlyComparedCount() const override { return 4; }
    double NearlyCompared(int index) const override;

    std::int32_t m_style = 0;
    std::int32_t m_align = alignCentre;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_boxX = 0.0;
    double m_boxY = 0.0;
    kvx::CLineStyle m_inLine{0};
    kvx::CShadowStyle m_inShadow{0};
    kvx::CLineStyle m_outLine{0};
    kvx::CShadowStyle m_outShadow{0};
};

} // namespace ZT4_WRITE
