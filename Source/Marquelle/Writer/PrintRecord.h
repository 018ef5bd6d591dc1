#pragma once
// ZT4_WRITE::ChCopPrintInfo: the page setup of one sub-chart as the writer collects it: the
// margins (left, top, right, bottom, inches), whether the sheet is centred horizontally and
// vertically, whether pages go down, then over, the overlap between pages (inches), the page
// grid, and the orientation and paper size. Written as "printInfo" with the paper block
// (CPaperBlock) as the child "devmode" and the margins as the child "margins".

#include "Marquelle/Writer/StyleRecord.h"

#include <array>
#include <cstdint>

namespace kvx {
class CSubChartStyle;
}

namespace ZT4_WRITE {

class ChCopPrintInfo final : public ChCop
{
public:
    explicit ChCopPrintInfo(const kvx::CSubChartStyle &style);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("PrintInfo_"); }
    std::size_t ExactHash() const override;
    int NearlyComparedCount() const override { return 4; }
    double NearlyCompared(int index) const override { return m_margins[std::size_t(index)]; }

    /// The CDATA text of the paper block: its Ascii85 text, every "]]" written "] ] ".
    QByteArray PaperText() const;

private:
    std::array<double, 4> m_margins{};
    bool m_centreHorizontally = false;
    bool m_centreVertically = false;
    bool m_downThenOver = false;
    double m_overlap = 0.0;
    std::int32_t m_pagesAcross = 0;
    std::int32_t m_pagesDown = 0;
    std::int32_t m_orientation = 0;
    std::int32_t m_paperSize = 0;
};

} // namespace ZT4_WRITE
