#pragma once

// IPublishLayoutHost: what the optimisation of a chart's layout for publishing asks of the
// chart object it lays out (CPublishLayoutOptimize): its layout run and its layout steps,
// the publish rectangle and the size it is measured against, and a walk over its boxes. The
// chart object implements it.

#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartLayoutSteps.h"

namespace kvx {

class CLayoutInfo;
class CZTGroupBox;
using ForEachBoxFn = void (*)(CZTGroupBox *node, void *data);

class IPublishLayoutHost
{
public:
    /// Lays the chart out whole.
    virtual void Layout(CLayoutInfo &info) = 0;
    /// Its layout steps, which choose the branch styles (ChartLayoutSteps.h).
    virtual IChartLayoutSteps &LayoutSteps() = 0;
    /// The rectangle of the paper the chart is published into (inches).
    virtual CDRect GetPublishRect() = 0;
    /// The chart's size and margins and the rectangles derived from them (ChartGeometry.h).
    virtual const IChartGeometry &Geometry() const = 0;
    virtual void ForEachBox(ForEachBoxFn callback, int flags, void *data) = 0;

protected:
    IPublishLayoutHost() = default;
    ~IPublishLayoutHost() = default;
};

} // namespace kvx
