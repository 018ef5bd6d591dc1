// The two routes of aux-line builders: around the boxes (the cheapest middle segment found by
// sweeping the routing grid between the stubs) and under the boxes (direct orthogonal shapes).

#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AuxLines/ZTAuxLineBuilders.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"

#include <cmath>

namespace kvx {

using Utils::Path::lst_auxpoints;

namespace {
constexpr int routesEdgeMask = 0x0f;
constexpr int gapWeight = 25;
constexpr int middleOnlyPrice = 60;
constexpr int offsetFailurePrice = 1000;

int routesEdgeOf(char code)
{
    return static_cast<unsigned char>(code) & routesEdgeMask;
}

CDPoint routesAttach(const CZTBox &box, char code)
{
    const CDRect r = box.GetRect(false);
    CDPoint point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    CZTBoxEdges(box).GetAuxLinePoint(code, point);
    return point;
}

double &routesAxis(CDPoint &p, bool alongX)
{
    return alongX ? p.x : p.y;
}

/// path[3] under path[2] on the axis, level with path[4] across.
void routesAlignThird(lst_auxpoints &path, bool alongX)
{
    path[3] = alongX ? CDPoint(path[2].x, path[4].y) : CDPoint(path[4].x, path[2].y);
}

/// `box`'s rectangle sides priced against the path; 0 without a box.
int routesBoxCrossing(const lst_auxpoints &path, CZTBox *box)
{
    return box ? Utils::Path::GetCrossingPrice(path, box->GetRect(false)) : 0;
}
} // namespace

int CZTAuxLine::CAroundBoxBuilder::Route(lst_auxpoints &path, char a, char b)
{
    if (!m_first || !m_second || !m_chart)
        return noRoute;
    const CDRect ra = m_first->GetRect(false);
    const CDRect rb = m_second->GetRect(false);
    CDRect limit = ra;
    limit.UnionRect(rb);
    const double s0 = stubLength();
    CDRect label = labelRect();
    const int edgeA = routesEdgeOf(a), edgeB = routesEdgeOf(b);
    const double z = !hasLabel() ? 0.0 : (edgeB == 1 || edgeB == 3) ? label.Width()
                                                                   : label.Height();
    const CDPoint pa = routesAttach(*m_first, a);
    const CDPoint pb = routesAttach(*m_second, b);
    CDPoint qa = pa, qb = pb;
    MakeOffsetByEdge(qa, edgeA, s0);
    MakeOffsetByEdge(qb, edgeB, s0 + z);
    // The label stands next to the second box, before its stub.
    double dx = 0, dy = 0;
    switch (edgeB) {
    case 1: dx = rb.left - label.Width() / 2, dy = qb.y; break;
    case 2: dx = qb.x, dy = rb.top - label.Height() / 2; break;
    case 3: dx = rb.right + label.Width() / 2, dy = qb.y; break;
    case 4: dx = qb.x, dy = rb.bottom + label.Height() / 2; break;
    default: break;
    }
    label = CDRect(label.left + dx, label.top + dy, label.right + dx, label.bottom + dy);
    limit = CDRect(limit.left - s0, limit.top - s0, limit.right + s0, limit.bottom + s0);
    switch (edgeB) {
    case 1: limit.left -= z; break;
    case 2: limit.top -= z; break;
    case 3: limit.right += z; break;
    case 4: limit.bottom += z; break;
    default: break;
    }
    const int direction = GetSrchDirection(edgeA, edgeB, pa, pb);
    path[0] = pa;
    path[1] = qa;
    path[4] = qb;
    path[5] = pb;
    return searchMiddle(path, direction, label, limit);
}

int CZTAuxLine::CAroundBoxBuilder::searchMiddle(lst_auxpoints &path, int direction,
                                                const CDRect &label, const CDRect &rect)
{
    Utils::Path::CPathConstructInfo *routing = grid();
    if (!routing || !routing->WasInit())
        return noRoute;
    const bool alongX = (direction & 0x2000) != 0;
    const bool upwards = (direction & 0x200) != 0; // towards larger coordinates
    path[2] = alongX ? CDPoint(path[4].x, path[1].y) : CDPoint(path[1].x, path[4].y);
    double limit = alongX ? path[1].x : path[1].y;
    const double low = alongX ? rect.left : rect.top;
    const double high = alongX ? rect.right : rect.bottom;
    const double extent = high - low;
    double &at = routesAxis(path[2], alongX);
    if (upwards) {
        at = std::min(at, low);
        limit = std::max(limit, high);
    } else {
        at = std::max(at, high);
        limit = std::min(limit, low);
    }
    routesAlignThird(path, alongX);
    CDPoint best = path[2];
    double previous = at;
    int bestPrice = std::numeric_limits<int>::max();
    const double noWidth = 0.0;
    const bool prune = routing->HasNoNegativePrices();
    long long startPrice = routing->GetLinePrice(path[2], path[1], noWidth);
    long long endPrice = -static_cast<long long>(routing->GetLinePrice(path[3], path[4], noWidth));
    while (upwards ? at <= limit : at >= limit) {
        CDPoint next;
        int price = 0;
        // A grid line beyond the limit is not stepped to: the middle stops at the limit. A
        // step past it would score a gap wider than the whole span, whose price turns
        // negative and beats every route inside.
        const bool found = routing->GetNextPointData(path[2], direction, &next, &price);
        const double nextAt = alongX ? next.x : next.y;
        if (found && !(upwards ? nextAt > limit : nextAt < limit) &&
            (std::fabs(next.x - path[2].x) > 1e-6 || std::fabs(next.y - path[2].y) > 1e-6)) {
            path[2] = next;
            startPrice -= price;
            CDPoint third;
            int thirdPrice = 0;
            if (routing->GetNextPointData(path[3], direction, &third, &thirdPrice)) {
                path[3] = third;
                endPrice += thirdPrice;
            }
        } else if (at == limit) {
            break;
        } else {
            at = limit;
        }
        const double gap = std::fabs(at - previous);
        const int gapPrice =
            extent == 0 ? 0 : static_cast<int>(gapWeight * (1 - gap / extent));
        // The price of this place adds the gap scoring and the middle segment's crossings,
        // neither below 0 on a grid without negative prices, to what is known already: a
        // place that cannot beat the best is not scored (it would not win).
        const long long known =
            static_cast<long long>(gapPrice) + std::llabs(endPrice) + std::llabs(startPrice);
        if (!prune || known < bestPrice) {
            CDPoint g = path[2];
            const int middle = scoreGap(path, alongX, previous, limit, g, label);
            if (!prune || known + middle < bestPrice) {
                const CDPoint h = alongX ? CDPoint(g.x, path[3].y) : CDPoint(path[3].x, g.y);
                const long long total =
                    known + middle + routing->GetLinePrice(g, h, m_width);
                if (total < bestPrice) {
                    best = g;
                    bestPrice = static_cast<int>(total);
                }
            }
        }
        previous = at;
    }
    if (bestPrice < 0)
        return bestPrice;
    path[2] = best;
    routesAlignThird(path, alongX);
    return bestPrice;
}

int CZTAuxLine::CAroundBoxBuilder::scoreGap(lst_auxpoints &path, bool alongX, double previous,
                                            double limit, CDPoint &g, const CDRect &label)
{
    const double at = alongX ? path[2].x : path[2].y;
    double candidates[3];
    int count = 0;
    candidates[count++] = at == limit ? limit : (at + previous) / 2;
    const double lo = std::min(at, previous), hi = std::max(at, previous);
    for (const CDPoint *stub : {&path[4], &path[1]}) {
        const double c = alongX ? stub->x : stub->y;
        if (lo < c && c < hi)
            candidates[count++] = c;
    }
    const CDPoint savedSecond = path[2], savedThird = path[3];
    int lowest = std::numeric_limits<int>::max();
    for (int i = count > 1 ? 1 : 0; i < count; ++i) {
        routesAxis(path[2], alongX) = candidates[i];
        routesAlignThird(path, alongX);
        const int price = Utils::Path::GetBendPrice(path) +
                          Utils::Path::GetCrossingPrice(path, label);
        if (price < lowest) {
            lowest = price;
            g = path[2];
        }
    }
    path[2] = savedSecond;
    path[3] = savedThird;
    return count == 1 ? lowest + middleOnlyPrice : lowest;
}

int CZTAuxLine::CUnderBoxBuilder::Route(lst_auxpoints &path, char a, char b)
{
    if (!m_first || !m_second)
        return noRoute;
    const int edgeA = routesEdgeOf(a), edgeB = routesEdgeOf(b);
    const double s0 = stubLength();
    const CDRect label = labelRect();
    const double z = !hasLabel() ? 0.0 : (edgeB == 1 || edgeB == 3) ? label.Width()
                                                                   : label.Height();
    const CDPoint pa = routesAttach(*m_first, a);
    const CDPoint pb = routesAttach(*m_second, b);
    CDPoint qa = pa, qb = pb;
    MakeOffsetByEdge(qa, edgeA, s0);
    MakeOffsetByEdge(qb, edgeB, s0 + z);
    const CDPoint va(pa.x - qa.x, pa.y - qa.y), vb(pb.x - qb.x, pb.y - qb.y);
    const bool alongY = (GetSrchDirection(edgeA, edgeB, pa, pb) & 0x1000) != 0;
    double d[3] = {0, 0, 0};
    auto priced = [&](lst_auxpoints &out) {
        XVariant displacement;
        displacement.SetNumbers(3, d);
        const bool made = BuildByOffset(m_first, a, m_second, b, &out, &displacement);
        return (made ? 0 : offsetFailurePrice) + routesBoxCrossing(out, m_first) +
               routesBoxCrossing(out, m_second) + Utils::Path::GetBendPrice(out);
    };
    if (va.x * vb.x + va.y * vb.y == 0) {
        d[0] = -(va.x != 0 ? va.x : va.y);
        d[2] = -(vb.x != 0 ? vb.x : vb.y);
        const double dd = alongY ? qa.y - qb.y : qa.x - qb.x;
        int best = std::numeric_limits<int>::max();
        for (double d2 : {0.0, dd}) {
            d[1] = d2;
            lst_auxpoints fresh{};
            const int price = priced(fresh);
            if (price < best) {
                best = price;
                path = fresh;
            }
        }
        return best;
    }
    if (edgeA == edgeB) {
        const bool onX = edgeA == 1 || edgeA == 3;
        const double ca = onX ? qa.x : qa.y, cb = onX ? qb.x : qb.y;
        const double m = (edgeA == 1 || edgeA == 2) ? std::min(ca, cb) : std::max(ca, cb);
        d[0] = m - (onX ? pa.x : pa.y);
        d[2] = m - (onX ? pb.x : pb.y);
        d[1] = alongY ? qa.y - qb.y : qa.x - qb.x;
    } else {
        const bool aSide = edgeA == 1 || edgeA == 3, bSide = edgeB == 1 || edgeB == 3;
        d[0] = aSide ? (pb.x - pa.x) / 2 : (pb.y - pa.y) / 2;
        d[1] = alongY ? pa.y - pb.y : pa.x - pb.x;
        d[2] = bSide ? (pa.x - pb.x) / 2 : (pa.y - pb.y) / 2;
    }
    return priced(path);
}

} // namespace kvx
