#include "Tessarin/Routing/PathConstructInfo.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTConnector.h"

#include <cmath>
#include <vector>

namespace kvx::Utils::Path {

namespace {
/// The position an end reference of an aux line names in `subChart`.
XChPosition *gridEndPosition(XObj *reference, XChSubChart *subChart)
{
    if (auto *aux = dynamic_cast<XChAuxBox *>(reference))
        return subChart ? aux->GetBoxInSubChart(subChart) : nullptr;
    return dynamic_cast<XChPosition *>(reference);
}

/// The index entries of `verges`, in map order.
std::vector<CVergeIndex::SEntry> gridIndexEntries(const CPathConstructInfo::VergeMap &verges)
{
    std::vector<CVergeIndex::SEntry> entries;
    entries.reserve(verges.size());
    for (const auto &[key, verge] : verges)
        entries.push_back({key, verge.low, verge.high, verge.price});
    return entries;
}

/// The four sides of `rect` in the order left, bottom, right, top.
template <class Add> void gridEachSide(const CDRect &rect, Add add)
{
    add(CDPoint(rect.left, rect.top), CDPoint(rect.left, rect.bottom));
    add(CDPoint(rect.left, rect.bottom), CDPoint(rect.right, rect.bottom));
    add(CDPoint(rect.right, rect.bottom), CDPoint(rect.right, rect.top));
    add(CDPoint(rect.right, rect.top), CDPoint(rect.left, rect.top));
}
} // namespace

bool IsLineVertical(const CDPoint &a, const CDPoint &b)
{
    return std::fabs(a.y - b.y) > std::fabs(a.x - b.x);
}

void CPathConstructInfo::ClearGrid()
{
    m_vertical.clear();
    m_horizontal.clear();
    m_edges.clear();
    m_init = false;
    m_negativePrices = false;
    m_indexStale = true;
}

void CPathConstructInfo::DoRebuild(IElementHost *chart, const std::vector<XObj *> &auxLineModels,
                                   bool force)
{
    if (!chart || (m_init && !force))
        return;
    ClearGrid();
    CollectAuxEdgeData(auxLineModels, chart->GetXSubChart());
    CZTBoxList boxes;
    chart->GetBoxList(&boxes, 0);
    RecordChartVerges(*chart, boxes);
}

void CPathConstructInfo::RecordChartVerges(IElementHost &chart, CZTBoxList &boxes)
{
    const auto count = boxes.GetCount();
    if (count > 0 && count < fullGridBoxLimit) {
        // A null entry is no box: it adds nothing and the boxes after it still count.
        for (auto at = boxes.GetHeadPosition(); at;) {
            if (CZTBox *box = boxes.GetNext(at))
                RecordBoxVerges(box);
        }
        return;
    }
    const CDRect all = chart.GetBoxSizes(true, true, nullptr);
    gridEachSide(all, [this](CDPoint a, CDPoint b) { AddVergeData(a, b, chartSidePrice); });
}

bool CPathConstructInfo::RecordBoxVerges(CZTGroupBox *node)
{
    if (!node)
        return false;
    CZTBox *box = node->AsBox();
    if (!box)
        return true;
    const CDRect rect = box->GetRect(false);
    if (!rect.IsEmpty())
        gridEachSide(rect, [this](CDPoint a, CDPoint b) { AddVergeData(a, b, boxSidePrice); });
    const CZTConnector &connector = node->GetConnector();
    for (int index = 0; index < connector.SegmentCount(); ++index) {
        if (const CZTConnectorSegment *segment = connector.SegmentAt(index))
            AddVergeData(segment->GetStart(), segment->GetEnd(), connectorPrice);
    }
    return true;
}

void CPathConstructInfo::AddVergeData(CDPoint a, CDPoint b, int price)
{
    if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y))
        return;
    const bool vertical = IsLineVertical(a, b);
    VergeMap &verges = vertical ? m_vertical : m_horizontal;
    const double key = vertical ? a.x : a.y;
    SVerge verge;
    verge.low = vertical ? std::min(a.y, b.y) : std::min(a.x, b.x);
    verge.high = vertical ? std::max(a.y, b.y) : std::max(a.x, b.x);
    verge.price = price;
    m_init = true;
    m_negativePrices = m_negativePrices || price < 0;
    m_indexStale = true;
    // Within a key the low ends descend; equal low ends keep the order they came in.
    auto [at, end] = verges.equal_range(key);
    while (at != end && !(at->second.low < verge.low))
        ++at;
    verges.insert(at, {key, verge});
}

