// The default looks of the settings group of an older chart file (ChartSettingsGroup.h): boxes,
// box fills, lines, arrows, spacing, shadows and the project flag, as chart defaults or on the
// sub-chart.

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/LegacyPictures.h"
#include "Corvalin/ChartLegacy/LegacyStyleRecords.h"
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

constexpr std::int32_t styleLineKindNone = 1;
constexpr std::int32_t styleLineKindDrawn = 2;

} // namespace

bool CChartSettingsGroup::onStyleRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                        const char *data)
{
    switch (tag) {
    case ssDefaultBox:
    case ssChartBox: {
        LegacyNeedSized(length, data, legacyBoxRecordSize);
        kvx::XPropAuto<kvx::CBoxStyleProp> box;
        LegacyBoxRecord(data, box);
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
        LegacyNeedSized(length, data, legacyFillRecordSize);
        kvx::XPropAuto<kvx::CBoxStyleProp> box(0);
        LegacyFillRecord(data, box);
        LegacyChartDefault(reader, &box, false);
        return true;
    }
    case ssDefaultBoxShadow:
    case ssChartBoxShadow: {
        LegacyNeedSized(length, data, legacyShadowRecordSize);
        kvx::XPropAuto<kvx::CBoxShadowProp> shadow;
        LegacyShadowRecord(reader, data, shadow);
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
        LegacyNeedSized(length, data, legacyShadowRecordSize);
        kvx::XPropAuto<kvx::CLineShadowProp> shadow;
        LegacyShadowRecord(reader, data, shadow);
        LegacyChartDefault(reader, &shadow, true);
        return true;
    }
    case ssDefaultArrow: {
        LegacyNeedSized(length, data, legacyArrowRecordSize);
        kvx::XPropAuto<kvx::CLineStyleProp> line(0);
        LegacyArrowRecord(reader, data, line);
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
    case ssChartBoxPicture: {
        // The background table of the file resolves picture ids; without an entry for the
        // id the record changes nothing.
        LegacyNeed(length, 4);
        kvx::XPropAuto<kvx::CBoxStyleProp> box(0);
        if (!LegacyBackgroundFill(reader, LegacyU32(data, 0), box))
            return true;
        if (tag == ssDefaultBoxPicture) {
            LegacyChartDefault(reader, &box, false);
        } else {
            kvx::CSubChart *subChart = reader.SubChart();
            CLegacyModeScope mode(reader);
            LegacyApply(reader, subChart, &box);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace ZTX
