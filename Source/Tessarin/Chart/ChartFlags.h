#pragma once

// CChartFlags: the chart's answers to what its build and layout found of its boxes and to the
// modes it is drawn in (IChartFlags), and the wait cursor its long steps show. The chart owns
// it and hands it out; its layout run writes what it found.

#include "Tessarin/Elements/ChartFlags.h"
#include "Tessarin/Elements/ChartSettings.h"

#include <cstdint>

namespace kvx {

class CChartFlags final : public IChartFlags
{
    // The build and the layout run and its steps set what they found.
    friend class CTessarin;
    friend class CChartFreeFormLayout;
    friend class CChartLayoutRun;

public:
    explicit CChartFlags(const IChartSettings &settings)
        : m_settings(settings)
    {}
    CChartFlags(const CChartFlags &) = delete;
    CChartFlags &operator=(const CChartFlags &) = delete;

    bool HasFreeFormBoxes() const override { return m_hasFreeFormBoxes; }
    bool HasMRBBoxes() const override { return m_hasMRBBoxes; }
    bool HasPictureFields() const override { return m_hasPictureFields; }
    void SetHasPictureFields() override { m_hasPictureFields = true; }
    bool IsUniformBoxSize() const override { return m_uniformBoxSize; }
    bool IsUniformBoxMaxWidth() const override { return m_uniformBoxMaxWidthSet; }
    double GetUniformBoxMaxWidth() const override { return m_uniformBoxMaxWidth; }
    double GetDotReportHeaderHeight() const override { return m_dotReportHeaderHeight; }
    void SetDotReportHeaderHeight(double height) override { m_dotReportHeaderHeight = height; }
    bool IsExtTextMode() const override { return m_extTextMode; }
    void SetExtTextMode(bool on) { m_extTextMode = on; }
    bool IsRecalcPageFlags() const override { return m_recalcPageFlags; }
    void SetRecalcPageFlags(bool on) { m_recalcPageFlags = on; }
    bool IsCondFormInUse() const override { return true; }
    bool GetShowHiddenLinesFlag() const override { return m_showHiddenLines; }
    void SetShowHiddenLinesFlag() override { m_showHiddenLines = m_settings.IsShowHiddenLines(); }
    bool IsWaitCursorEnabled() const { return m_waitCursorEnabled; }
    void EnableWaitCursor(bool on) { m_waitCursorEnabled = on; }
    /// The nodes whose kept styles the walk that found the answers above read for their
    /// epoch's run (0: that walk went down the child lists, outside a run).
    std::uint32_t StylesReadWithBoxKinds() const { return m_stylesReadWithBoxKinds; }
    /// Of those, the nodes whose position answered them in one question (CPositionRunReader).
    std::uint32_t StylesReadTogether() const { return m_stylesReadTogether; }
    /// Of those, the nodes whose styles held over a step that only sized boxes were not read
    /// again (the box size alone read of their positions).
    std::uint32_t StylesKeptOverSizes() const { return m_stylesKeptOverSizes; }
    /// The boxes the last layout run measured in that walk, as it met them (0: measured in a
    /// walk of their own).
    std::uint32_t BoxesMeasuredInFirstWalk() const { return m_boxesMeasuredInFirstWalk; }

private:
    const IChartSettings &m_settings;
    bool m_hasFreeFormBoxes = false;
    bool m_hasMRBBoxes = false;
    /// The styles epoch both answers above were found in (0: none): they come of the nodes'
    /// kept flags, so a run of the same epoch keeps them.
    std::uint32_t m_boxKindsEpoch = 0;
    std::uint32_t m_stylesReadWithBoxKinds = 0;
    std::uint32_t m_stylesReadTogether = 0;
    std::uint32_t m_stylesKeptOverSizes = 0;
    std::uint32_t m_boxesMeasuredInFirstWalk = 0;
    bool m_hasPictureFields = false;
    bool m_uniformBoxSize = false;
    bool m_uniformBoxMaxWidthSet = false;
    double m_uniformBoxMaxWidth = 0.625;
    double m_dotReportHeaderHeight = 0.0;
    bool m_extTextMode = false;
    bool m_recalcPageFlags = false;
    bool m_showHiddenLines = false;
    bool m_waitCursorEnabled = true;
};

} // namespace kvx
