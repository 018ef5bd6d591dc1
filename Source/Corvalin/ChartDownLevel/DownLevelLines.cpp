#include "Corvalin/ChartDownLevel/DownLevelLines.h"

#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XIterator.h"

namespace ZTX {

namespace {

constexpr std::uint16_t linesEndsTag = 0x0055;
constexpr std::uint16_t linesLineTag = 0x0056;
constexpr std::uint16_t linesShadowTag = 0x0093;
constexpr std::uint16_t linesArrowTag = 0x0094;
constexpr int linesHighestEdge = 5;
constexpr std::uint16_t linesFirstEdgeDefault = 4;
constexpr std::uint16_t linesSecondEdgeDefault = 1;
constexpr int linesMostDisplacements = 3;
/// The arrow code of a drawn arrow (0 reads back as none).
constexpr std::uint16_t linesArrowDrawn = 1;
/// The ends of a line keep their side in the low four bits.
constexpr std::uint8_t linesSideMask = 0x0F;

/// A length as the 16-bit fields of the line records hold it (its low word).
std::uint16_t linesWord(double inches)
{
    return std::uint16_t(std::uint32_t(ToDownLevelUnits(inches)) & 0xFFFF);
}

void linesPutPaletteColour(CFixedRecord &record, int at, std::uint32_t colour,
                           const sm::CZT4SEColor &palette)
{
    sm::ColorRef mapped = colour;
    palette.GetZT4SEColor(mapped);
    SetDownLevelColour(record, at, mapped);
}

bool linesWriteArrow(CRecordStream &stream, const kvx::CArrowSpec &arrow, std::uint16_t end)
{
    CFixedRecord record = CFixedRecord::SelfSized(linesArrowTag, 14);
    record.Set16(2, linesArrowDrawn);
    record.Set16(4, linesWord(arrow.m_height));
    record.Set16(6, linesWord(arrow.m_length));
    record.Set16(8, end);
    record.Set16(10, linesWord(arrow.m_offset));
    return record.Write(stream);
}

} // namespace

CDownLevelLines::CDownLevelLines(CRecordStream &stream, kvx::CSubChart &subChart,
                                 const CDownLevelBoxTree &tree, const sm::CZT4SEColor &palette)
    : m_stream(stream)
    , m_subChart(subChart)
    , m_tree(tree)
    , m_palette(palette)
{}

std::uint16_t CDownLevelLines::PenCodeOf(std::int32_t pattern)
{
    return CDownLevelBoxRecords::BorderPatternOf(pattern);
}

std::uint16_t CDownLevelLines::EdgeCodeOf(std::uint8_t end, std::uint16_t otherwise)
{
    const int side = end & linesSideMask;
    return side >= 1 && side <= linesHighestEdge ? std::uint16_t(side) : otherwise;
}

CFixedRecord CDownLevelLines::LineRecordOf(const kvx::CLineStyle &style,
                                           const sm::CZT4SEColor &palette)
{
    CFixedRecord record = CFixedRecord::SelfSized(linesLineTag, 14);
    record.Set16(2, PenCodeOf(style.m_pattern));
    record.Set16(4, linesWord(style.m_width));
    linesPutPaletteColour(record, 8, style.m_color, palette);
    return record;
}

bool CDownLevelLines::WriteArrows(CRecordStream &stream, const kvx::CLineStyle &style)
{
    bool written = true;
    if (style.m_startArrow.m_kind != kvx::CArrowSpec::akNone)
        written = linesWriteArrow(stream, style.m_startArrow, 0) && written;
    if (style.m_endArrow.m_kind != kvx::CArrowSpec::akNone)
        written = linesWriteArrow(stream, style.m_endArrow, 1) && written;
    return written;
}

CFixedRecord CDownLevelLines::LineShadowRecordOf(const kvx::CShadowStyle &shadow,
                                                 const sm::CZT4SEColor &palette)
{
    CFixedRecord record = CDownLevelBoxRecords::ShadowRecordOf(shadow, palette);
    CFixedRecord line = CFixedRecord::SelfSized(linesShadowTag, 16);
    // The same fields after the self size.
    line.SetBytes(2, record.Bytes() + 4 + 2, 14);
    return line;
}

kvx::XChPosition *CDownLevelLines::boxOf(kvx::XObj *end) const
{
    auto *box = dynamic_cast<kvx::XChAuxBox *>(end);
    kvx::XPtr<kvx::XChRecord> record;
    if (auto *recordBox = dynamic_cast<kvx::XChRecordBox *>(end);
        !box && recordBox && recordBox->GetRecord(&record))
        box = dynamic_cast<kvx::XChAuxBox *>(record.Get());
    return box ? box->GetBoxInSubChart(&m_subChart) : nullptr;
}

bool CDownLevelLines::WriteLines()
{
    kvx::XPtr<kvx::XIterator> lines;
    if (!m_subChart.GetAuxLines(&lines) || !lines)
        return true;
    bool written = true;
    kvx::XPtr<kvx::XObj> line;
    while (lines->Next(line))
        written = writeLine(line.Get()) && written;
    return written;
}

bool CDownLevelLines::writeLine(kvx::XObj *line)
{
    kvx::XDataUnknown *data = line ? line->AsDataUnknown() : nullptr;
    if (!data)
        return true;
    kvx::XPropAuto<kvx::CAuxLineStyleProp> ends(kvx::CAuxLineStyle::AllMembers);
    if (!data->GetProp(&ends, false))
        return true;
    kvx::XChPosition *first = boxOf(ends.m_firstPosition.Get());
    kvx::XChPosition *second = boxOf(ends.m_secondPosition.Get());
    const int firstNumber = first ? m_tree.BoxNumberOf(first) : -1;
    const int secondNumber = second ? m_tree.BoxNumberOf(second) : -1;
    // A line whose ends are not both numbered boxes cannot be joined in this layout.
    if (firstNumber < 0 || secondNumber < 0)
        return true;

    CFixedRecord record = CFixedRecord::SelfSized(linesEndsTag, 26);
    record.Set16(2, std::uint16_t(firstNumber));
    record.Set16(4, std::uint16_t(m_tree.ParentNumberOf(first)));
    record.Set16(6, EdgeCodeOf(ends.m_firstEnd, linesFirstEdgeDefault));
    record.Set16(8, std::uint16_t(secondNumber));
    record.Set16(10, std::uint16_t(m_tree.ParentNumberOf(second)));
    record.Set16(12, EdgeCodeOf(ends.m_secondEnd, linesSecondEdgeDefault));
    const std::uint32_t count = ends.m_displacement.GetNumbersCount();
    const double *displacements = ends.m_displacement.GetNumbers();
    if (displacements && count >= 1 && count <= linesMostDisplacements) {
        for (std::uint32_t i = 0; i < count; ++i)
            record.Set32(14 + 4 * int(i), std::uint32_t(ToDownLevelUnits(displacements[i])));
    }
    bool written = record.Write(m_stream);

    kvx::XPropAuto<kvx::CLineStyleProp> style(kvx::CLineStyle::AllMembers);
    data->GetProp(&style, false);
    written = LineRecordOf(style, m_palette).Write(m_stream) && written;
    written = WriteArrows(m_stream, style) && written;
    kvx::XPropAuto<kvx::CLineShadowProp> shadow(kvx::CShadowStyle::AllMembers);
    if (!data->GetProp(&shadow, false))
        shadow.m_style = 0;
    return LineShadowRecordOf(shadow, m_palette).Write(m_stream) && written;
}

} // namespace ZTX
