// The default looks of the settings group of an older chart file (ChartSettingsGroup.h): boxes,
// box fills, lines, arrows, spacing, shadows and the project flag, as chart defaults or on the
// sub-chart.

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <cmath>

namespace ZTX {

namespace {

enum : std::uint16_t {
    ssDefaultBox = 0x53,
    ssDefaultSpacing = 0x54,
    ssDefaultLine = 0x56,
    ssDefaultBoxFill = 0x84,
    ssDefaultBoxShadow = 0x92,
    ssDefaultLineShadow = 0x93,
    ssDefaultArrow = 0x94,
    ssChartBox = 0x95,
    ssChartBoxShadow = 0x96,
    ssProjectFlag = 0x98,
    ssDefaultBoxPicture = 0xA1,
    ssChartBoxPicture = 0xA2,
};

constexpr std::int32_t styleBoxMembers = 0x3D;
constexpr std::int32_t styleLineKindNone = 1;
constexpr std::int32_t styleLineKindDrawn = 2;
constexpr std::uint16_t styleNoFillCode = 69;

void styleBox(const char *data, kvx::CBoxStyle &box)
{
    box.m_members = styleBoxMembers;
    box.m_shape = BoxShapeFromLegacy(LegacyU16(data, 4));
    box.m_borderStyle = BorderKindFromLegacy(LegacyU16(data, 2));
    box.m_borderPattern = PenStyleFromLegacy(LegacyU16(data, 8));
    box.m_borderColor = LegacyColour(data, 10);
    if (box.m_borderPattern == legacyPenNone) {
        box.m_borderStyle = 0;
        box.m_borderPattern = legacyPenSolid;
    }
}

void styleShadow(const CReader &reader, const char *data, kvx::CShadowStyle &shadow)
{
    shadow.m_members = kvx::CShadowStyle::AllMembers;
    shadow.m_style = ShadowKindFromLegacy(LegacyU16(data, 2));
    shadow.m_offsetX = LegacyDistance(reader, LegacyS16(data, 6));
    shadow.m_offsetY = LegacyDistance(reader, LegacyS16(data, 4));
    shadow.m_color = LegacyColour(data, 8);
    shadow.m_highlight = LegacyColour(data, 12);
    CLegacyAccumulators::NormaliseOffsets(shadow);
}

} // namespace

bool CChartSettingsGroup::onStyleRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                        const char *data)
{
    switch (tag) {
    case ssDefaultBox:
    case ssChartBox: {
        LegacyNeedSized(length, data, 13);
        kvx::XPropAuto<kvx::CBoxStyleProp> box;
        styleBox(data, box);
        if (tag == ssDefaultBox) {
            LegacyChartDefault(reader, &box, false);
        } else {
            kvx::CSubChart *subChart = reader.SubChart();
            CLegacyModeScope mode(reader);
            LegacyApply(reader, subChart, &box);
        }
        return true;
    }
    case ssDefaultSpacing: {
        LegacyNeedSized(length, data, 18);
        kvx::XPropAuto<kvx::CSpacingStyleProp> spacing(0xF);
        spacing.m_top = LegacyDistance(reader, LegacyU16(data, 10));
        spacing.m_bottom = LegacyDistance(reader, LegacyU16(data, 12));
        spacing.m_horizontal = LegacyDistance(reader, LegacyU16(data, 14));
        spacing.m_vertical = LegacyDistance(reader, LegacyU16(data, 16));
        LegacyChartDefault(reader, &spacing, true);
        kvx::XPropAuto<kvx::CPosLayoutProp> layout(kvx::CPosLayout::mBoxSize);
        layout.m_boxSize.cx = LegacyDistance(reader, LegacyU16(data, 6));
        layout.m_boxSize.cy = LegacyDistance(reader, LegacyU16(data, 8));
        LegacyChartDefault(reader, &layout, false);
        return true;
    }
    case ssDefaultLine: {
        LegacyNeedSized(length, data, 11);
        kvx::XPropAuto<kvx::CLineStyleProp> line(kvx::CLineStyle::mPattern |
                                                 kvx::CLineStyle::mColor |
                                                 kvx::CLineStyle::mWidth);
        line.m_pattern = PenStyleFromLegacy(LegacyU16(data, 2));
        line.m_color = LegacyColour(data, 8);
        line.m_width = LegacyDistance(reader, LegacyU16(data, 4));
        line.m_members |= kvx::CLineStyle::mConnectorCode;
        line.m_connectorCode = styleLineKindDrawn;
        if (line.m_pattern == legacyPenNone) {
            line.m_connectorCode = styleLineKindNone;
            line.m_pattern = legacyPenSolid;
        }
        LegacyChartDefault(reader, &line, true);
        return true;
    }
    case ssDefaultBoxFill: {
        LegacyNeedSized(length, data, 10);
        kvx::XPropAuto<kvx::CBoxStyleProp> box(kvx::CBoxStyle::mBackground);
        if (LegacyU16(data, 8) < styleNoFillCode) {
            box.m_background.SetType(kvx::bkSimple);
            box.m_background.m_color = LegacyColour(data, 4);
        } else {
            box.m_background.SetType(kvx::bkTransparent);
            box.m_background.m_color = kvx::noColor;
        }
        box.m_background.m_flags = 0;
        LegacyChartDefault(reader, &box, false);
        return true;
    }
    case ssDefaultBoxShadow:
    case ssChartBoxShadow: {
        LegacyNeedSized(length, data, 15);
        kvx::XPropAuto<kvx::CBoxShadowProp> shadow;
        styleShadow(reader, data, shadow);
        if (tag == ssDefaultBoxShadow) {
            LegacyChartDefault(reader, &shadow, false);
        } else {
            kvx::CSubChart *subChart = reader.SubChart();
            CLegacyModeScope mode(reader);
            LegacyApply(reader, subChart, &shadow);
        }
        return true;
    }
    case ssDefaultLineShadow: {
        LegacyNeedSized(length, data, 15);
        kvx::XPropAuto<kvx::CLineShadowProp> shadow;
        styleShadow(reader, data, shadow);
        LegacyChartDefault(reader, &shadow, true);
        return true;
    }
    case ssDefaultArrow: {
        LegacyNeedSized(length, data, 12);
        kvx::XPropAuto<kvx::CLineStyleProp> line(0);
        const std::uint16_t which = LegacyU16(data, 8);
        kvx::CArrowSpec *arrow = which == 0   ? &line.m_startArrow
                                 : which == 1 ? &line.m_endArrow
                                              : nullptr;
        if (arrow) {
            line.m_members = which == 0 ? kvx::CLineStyle::mStartArrow : kvx::CLineStyle::mEndArrow;
            arrow->m_kind = ArrowAbsentFromLegacy(LegacyU16(data, 2)) ? kvx::CArrowSpec::akNone
                                                                      : kvx::CArrowSpec::akArrow;
            arrow->m_height = LegacyDistance(reader, LegacyU16(data, 4));
            arrow->m_length = LegacyDistance(reader, LegacyU16(data, 6));
            arrow->m_offset = LegacyDistance(reader, LegacyU16(data, 10));
        }
        LegacyChartDefault(reader, &line, true);
        return true;
    }
    case ssProjectFlag: {
        LegacyNeedSized(length, data, 4);
        kvx::XPropAuto<kvx::CProjectStyleProp> flag(kvx::CProjectStyle::mAutoRecalc);
        flag.m_autoRecalc = LegacyS16(data, 2) != 0 ? 1 : 0;
        LegacyApply(reader, reader.Project(), &flag);
        return true;
    }
    case ssDefaultBoxPicture:
    case ssChartBoxPicture:
        // The background table of the file resolves picture ids; without an entry for the
        // id the record changes nothing.
        LegacyNeed(length, 4);
        return true;
    default:
        return false;
    }
}

} // namespace ZTX
