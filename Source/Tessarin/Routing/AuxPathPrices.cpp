#include "Tessarin/Routing/AuxPathPrices.h"

#include <cmath>
#include <tuple>

namespace kvx::Utils::Path {

namespace {
/// Far enough from overflow that differences of such values times 0 stay 0.
bool pricesModest(double value)
{
    return std::fabs(value) < 1e150;
}

bool pricesModest(const lst_auxpoints &path)
{
    for (const CDPoint &point : path) {
        if (!pricesModest(point.x) || !pricesModest(point.y))
            return false;
    }
    return true;
}
} // namespace

ESegmentRelation ClassifySegments(const CDPoint &p1, const CDPoint &p2, const CDPoint &p3,
                                  const CDPoint &p4)
{
    const double d = (p3.x - p4.x) * (p2.y - p1.y) - (p2.x - p1.x) * (p3.y - p4.y);
    const double du = (p3.x - p1.x) * (p2.y - p1.y) - (p2.x - p1.x) * (p3.y - p1.y);
    const double dt = (p3.x - p4.x) * (p3.y - p1.y) - (p3.x - p1.x) * (p3.y - p4.y);
    if (d == 0 && du == 0 && dt == 0)
        return srCollinear;
    if (d == 0)
        return srParallel;
    const double u = du / d;
    const double t = dt / d;
    if (u < 0 || u > 1 || t < 0 || t > 1)
        return srApart;
    if (u == 0 || u == 1 || t == 0 || t == 1)
        return srTouching;
    return srCrossing;
}

bool IsSamePathPoint(const CDPoint &a, const CDPoint &b)
{
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6;
}

int GetBendPrice(const lst_auxpoints &path)
{
    CDPoint taken[std::tuple_size_v<lst_auxpoints>];
    std::size_t count = 0;
    int price = 0;
    for (const CDPoint &point : path) {
        if (count > 0 && IsSamePathPoint(taken[count - 1], point))
            continue;
        taken[count++] = point;
        if (count < 3)
            continue;
        const CDPoint &a = taken[count - 3];
        const CDPoint &b = taken[count - 2];
        const CDPoint &c = taken[count - 1];
        if (ClassifySegments(a, b, b, c) == srCollinear) {
            // On one line: a turn back when the two segments point opposite ways.
            const bool xFirst = (b.x - a.x) > 0, xSecond = (c.x - b.x) > 0;
            const bool yFirst = (b.y - a.y) > 0, ySecond = (c.y - b.y) > 0;
            if (xFirst != xSecond || yFirst != ySecond)
                price += reversalPrice;
        } else {
            price += bendPrice;
        }
    }
    return price;
}

int GetCrossingPrice(const lst_auxpoints &path, const CDRect &rect)
{
    // A rectangle shrunk to a point (the label place of a line without a label) has sides of
    // no length: a segment is at most on one line with them, never touching or crossing
    // (unless a coordinate is so large that the classification overflows).
    if (rect.left == rect.right && rect.top == rect.bottom && pricesModest(rect.left) &&
        pricesModest(rect.top) && pricesModest(path))
        return 0;
    const CDPoint tl(rect.left, rect.top), tr(rect.right, rect.top);
    const CDPoint br(rect.right, rect.bottom), bl(rect.left, rect.bottom);
    const CDPoint sides[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
    int price = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (IsSamePathPoint(path[i], path[i + 1]))
            continue;
        for (const auto &side : sides) {
            const ESegmentRelation relation =
                ClassifySegments(path[i], path[i + 1], side[0], side[1]);
            if (relation == srTouching || relation == srCrossing)
                price += crossingPrice;
        }
    }
    return price;
}

double GetPathLength(const lst_auxpoints &path)
{
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        length += std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
    return length;
}

} // namespace kvx::Utils::Path
