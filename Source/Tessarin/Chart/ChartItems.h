#pragma once

// CChartItems: the items a chart owns beside its tree of nodes (IChartItems): the title, the
// header and footer items and the margins element, all bound to the chart from the start, the
// free objects and the aux lines (owning lists), and the routing grid of the aux-line pass. The
// chart owns it and hands it out; the chart's build fills the lists and its title layout places
// the items.

#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/FreeObjects/ZTTitle.h"

#include <array>
#include <memory>

namespace kvx {

class IElementHost;

class CChartItems final : public IChartItems
{
    // The build fills the lists; the layout run and its title steps place the items.
    friend class CTessarin;
    friend class CChartLayoutRun;
    friend class CChartTitleLayout;

public:
    /// Binds the title, the header and footer items (each of its own type) and the margins
    /// element to `chart`.
    explicit CChartItems(IElementHost &chart);
    ~CChartItems();
    CChartItems(const CChartItems &) = delete;
    CChartItems &operator=(const CChartItems &) = delete;

    CZTFreeObjList &GetFreeObjList() override { return m_freeObjects; }
    CZTAuxLineList &GetAuxLineList() override { return m_auxLines; }
    Utils::Path::CPathConstructInfo &GetPathConstructInfo() override;
    CZTTitle *GetTitle(int type) override;
    CZTHeader *GetHeader(int index) override;
    CZTMargins &GetMargins() override { return m_margins; }
    double GetHeaderHeight(bool masterPageHeights) const override;
    double GetTitleHeight(bool masterPage) const override;

private:
    CZTFreeObjList m_freeObjects{true};
    CZTAuxLineList m_auxLines{true};
    CZTTitle m_title;
    std::array<CZTHeader, 6> m_headers;
    CZTMargins m_margins;
    std::unique_ptr<Utils::Path::CPathConstructInfo> m_pathGrid;
};

} // namespace kvx
