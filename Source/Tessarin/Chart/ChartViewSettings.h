#pragma once

// CChartViewSettings: the chart's answers to what its elements read of the project's view
// settings and of its chart's style (IChartSettings). The chart owns it and hands it out; it
// keeps nothing but the chart and the answers it read once: the dotted-report type for the
// styles epoch it was read in, the symbol row's height, and the project's additional drills,
// which every build of the chart reads anew.

#include "Tessarin/Elements/ChartSettings.h"

#include <cstdint>
#include <unordered_set>

namespace kvx {

class CTessarin;

class CChartViewSettings final : public IChartSettings
{
public:
    explicit CChartViewSettings(const CTessarin &chart)
        : m_chart(chart)
    {}
    CChartViewSettings(const CChartViewSettings &) = delete;
    CChartViewSettings &operator=(const CChartViewSettings &) = delete;

    bool IsShowSymbols() const override;
    bool IsShowHiddenBoxes() const override;
    bool IsShowHiddenLines() const override;
    bool IsShowPageLines() const override;
    bool IsShowComments() const override;
    bool HasDrillMaps() const override { return !m_additionalDrills.empty(); }
    bool IsAdditionalDrill(long positionId) const override;
    /// Reads the project's additional-drill list in place of the ids read before.
    void ReadAdditionalDrills();
    int GetChartArrowStyle() const override;
    int GetDrillLabelStyle() const override;
    int GetDottedReportStyle() const override;
    bool IsCollapseBranches() const override;
    bool IsMergeFields() const override;
    CDSize GetDrillSize() const override;
    double GetControlStripHeight() const override;

private:
    const CTessarin &m_chart;
    /// The chart style's dotted-report type, asked by every box a run lays out, with the
    /// styles epoch it was read in (0: not kept).
    mutable int m_dottedReportStyle = 0;
    mutable std::uint32_t m_dottedReportEpoch = 0;
    mutable double m_controlStripHeight = 0.0;
    std::unordered_set<long> m_additionalDrills;
};

} // namespace kvx
