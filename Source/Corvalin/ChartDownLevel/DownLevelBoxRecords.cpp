#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"

#include "Corvalin/ChartDownLevel/DownLevelBoxTables.h"
#include "Corvalin/ChartDownLevel/DownLevelValues.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Smorvale/ColourTable/ZT4SEColor.h"

namespace ZTX {

namespace {

constexpr std::uint16_t boxRecordTag = 0x0051;
constexpr std::uint16_t borderRecordTag = 0x0053;
constexpr std::uint16_t spacingRecordTag = 0x0054;
constexpr std::uint16_t shadowRecordTag = 0x0092;
constexpr std::uint16_t backgroundNumberTag = 0x00A1;
constexpr std::uint16_t noLayoutNumber = 0xFFFF;
constexpr int highestShadowType = 9;

kvx::CPosition *boxRecordsBox(kvx::XChPosition *position)
{
    return kvx::CPosition::Of(position);
}

/// The fill bytes at 28 to 31 and 34: the colour and 0 for a plain fill, else "no fill".
void boxRecordsSetFill(CFixedRecord &record, const kvx::CBackground *fill)
{
    if (fill && fill->m_type == kvx::bkSimple) {
        SetDownLevelColour(record, 28, fill->m_color);
        record.Set8(31, 0);
        record.Set16(34, 0);
        return;
    }
    record.Set8(28, 0xFF);
    record.Set8(29, 0xFF);
    record.Set8(30, 0xFF);
    record.Set8(31, 0xFF);
    record.Set16(34, 0x00FF);
}

/// A length as the 16-bit fields of the spacing and shadow records hold it (two's complement
/// for a negative one; a length past 16 bits keeps its low word, as the layout reads it).
std::uint16_t boxRecordsWord(double inches)
{
    return std::uint16_t(std::uint32_t(ToDownLevelUnits(inches)) & 0xFFFF);
}

} // namespace

CDownLevelBoxRecords::CDownLevelBoxRecords(CRecordStream &stream, IDownLevelBoxTables &tables)
    : m_stream(stream)
    , m_tables(tables)
{}

CDownLevelBoxRecords::~CDownLevelBoxRecords() = default;

std::uint16_t CDownLevelBoxRecords::BorderCodeOf(std::int32_t borderStyle)
{
    switch (borderStyle) {
    case kvx::brNone:
        return 0;
    case kvx::brHairline:
        return 10;
    case kvx::brDouble:
        return 12;
    case kvx::brTriple:
        return 13;
    case kvx::brQuadruple:
        return 14;
    case kvx::brSingleSingle:
        return 4;
    case kvx::brDoubleSingle:
        return 31;
    case kvx::brTripleSingle:
        return 41;
    case kvx::brQuadSingle:
        return 51;
    case kvx::brSingleDouble:
        return 22;
    case kvx::brSingleTriple:
        return 23;
    case kvx::brSingleQuad:
        return 24;
    default:
        return 1;
    }
}

std::uint16_t CDownLevelBoxRecords::CornerCodeOf(std::int32_t shape)
{
    switch (shape) {
    case kvx::bsRoundRect:
        return 1;
    case kvx::bsOctagon:
        return 2;
    default:
        return 0;
    }
}

std::uint16_t CDownLevelBoxRecords::BorderPatternOf(std::int32_t pattern)
{
    switch (pattern) {
    case kvx::lsDashed:
        return 4;
    case kvx::lsDotted:
        return 3;
    default:
        return 1;
    }
}

CFixedRecord CDownLevelBoxRecords::ShadowRecordOf(const kvx::CShadowStyle &shadow,
                                                  const sm::CZT4SEColor &palette)
{
    CFixedRecord record = CFixedRecord::SelfSized(shadowRecordTag, 16);
    const std::int32_t type = shadow.m_style;
    record.Set16(2, std::uint16_t(type >= 1 && type <= highestShadowType ? type : 0));
    const int direction = shadow.m_direction;
    const bool vertNegated = direction == kvx::sdBothNegated || direction == kvx::sdVertNegated;
    const bool horzNegated = direction == kvx::sdHorzNegated || direction == kvx::sdBothNegated;
    record.Set16(4, boxRecordsWord(vertNegated ? -shadow.m_offsetY : shadow.m_offsetY));
    record.Set16(6, boxRecordsWord(horzNegated ? -shadow.m_offsetX : shadow.m_offsetX));
    sm::ColorRef colour = shadow.m_color;
    palette.GetZT4SEColor(colour);
    SetDownLevelColour(record, 8, colour);
    sm::ColorRef second = shadow.m_highlight;
    palette.GetZT4SEColor(second);
    SetDownLevelColour(record, 12, second);
    return record;
}

bool CDownLevelBoxRecords::WriteBoxRecords(kvx::XChPosition *box, std::uint16_t linkKind)
{
    if (linkKind == lkGroupOwned)
        return writeAssistantGroup(box);
    kvx::CPosition *own = boxRecordsBox(box);
    kvx::CBoxStyle style(kvx::CBoxStyle::AllMembers);
    if (own)
        own->GetBoxStyle(style, false); // answers no member when the box has none
    // The box record and the spacing record read the same position layout.
    kvx::CPosLayout layout(kvx::CPosLayout::AllMembers);
    const kvx::CPosLayout *held = own && own->GetPosLayout(layout, false) ? &layout : nullptr;
    bool written = boxRecordOf(box, linkKind, style, held).Write(m_stream);
    written = BorderRecordOf(style).Write(m_stream) && written;
    kvx::CShadowStyle shadow(kvx::CShadowStyle::AllMembers);
    if (own)
        own->GetShadowStyle(shadow, false);
    written = ShadowRecordOf(shadow, sm::CZT4SEColor()).Write(m_stream) && written;
    if ((style.m_members & kvx::CBoxStyle::mBackground) &&
        style.m_background.m_type != kvx::bkSimple) {
        const int number = m_tables.BackgroundNumberOf(box);
        if (number >= 0)
            written = m_stream.WriteValue32(backgroundNumberTag, std::uint32_t(number)) && written;
    }
    written = writeSpacing(box, held) && written;
    return m_tables.WriteFieldValues(box) && written;
}

bool CDownLevelBoxRecords::writeAssistantGroup(kvx::XChPosition *box)
{
    CFixedRecord record = CFixedRecord::SelfSized(boxRecordTag, 36);
    record.Set16(2, lkGroupOwned);
    record.Set16(10, 1);
    record.Set16(12, 1);
    boxRecordsSetFill(record, nullptr);
    record.Set16(32, noLayoutNumber);
    const bool written = record.Write(m_stream);
    return writeSpacing(box, nullptr) && written;
}

CFixedRecord CDownLevelBoxRecords::boxRecordOf(kvx::XChPosition *box, std::uint16_t linkKind,
                                               const kvx::CBoxStyle &style,
                                               const kvx::CPosLayout *layout)
{
    CFixedRecord record = CFixedRecord::SelfSized(boxRecordTag, 36);
    record.Set16(2, linkKind);
    kvx::CPosition *own = boxRecordsBox(box);
    if (own && layout) {
        record.Set16(6, layout->HasOption(kvx::poHidden) ? 1 : 0);
        record.Set16(8, layout->HasOption(kvx::poCollapsed) ? 1 : 0);
        record.Set16(10, layout->HasOption(kvx::poAutoWidth) ? 1 : 0);
        record.Set16(12, layout->HasOption(kvx::poAutoHeight) ? 1 : 0);
        // A free-form box keeps no least size in this layout.
        if (!(own->Flags() & kvx::CPosition::pfFreeForm)) {
            record.Set32(20, std::uint32_t(ToDownLevelUnits(layout->m_boxSize.cx)));
            record.Set32(24, std::uint32_t(ToDownLevelUnits(layout->m_boxSize.cy)));
        }
    }
    boxRecordsSetFill(record,
                      (style.m_members & kvx::CBoxStyle::mBackground) ? &style.m_background : nullptr);
    const int layoutNumber = m_tables.LayoutNumberOf(box);
    record.Set16(32, layoutNumber >= 0 && layoutNumber < noLayoutNumber ? std::uint16_t(layoutNumber)
                                                                         : noLayoutNumber);
    return record;
}

CFixedRecord CDownLevelBoxRecords::BorderRecordOf(const kvx::CBoxStyle &style)
{
    CFixedRecord record = CFixedRecord::SelfSized(borderRecordTag, 16);
    record.Set16(2, BorderCodeOf(style.m_borderStyle));
    record.Set16(4, CornerCodeOf(style.m_shape));
    record.Set16(8, BorderPatternOf(style.m_borderPattern));
    SetDownLevelColour(record, 10, style.m_borderColor);
    return record;
}

bool CDownLevelBoxRecords::writeSpacing(kvx::XChPosition *box, const kvx::CPosLayout *layout)
{
    CFixedRecord record = CFixedRecord::SelfSized(spacingRecordTag, 20);
    kvx::CPosition *own = boxRecordsBox(box);
    if (layout && (layout->m_members & kvx::CPosLayout::mBoxSize)) {
        record.Set16(6, boxRecordsWord(layout->m_boxSize.cx));
        record.Set16(8, boxRecordsWord(layout->m_boxSize.cy));
    }
    kvx::CSpacingStyle spacing(kvx::CSpacingStyle::AllMembers);
    if (own && own->GetSpacingStyle(spacing, false)) {
        record.Set16(10, boxRecordsWord(spacing.m_top));
        record.Set16(12, boxRecordsWord(spacing.m_bottom));
        record.Set16(14, boxRecordsWord(spacing.m_horizontal));
        record.Set16(16, boxRecordsWord(spacing.m_vertical));
        record.Set16(18, boxRecordsWord(spacing.m_groupDistance));
    }
    return record.Write(m_stream);
}

} // namespace ZTX
