#include "Corvalin/ChartLegacy/LegacyLineRecords.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"

#include <cstdlib>

namespace ZTX {

namespace {

/// The fields each record reads: the line's colour ends at 11, the shadow's second colour at
/// 15, the arrow's third length at 12.
constexpr int legacyLineSize = 11;
constexpr int legacyShadowSize = 15;
constexpr int legacyArrowSize = 12;

} // namespace

void CLegacyLineRecords::ReadLine(const CReader &reader, const CLegacyRecordFields &fields,
                                  kvx::CLineStyle &style, std::int32_t noLinePen)
{
    fields.RequireDeclared(legacyLineSize);
    const std::int32_t pen = PenStyleFromLegacy(fields.U16(2));
    style.m_pattern = pen == legacyPenNone ? noLinePen : pen;
    style.m_color = LegacyColour(fields.Data(), 8);
    style.m_width = LegacyDistance(reader, std::abs(int(fields.S16(4))));
    style.m_members |= kvx::CLineStyle::mPattern | kvx::CLineStyle::mColor |
                       kvx::CLineStyle::mWidth;
}

void CLegacyLineRecords::ReadShadow(const CReader &reader, const CLegacyRecordFields &fields,
                                    kvx::CShadowStyle &shadow)
{
    fields.RequireDeclared(legacyShadowSize);
    shadow.m_style = ShadowKindFromLegacy(fields.U16(2));
    shadow.m_offsetX = LegacyDistance(reader, fields.S16(6));
    shadow.m_offsetY = LegacyDistance(reader, fields.S16(4));
    shadow.m_color = LegacyColour(fields.Data(), 8);
    shadow.m_highlight = LegacyColour(fields.Data(), 12);
    shadow.m_members |= kvx::CShadowStyle::AllMembers & ~kvx::CShadowStyle::mDirection;
    CLegacyAccumulators::NormaliseOffsets(shadow);
}

std::uint16_t CLegacyLineRecords::ArrowEnd(const CLegacyRecordFields &fields)
{
    fields.RequireDeclared(legacyArrowSize);
    return fields.U16(8);
}

bool CLegacyLineRecords::ReadArrow(const CReader &reader, const CLegacyRecordFields &fields,
                                   kvx::CLineStyle &style)
{
    const std::uint16_t end = ArrowEnd(fields);
    if (end > 1)
        return false;
    kvx::CArrowSpec &arrow = end == 0 ? style.m_startArrow : style.m_endArrow;
    arrow.m_kind = ArrowAbsentFromLegacy(fields.U16(2)) != 0 ? kvx::CArrowSpec::akNone
                                                               : kvx::CArrowSpec::akArrow;
    arrow.m_height = LegacyDistance(reader, std::abs(int(fields.S16(4))));
    arrow.m_length = LegacyDistance(reader, std::abs(int(fields.S16(6))));
    arrow.m_offset = LegacyDistance(reader, std::abs(int(fields.S16(10))));
    style.m_members |= end == 0 ? kvx::CLineStyle::mStartArrow : kvx::CLineStyle::mEndArrow;
    return true;
}

} // namespace ZTX
