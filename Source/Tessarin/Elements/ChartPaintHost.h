#pragma once

// IChartPaintHost: what the painting and the hit tests of a chart ask of the chart object
// beyond what every element asks (IElementHost): whether there is anything to paint, the
// attributes and the highlight it paints with, the header items, the project's settings, and
// the hit tests' index and line overlaps it clips and culls by. The chart object implements it.

#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Elements/ChartFlags.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"

namespace kvx {

class CChartLineOverlaps;
class CChartSpatialIndex;
class CChartViewLink;
class CViewInfo;
class XProject;
struct CTessarinAttr;

class IChartPaintHost
{
public:
    /// Whether the chart has a sub-chart and a tree to paint.
    virtual bool IsValid() = 0;
    /// How often the chart was built (Init); the hit tests' index notes it.
    virtual int GetChartInstance() const = 0;
    virtual const CTessarinAttr &GetAttributes() const = 0;
    /// The highlight rectangle the view set (ChartViewLink.h).
    virtual const CChartViewLink &ViewLink() const = 0;
    /// The header and footer items among the chart's own items (ChartItems.h).
    virtual IChartItems &Items() = 0;
    virtual XProject *GetXProject() = 0;
    /// The paint caches the project's show-hidden-lines setting in the chart's flags.
    virtual IChartFlags &Flags() = 0;
    /// The chart's size and margins and the rectangles derived from them (ChartGeometry.h).
    virtual IChartGeometry &Geometry() = 0;
    virtual const IChartGeometry &Geometry() const = 0;
    /// The hit tests' index of the chart's elements when it serves `viewInfo`; null otherwise.
    virtual CChartSpatialIndex *HitTestIndex(const CViewInfo *viewInfo) = 0;
    virtual CChartLineOverlaps &LineOverlaps() = 0;

protected:
    IChartPaintHost() = default;
    ~IChartPaintHost() = default;
};

} // namespace kvx
