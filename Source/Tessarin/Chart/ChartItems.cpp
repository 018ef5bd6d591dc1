#include "Tessarin/Chart/ChartItems.h"

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Routing/PathConstructInfo.h"

#include <algorithm>

namespace kvx {

CChartItems::CChartItems(IElementHost &chart)
{
    m_title.SetTessarin(&chart);
    for (std::size_t i = 0; i < m_headers.size(); ++i) {
        m_headers[i].SetTessarin(&chart);
        m_headers[i].SetSubTitleType(static_cast<int>(i) + sttLeftHeader);
    }
    m_margins.SetTessarin(&chart);
}

CChartItems::~CChartItems() = default;

Utils::Path::CPathConstructInfo &CChartItems::GetPathConstructInfo()
{
    if (!m_pathGrid)
        m_pathGrid = std::make_unique<Utils::Path::CPathConstructInfo>();
    return *m_pathGrid;
}

CZTTitle *CChartItems::GetTitle(int type)
{
    if (type == sttTitle)
        return &m_title;
    if (type >= sttLeftHeader && type <= sttRightFooter)
        return &m_headers[static_cast<std::size_t>(type - 1)];
    return nullptr;
}

CZTHeader *CChartItems::GetHeader(int index)
{
    if (index < 0 || index >= static_cast<int>(m_headers.size()))
        return nullptr;
    return &m_headers[static_cast<std::size_t>(index)];
}

double CChartItems::GetHeaderHeight(bool masterPageHeights) const
{
    double height = 0.0;
    for (int item = 0; item < 3; ++item) {
        const CZTHeader &header = m_headers[static_cast<std::size_t>(item)];
        height = std::max(height, masterPageHeights ? header.GetMPHeight() : header.GetHeight());
    }
    return height;
}

double CChartItems::GetTitleHeight(bool masterPage) const
{
    return masterPage ? m_title.GetMPHeight() : m_title.GetHeight();
}

} // namespace kvx
