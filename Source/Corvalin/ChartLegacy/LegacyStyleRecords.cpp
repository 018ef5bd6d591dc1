#include "Corvalin/ChartLegacy/LegacyStyleRecords.h"

#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"

#include <cstdlib>

namespace ZTX {

namespace {

constexpr std::int32_t styleRecordBoxMembers = 0x3D;
/// Fill codes from this one on mean no colour of the file's palette.
constexpr std::uint16_t styleRecordNoFill = 69;

} // namespace

void LegacyBoxRecord(const char *data, kvx::CBoxStyle &box)
{
    box.m_members = styleRecordBoxMembers;
    box.m_shape = BoxShapeFromLegacy(LegacyU16(data, 4));
    box.m_borderStyle = BorderKindFromLegacy(LegacyU16(data, 2));
    box.m_borderPattern = PenStyleFromLegacy(LegacyU16(data, 8));
    box.m_borderColor = LegacyColour(data, 10);
    if (box.m_borderPattern == legacyPenNone) {
        box.m_borderStyle = 0;
        box.m_borderPattern = legacyPenSolid;
    }
}

void LegacyFillRecord(const char *data, kvx::CBoxStyle &box)
{
    box.m_members |= kvx::CBoxStyle::mBackground;
    if (LegacyU16(data, 8) < styleRecordNoFill) {
        box.m_background.SetType(kvx::bkSimple);
        box.m_background.m_color = LegacyColour(data, 4);
    } else {
        box.m_background.SetType(kvx::bkTransparent);
        box.m_background.m_color = kvx::noColor;
    }
    box.m_background.m_flags = 0;
}

void LegacyShadowRecord(const CReader &reader, const char *data, kvx::CShadowStyle &shadow)
{
    shadow.m_members = kvx::CShadowStyle::AllMembers;
    shadow.m_style = ShadowKindFromLegacy(LegacyU16(data, 2));
    shadow.m_offsetX = LegacyDistance(reader, LegacyS16(data, 6));
    shadow.m_offsetY = LegacyDistance(reader, LegacyS16(data, 4));
    shadow.m_color = LegacyColour(data, 8);
    shadow.m_highlight = LegacyColour(data, 12);
    CLegacyAccumulators::NormaliseOffsets(shadow);
}

void LegacyLineRecord(const CReader &reader, const char *data, kvx::CLineStyle &line)
{
    line.m_members |= kvx::CLineStyle::mPattern | kvx::CLineStyle::mColor | kvx::CLineStyle::mWidth;
    line.m_pattern = PenStyleFromLegacy(LegacyU16(data, 2));
    if (line.m_pattern == legacyPenNone)
        line.m_pattern = legacyPenSolid;
    line.m_color = LegacyColour(data, 8);
    line.m_width = LegacyDistance(reader, std::abs(int(LegacyU16(data, 4))));
}

void LegacyArrowRecord(const CReader &reader, const char *data, kvx::CLineStyle &line)
{
    const std::uint16_t which = LegacyU16(data, 8);
    kvx::CArrowSpec *arrow = which == 0   ? &line.m_startArrow
                             : which == 1 ? &line.m_endArrow
                                          : nullptr;
    if (!arrow)
        return;
    line.m_members |= which == 0 ? kvx::CLineStyle::mStartArrow : kvx::CLineStyle::mEndArrow;
    arrow->m_kind = ArrowAbsentFromLegacy(LegacyU16(data, 2)) ? kvx::CArrowSpec::akNone
                                                              : kvx::CArrowSpec::akArrow;
    arrow->m_height = LegacyDistance(reader, LegacyU16(data, 4));
    arrow->m_length = LegacyDistance(reader, LegacyU16(data, 6));
    arrow->m_offset = LegacyDistance(reader, LegacyU16(data, 10));
}

} // namespace ZTX
