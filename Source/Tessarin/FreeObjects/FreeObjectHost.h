#pragma once

// IFreeObjectHost: what a free object, a title, a header item or the chart's printable page
// asks of the chart beyond what every element asks (IElementHost::FreeObjectHost hands it out;
// the chart object implements it): the chart's size and bands, its free-object lists, the
// master-page scale of the printable page, and the attributes and publishing data the items are
// drawn by. Lengths are in inches; a `logical` flag answers in the chart's logical units
// instead.

#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ChartPageState.h"

#include <cstdint>

namespace kvx {

class IZTPubAdvancedDataInterface;
struct CTessarinAttr;

/// How a free object is bound to its anchor: horizontally 0 left, 1 centre, 2 right;
/// vertically 0 top, 16 below the titles, 32 middle, 48 bottom.
enum EDrawingBinding : int {
    dbLeft = 0,
    dbCenter = 1,
    dbRight = 2,
    dbTop = 0,
    dbBelowTitles = 16,
    dbMiddle = 32,
    dbBottom = 48,
};

class IFreeObjectHost
{
public:
    // The chart's size and bands
    /// The chart's size and margins and the rectangles derived from them (ChartGeometry.h).
    virtual IChartGeometry &Geometry() = 0;
    virtual const IChartGeometry &Geometry() const = 0;

    // The free objects, the titles and the master page
    /// The free objects, the title, the header and footer items and their heights, and the
    /// margins element (ChartItems.h).
    virtual IChartItems &Items() = 0;
    virtual const IChartItems &Items() const = 0;
    /// The printable page's master-page answers and paint epoch (ChartPageState.h).
    virtual IChartPageState &PageState() = 0;
    virtual const IChartPageState &PageState() const = 0;

    // The attributes and the publication
    /// The drawing attributes the chart was made with (ChartRecords.h).
    virtual const CTessarinAttr &GetAttributes() const = 0;
    virtual void GetSubchartId(std::int64_t *out) = 0;
    /// The publishing data interface the chart is made for; null outside publishing.
    virtual IZTPubAdvancedDataInterface *GetPublishingData() const = 0;

protected:
    IFreeObjectHost() = default;
    ~IFreeObjectHost() = default;
};

} // namespace kvx
