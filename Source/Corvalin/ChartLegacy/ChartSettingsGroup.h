#pragma once

// The settings group of an older chart file (group 0x4003): the file's distance unit, the
// page setup and print scaling, the number and money formats, the subtitle widths, the chart
// background, the default looks of boxes, lines, shadows, spacing and arrows, the default text
// and its shadow, the person-name format, one project flag, and the report definitions handed
// to the host once complete.
//
// The first pass reads the default text style alone (the other groups start their texts from
// it); the second pass everything else; the page setup is applied to the sub-chart at the
// group's end.

#include "Corvalin/ChartFile/GroupHandler.h"
#include "Corvalin/ChartLegacy/LegacyAccumulators.h"
#include "Corvalin/ChartLegacy/LegacyPageSetup.h"
#include "Corvalin/ChartLegacy/LegacyReportsBlob.h"

#include <cstdint>

namespace ZTX {

class CChartSettingsGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x4003;

    CChartSettingsGroup();

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override
    {
        OnChartSettingsGroup(reader, tag, length, data);
    }
    void OnChartSettingsGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                              const char *data);

    /// The default text style the first pass read (the fields of the older layouts' boxes
    /// start from it); every member set.
    const kvx::CTextStyle &DefaultText() const { return m_defaultText; }
    /// The root box's number (record 0x24), -1 when the file names none.
    std::int32_t RootBox() const { return m_rootBox; }
    const CLegacyPageSetup &PageSetup() const { return m_page; }

    /// The settings group of `reader`'s read, null when none is registered.
    static CChartSettingsGroup *Of(const CReader &reader);

private:
    void onFirstPass(CReader &reader, std::uint16_t tag, std::uint16_t length, const char *data);
    void onUnits(CReader &reader, std::uint16_t length, const char *data);
    void onChartRecord(CReader &reader, std::uint16_t length, const char *data);
    void onAttribute(CReader &reader, std::uint16_t length, const char *data);
    void onReportsChunk(CReader &reader, std::uint16_t length, const char *data);
    void onDefaultTextEnd(CReader &reader);
    void onGroupEnd(CReader &reader);
    // ChartSettingsStyles.cpp: the default looks.
    /// True when `tag` is one of the default-look records (read here).
    bool onStyleRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                       const char *data);

    kvx::XPropAuto<kvx::CTextStyleProp> m_defaultText;
    CLegacyAccumulators m_collected;
    CLegacyPageSetup m_page;
    CLegacyReportsBlob m_reports;
    std::int32_t m_rootBox = -1;
};

} // namespace ZTX
