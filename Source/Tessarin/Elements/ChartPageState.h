#pragma once

// IChartPageState: what the elements and the free objects ask of the chart's printable page:
// its master-page objects, whether they keep a uniform scale of their own and which, whether
// the chart is being laid out for the master page, and the epoch of the open paint. The
// chart's printable page and its painting answer it (CChartPrintElem, CChartPainting); the
// chart hands it out (IElementHost::PageState).

#include <cstdint>

namespace kvx {

class CZTFreeObj;
template <class T> class CZTElementListT;
using CZTFreeObjList = CZTElementListT<CZTFreeObj>;

class IChartPageState
{
public:
    virtual CZTFreeObjList &GetFreeMPObjList() = 0;
    /// While the chart is fitted to pages, the master-page elements may keep a scale of their
    /// own; a scale not above 1e-6 counts as 1.
    virtual bool IsUniformMPO() const = 0;
    virtual double GetUniformMPOScale() const = 0;
    /// Whether the chart is being laid out for the master page.
    virtual bool GetLayoutMPMode() const = 0;
    /// What the nodes' kept texts are valid for while the chart paints; 0 outside a paint.
    virtual std::uint32_t PaintEpoch() const = 0;

protected:
    IChartPageState() = default;
    ~IChartPageState() = default;
};

} // namespace kvx
