// The geometry the aux-line routing is built from: the sweep direction of a line's middle
// segment, moving a point out from a box edge, and the path a stored displacement gives.

#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"

namespace kvx {

namespace {
constexpr int routeEdgeMask = 0x0f;

/// The attach point of `code` on `box`; the box's centre for a code without a side.
CDPoint routeAttachPoint(const CZTBox &box, char code)
{
    const CDRect r = box.GetRect(false);
    CDPoint point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    CZTBoxEdges(box).GetAuxLinePoint(code, point);
    return point;
}

bool routeIsSideways(int edge)
{
    return edge == 1 || edge == 3;
}
} // namespace

int CZTAuxLine::GetSrchDirection(int a, int b, const CDPoint &first, const CDPoint &second)
{
    if (a == 2 || a == 4 || b == 2 || b == 4)
        return second.x > first.x ? 0x2100 : 0x2200;
    return second.y > first.y ? 0x1100 : 0x1200;
}

void CZTAuxLine::MakeOffsetByEdge(CDPoint &point, int edge, double distance)
{
    switch (edge) {
    case 1: point.x -= distance; break;
    case 2: point.y -= distance; break;
    case 3: point.x += distance; break;
    case 4: point.y += distance; break;
    default: break;
    }
}

bool CZTAuxLine::BuildByOffset(CZTBox *first, char a, CZTBox *second, char b,
                               Utils::Path::lst_auxpoints *path, const XVariant *displacement)
{
    if (!first || !second || !path || !displacement || displacement->GetNumbersCount() != 3)
        return false;
    const double *d = displacement->GetNumbers();
    if (!d || (d[0] == 0 && d[1] == 0 && d[2] == 0))
        return false;
    const int edgeA = static_cast<unsigned char>(a) & routeEdgeMask;
    const int edgeB = static_cast<unsigned char>(b) & routeEdgeMask;
    const CDPoint pa = routeAttachPoint(*first, a);
    const CDPoint pb = routeAttachPoint(*second, b);
    const bool alongY = (GetSrchDirection(edgeA, edgeB, pa, pb) & 0x1000) != 0;
    CDPoint p1 = pa, p4 = pb;
    MakeOffsetByEdge(p1, routeIsSideways(edgeA) ? 3 : 4, d[0]);
    MakeOffsetByEdge(p4, routeIsSideways(edgeB) ? 3 : 4, d[2]);
    CDPoint p2, p3;
    if (alongY) {
        p2 = CDPoint(p1.x, p1.y - d[1]);
        p3 = CDPoint(p4.x, p2.y);
    } else {
        p2 = CDPoint(p1.x - d[1], p1.y);
        p3 = CDPoint(p2.x, p4.y);
    }
    *path = {pa, p1, p2, p3, p4, pb};
    return true;
}

} // namespace kvx