void CPathConstructInfo::CollectAuxEdgeData(const std::vector<XObj *> &auxLineModels,
                                            XChSubChart *subChart)
{
    for (XObj *model : auxLineModels) {
        CDataUnknown *object = model ? model->AsDataUnknown() : nullptr;
        if (!object)
            continue;
        XPropAuto<CAuxLineStyleProp> style(
            CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
            CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
        if (!object->GetProp(&style, true))
            continue;
        // An end that names no position of the sub-chart has no edge to book.
        if (XChPosition *first = gridEndPosition(style.m_firstPosition.Get(), subChart))
            SetAuxlineBoxEdge(first, static_cast<char>(style.m_firstEnd), model);
        if (XChPosition *second = gridEndPosition(style.m_secondPosition.Get(), subChart))
            SetAuxlineBoxEdge(second, static_cast<char>(style.m_secondEnd), model);
    }
}

void CPathConstructInfo::refreshIndex() const
{
    if (!m_indexStale)
        return;
    m_verticalIndex.Build(gridIndexEntries(m_vertical));
    m_horizontalIndex.Build(gridIndexEntries(m_horizontal));
    m_indexStale = false;
}

int CPathConstructInfo::GetLinePrice(const CDPoint &p1, const CDPoint &p2,
                                     const double &width) const
{
    const int answer = linePrice(p1, p2, width);
    if (m_watcher)
        m_watcher->LinePriceAsked(p1, p2, width, answer);
    return answer;
}

bool CPathConstructInfo::GetNextPointData(const CDPoint &point, int direction, CDPoint *out,
                                          int *price) const
{
    const bool found = nextPointData(point, direction, out, price);
    if (m_watcher)
        m_watcher->NextPointAsked(point, direction, found, found ? *out : CDPoint(),
                                  found ? price : nullptr);
    return found;
}

int CPathConstructInfo::linePrice(const CDPoint &p1, const CDPoint &p2, double width) const
{
    if (!m_init)
        return 0;
    const bool vertical = IsLineVertical(p1, p2);
    const double lo = vertical ? std::min(p1.y, p2.y) : std::min(p1.x, p2.x);
    const double hi = vertical ? std::max(p1.y, p2.y) : std::max(p1.x, p2.x);
    const double c = vertical ? p1.x : p1.y;
    if (lo == hi)
        return 0;
    refreshIndex();
    const CVergeIndex &index = vertical ? m_horizontalIndex : m_verticalIndex;
    return static_cast<int>(index.CrossingPrice(lo, hi, c - width / 2, c + width / 2));
}

bool CPathConstructInfo::nextPointData(const CDPoint &point, int direction, CDPoint *out,
                                       int *price) const
{
    if (!out)
        return false;
    refreshIndex();
    const bool alongY = (direction & 0x1000) != 0;
    const bool towardsSmaller = (direction & 0x100) != 0;
    const CVergeIndex &index = alongY ? m_horizontalIndex : m_verticalIndex;
    const double k = alongY ? point.y : point.x;
    const int rank = towardsSmaller ? index.NextKeyBelow(k) : index.NextKeyAbove(k);
    if (rank < 0)
        return false;
    const double key = index.KeyAt(rank);
    *out = point;
    const double moved = towardsSmaller ? key - GetFindStep() : key + GetFindStep();
    (alongY ? out->y : out->x) = moved;
    if (price)
        *price = index.PriceAtKey(rank, alongY ? point.x : point.y);
    return true;
}

long CPathConstructInfo::GetCountLines(bool vertical) const
{
    return static_cast<long>(vertical ? m_vertical.size() : m_horizontal.size());
}

bool CPathConstructInfo::SetAuxlineBoxEdge(XChPosition *position, char code, XObj *line)
{
    // A multimap puts a new record after those held for the same position.
    m_edges.insert({position, EdgeRecord(line, code)});
    return true;
}

bool CPathConstructInfo::RemoveAuxlineBoxEdge(XChPosition *position, XObj *line)
{
    auto [at, end] = m_edges.equal_range(position);
    for (; at != end; ++at) {
        if (at->second.first == line) {
            m_edges.erase(at);
            return true;
        }
    }
    return false;
}

void CPathConstructInfo::EnumSettledAuxlineBoxEdge(XChPosition *position,
                                                   ISettledAuxEnumer &enumer)
{
    auto [at, end] = m_edges.equal_range(position);
    for (; at != end; ++at) {
        if (!enumer.Enum(at->second.first, &at->second.second))
            return;
    }
}

} // namespace kvx::Utils::Path
