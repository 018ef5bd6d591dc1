#pragma once

// IChartSettings: what the elements read of the project's view settings and its additional
// drills and of the chart style of the chart they lie in, and the rooms the boxes keep for a drill
// arrow and for their symbol row. The chart hands it out (IElementHost::Settings); the chart's own
// folder answers it (CChartViewSettings). Without a project or its settings, or without a chart
// style, each answers the default.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class IChartSettings
{
public:
    // The project's view settings
    virtual bool IsShowSymbols() const = 0;
    virtual bool IsShowHiddenBoxes() const = 0;
    virtual bool IsShowHiddenLines() const = 0;
    virtual bool IsShowPageLines() const = 0;
    virtual bool IsShowComments() const = 0;

    // The project's additional drills: the ids of positions that drill on
    virtual bool HasDrillMaps() const = 0;
    virtual bool IsAdditionalDrill(long positionId) const = 0;

    // The chart style of the sub-chart's chart
    virtual int GetChartArrowStyle() const = 0;
    virtual int GetDrillLabelStyle() const = 0;
    virtual int GetDottedReportStyle() const = 0;
    /// Read once per open layout run (the boxes ask while they are measured).
    virtual bool IsCollapseBranches() const = 0;
    virtual bool IsMergeFields() const = 0;

    /// The room of a drill arrow in inches, by arrow style; none with the exclude attribute.
    virtual CDSize GetDrillSize() const = 0;
    /// The height of a box's symbol row at the screen's resolution, measured on first use.
    virtual double GetControlStripHeight() const = 0;

protected:
    IChartSettings() = default;
    ~IChartSettings() = default;
};

} // namespace kvx
