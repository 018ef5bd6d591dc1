#pragma once

// IChartItems: the items a chart owns beside its tree of nodes: the title, the six header and
// footer items, the margins element, the free objects and the aux lines with the routing grid
// their pass routes them on. The chart hands it out (IElementHost::Items); the chart's own
// folder answers it (CChartItems). Lengths are in inches.

namespace kvx::Utils::Path {
class CPathConstructInfo;
} // namespace kvx::Utils::Path

namespace kvx {

class CZTAuxLine;
class CZTFreeObj;
class CZTHeader;
class CZTMargins;
class CZTTitle;
template <class T> class CZTElementListT;
using CZTAuxLineList = CZTElementListT<CZTAuxLine>;
using CZTFreeObjList = CZTElementListT<CZTFreeObj>;

class IChartItems
{
public:
    /// The chart's free objects (the master page's are the printable page's, ChartPageState.h).
    virtual CZTFreeObjList &GetFreeObjList() = 0;
    virtual CZTAuxLineList &GetAuxLineList() = 0;
    /// The routing grid of the aux-line pass, made on first use.
    virtual Utils::Path::CPathConstructInfo &GetPathConstructInfo() = 0;
    /// Type 0 the title, 1 to 6 the header and footer items; null for another type.
    virtual CZTTitle *GetTitle(int type) = 0;
    /// Item 0 to 5; null for another index.
    virtual CZTHeader *GetHeader(int index) = 0;
    /// The margins element.
    virtual CZTMargins &GetMargins() = 0;
    /// The height of the header band: its tallest item's (on the master page when asked).
    virtual double GetHeaderHeight(bool masterPageHeights) const = 0;
    /// The title's height on the master page when asked for it, else on the chart.
    virtual double GetTitleHeight(bool masterPage) const = 0;

protected:
    IChartItems() = default;
    ~IChartItems() = default;
};

} // namespace kvx
