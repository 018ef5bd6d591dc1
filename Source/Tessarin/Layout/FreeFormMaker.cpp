#include "Tessarin/Layout/FreeFormMaker.h"

#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <cmath>

namespace kvx::nsLayout {

namespace {

int opposite(int side)
{
    switch (side) {
    case 1: return 8;
    case 8: return 1;
    case 2: return 4;
    case 4: return 2;
    default: return side;
    }
}

int mapSides(int sides, const int (&to)[4])
{
    int mapped = 0;
    for (int bit = 0; bit < 4; ++bit)
        if (sides & (1 << bit))
            mapped |= to[bit];
    return mapped;
}

int substituteSide(int approach, int allowed)
{
    auto ok = [&](int side) { return (allowed & side) != 0; };
    auto firstOf = [&](int a, int b, int fallback) { return ok(a) ? a : (ok(b) ? b : fallback); };
    switch (approach) {
    case 1: return !ok(1) && !ok(4) ? firstOf(2, 8, 1) : (!ok(1) ? 4 : 1);
    case 2: return !ok(2) && !ok(1) ? firstOf(8, 4, 2) : (!ok(2) ? 1 : 2);
    case 4: return !ok(4) && !ok(8) ? firstOf(1, 2, 4) : (!ok(4) ? 8 : 4);
    case 8: return !ok(8) && !ok(2) ? firstOf(4, 1, 8) : (!ok(8) ? 2 : 8);
    default: return approach;
    }
}

long units(double inches)
{
    return std::lround(inches * unitsPerInch);
}

bool inLine(const CDPoint &a, const CDPoint &b, const CDPoint &c)
{
    return (units(a.x) == units(b.x) && units(b.x) == units(c.x)) ||
           (units(a.y) == units(b.y) && units(b.y) == units(c.y));
}

} // namespace

CFreeFormMaker::CFreeFormMaker(IContour *contour, int mode, CLayoutArena &arena)
    : CDrillMaker(contour, contour->IsDownDrill(), arena)
    , m_mode(mode)
    , m_route(arena.Resource())
{
    arena.NoteFinishingMaker();
    m_emptyLeaf = false; // its building steps are its own
    int arrival = sTop | sLeft | sRight | sBottom;
    if (m_drilled)
        arrival &= ~sBottom;
    int forced = 0;
    switch (mode & 0xF00) {
    case 256: forced = sLeft; break;
    case 512: forced = sTop; break;
    case 1024: forced = sRight; break;
    case 2048: forced = sBottom; break;
    default: break;
    }
    m_flags = (arrival << 8) | (forced << 16) | ((mode & 0x80) ? (1 << 20) : 0);
}

void CFreeFormMaker::MakeInner()
{
    m_inner = CreateMaker(m_contour, nullptr, this, 0);
}

void CFreeFormMaker::SetSidePair(int first, int second)
{
    m_flags = (m_flags & ~0xF0F0) | ((first & 0xF) << 4) | ((second & 0xF) << 12);
}

void CFreeFormMaker::Prepare()
{
    if (m_inner)
        m_inner->Build(Context());
    CEmptyMaker::Prepare();
}

void CFreeFormMaker::moveInnerOntoBox()
{
    const CRect &box = m_inner->BoxRect();
    if (box.left != m_box.left || box.top != m_box.top)
        m_inner->Offset(m_box.left - box.left, m_box.top - box.top, true);
}

void CFreeFormMaker::Arrange(CLayoutInfo *info)
{
    if (m_inner) {
        m_inner->Layout(nullptr);
        moveInnerOntoBox();
        m_connect = m_inner->ConnectionPoint();
    }
    CDrillMaker::Arrange(info);
}

void CFreeFormMaker::SetConnectFromTop(int distance)
{
    if (m_inner)
        m_inner->SetConnectFromTop(distance);
    CLayoutMaker::SetConnectFromTop(distance);
}

void CFreeFormMaker::Reshape(const CRect &box)
{
    CLayoutMaker::Reshape(box);
    if (m_inner)
        m_inner->Reshape(box);
}

void CFreeFormMaker::MakeSegments()
{
    if (!m_inner)
        return;
    moveInnerOntoBox();
    m_inner->Connect();
    m_pending = m_inner->TakePending();
}

ISegment *CFreeFormMaker::IncomingThrough(CLayoutMaker *parent, const CDPoint &from,
                                          const CDPoint &to)
{
    ISegment *before = m_kind == kHidden ? m_pending : nullptr;
    ISegment *segment = MakeIncomingSegment(from, to);
    if (!segment)
        return nullptr;
    m_incoming = segment;
    m_second = before ? segment->PrevSegment() : nullptr;
    m_superiorMaker = parent;
    m_halfH = ToInches(HSpacing()) / 2;
    m_halfV = ToInches(VSpacing()) / 2;
    return segment;
}

void CFreeFormMaker::storeOwn(EStore orientation, int height)
{
    if (m_inner)
        m_inner->Store(orientation, height);
    if (!m_incoming || orientation == stTopDown)
        return;
    static const int leftToRight[4] = {2, 8, 1, 4};
    static const int rightToLeft[4] = {4, 1, 8, 2};
    static const int bottomUp[4] = {8, 4, 2, 1};
    const int(&to)[4] = orientation == stLeftToRight   ? leftToRight
                        : orientation == stRightToLeft ? rightToLeft
                                                       : bottomUp;
    const int leave = mapSides(m_flags & 0xF, to);
    const int arrival = mapSides((m_flags >> 8) & 0xF, to);
    m_flags = (m_flags & ~0x0F0F) | leave | (arrival << 8);
}

void CFreeFormMaker::finishOwn()
{
    if (m_incoming)
        buildRoute();
    if (m_inner)
        m_inner->Finish();
}

std::vector<CDPoint> CFreeFormMaker::RouteFor(const CDPoint &start, const CDRect &box,
                                              const CDRect &margin,
                                              const CDPoint (&sidePoints)[4], int flags,
                                              double hs, double vs, bool &routed)
{
    const int leave = flags & 0xF;
    const int arrival = (flags >> 8) & 0xF;
    const int forced = (flags >> 16) & 0xF;
    const CDPoint centre = box.CenterPoint();
    const CDPoint near{centre.x > start.x ? margin.left : margin.right,
                       centre.y > start.y ? margin.top : margin.bottom};
    const double x = start.x, y = start.y;
    int side = 0, approach = 0, firstLeg = 0;
    if (y > margin.bottom) {
        if (x < margin.left)
            side = 2, approach = 2, firstLeg = 1;
        else if (x < margin.right)
            side = 8, approach = x < centre.x ? 2 : 4, firstLeg = 1;
        else
            side = 4, approach = 4, firstLeg = 1;
    } else if (y > margin.top) {
        if (x < margin.left)
            side = 2, approach = 2, firstLeg = y < centre.y ? 8 : 1;
        else if (x >= margin.right)
            side = 4, approach = 4, firstLeg = y < centre.y ? 8 : 1;
    } else {
        if (x < margin.left)
            side = 2, approach = 2, firstLeg = 8;
        else if (x < margin.right)
            side = 1, approach = x < centre.x ? 2 : 4, firstLeg = 8;
        else
            side = 4, approach = 4, firstLeg = 8;
    }
    routed = side != 0;
    std::vector<CDPoint> route{start};
    if (!routed)
        return route;
    auto exchange = [&] {
        const int newFirst = opposite(approach);
        approach = opposite(firstLeg);
        firstLeg = newFirst;
    };
    if (!(firstLeg & leave))
        exchange();
    if (flags & (1 << 20))
        exchange();

    // The first leg: a short jog along a leave side when the leg itself may not leave.
    CDPoint at = start;
    auto move = [&](double dx, double dy) {
        at = {at.x + dx, at.y + dy};
        route.push_back(at);
    };
    if (!(firstLeg & leave)) {
        const bool vertical = firstLeg == 1 || firstLeg == 8;
        if (vertical) {
            const bool centreLeft = centre.x < start.x;
            const double along = firstLeg == 1 ? vs : -vs; // down for an upward leg
            const int back = firstLeg == 1 ? 8 : 1;
            if (centreLeft) {
                if (leave & 2) move(-hs, 0);
                else if (leave & 4) move(hs, 0);
                else if (leave & back) { move(0, along); move(-hs, 0); }
            } else {
                if (leave & 4) move(hs, 0);
                else if (leave & 2) move(-hs, 0);
                else if (leave & back) { move(0, along); move(hs, 0); }
            }
        } else {
            const bool centreAbove = centre.y < start.y;
            const double across = firstLeg == 2 ? hs : -hs; // right for a leftward leg
            const int back = firstLeg == 2 ? 4 : 2;
            if (centreAbove) {
                if (leave & 1) move(0, -vs);
                else if (leave & 8) move(0, vs);
                else if (leave & back) { move(across, 0); move(0, -vs); }
            } else {
                if (leave & 8) move(0, vs);
                else if (leave & 1) move(0, -vs);
                else if (leave & back) { move(across, 0); move(0, vs); }
            }
        }
    }

    // The end legs.
    int end = side;
    if (forced && (forced & arrival)) {
        if ((forced == 1 || forced == 8) && (approach == 1 || approach == 8))
            approach = (forced == 1 ? y < margin.top : y < margin.bottom) ? 1 : 8;
        if ((forced == 2 || forced == 4) && (approach == 2 || approach == 4))
            approach = (forced == 2 ? x < margin.left : x < margin.right) ? 2 : 4;
        end = forced;
    } else if (!(side & arrival)) {
        end = substituteSide(approach, arrival);
    }
    const CDPoint &top = sidePoints[0], &left = sidePoints[1], &right = sidePoints[2],
                  &bottom = sidePoints[3];
    std::vector<CDPoint> tail;
    switch (end) {
    case 1:
        if (approach == 2 || approach == 4)
            tail = {{top.x, margin.top}};
        else if (approach == 8)
            tail = {{near.x, margin.top}, {top.x, margin.top}};
        tail.push_back(top);
        break;
    case 2:
        if (approach == 1 || approach == 8)
            tail = {{margin.left, left.y}};
        else if (approach == 4)
            tail = {{margin.left, near.y}, {margin.left, left.y}};
        tail.push_back(left);
        break;
    case 4:
        if (approach == 1 || approach == 8)
            tail = {{margin.right, right.y}};
        else if (approach == 2)
            tail = {{margin.right, near.y}, {margin.right, right.y}};
        tail.push_back(right);
        break;
    default:
        if (approach == 2 || approach == 4)
            tail = {{bottom.x, margin.bottom}};
        else if (approach == 1)
            tail = {{near.x, margin.bottom}, {bottom.x, margin.bottom}};
        tail.push_back(bottom);
        break;
    }
    const CDPoint &first = tail.front();
    route.push_back(approach == 2 || approach == 4 ? CDPoint{at.x, first.y}
                                                   : CDPoint{first.x, at.y});
    route.insert(route.end(), tail.begin(), tail.end());
    // Repeated corners say nothing.
    std::vector<CDPoint> clean;
    for (const CDPoint &point : route)
        if (clean.empty() || units(clean.back().x) != units(point.x) ||
            units(clean.back().y) != units(point.y))
            clean.push_back(point);
    return clean;
}

void CFreeFormMaker::buildRoute()
{
    double l = 0, t = 0, r = 0, b = 0;
    m_contour->Extents(l, t, r, b, false);
    const CDRect box(l, t, r, b);
    const CDRect margin(l - m_halfH, t - m_halfV, r + m_halfH, b + m_halfH);
    const CDPoint centre = box.CenterPoint();
    const CDPoint sides[4] = {{centre.x, t}, {l, centre.y}, {r, centre.y}, {centre.x, b}};
    double sx = 0, sy = 0;
    m_incoming->Start(sx, sy);
    bool routed = false;
    const std::vector<CDPoint> route =
        RouteFor({sx, sy}, box, margin, sides, m_flags, m_halfH, m_halfV, routed);
    m_route.assign(route.begin(), route.end());
    if (!routed || m_route.size() < 2)
        return;
    const CDPoint &last = m_route.back();
    if (m_second) {
        double ex = 0, ey = 0;
        m_second->End(ex, ey);
        m_second->Segment(last.x, last.y, ex, ey);
    }
    // The route becomes segments: straight runs lengthen the current one.
    ISegment *current = m_incoming;
    CDPoint from = m_route[0];
    CDPoint to = m_route[1];
    current->Segment(from.x, from.y, to.x, to.y);
    current->SetFlags(4 | 2, true);
    const bool hidden = m_incoming->AutoHide();
    IContour *owner = m_superiorMaker ? m_superiorMaker->Contour() : m_contour;
    for (size_t i = 2; i < m_route.size(); ++i) {
        const CDPoint &next = m_route[i];
        if (inLine(from, to, next)) {
            to = next;
            current->Segment(from.x, from.y, to.x, to.y);
            continue;
        }
        ISegment *segment = owner->NewSegment(m_contour, 1);
        if (!segment)
            break;
        segment->PrevSegment(current);
        segment->LineCond(nullptr, current);
        segment->SetFlags(14, true);
        segment->AutoHide(hidden);
        from = to;
        to = next;
        segment->Segment(from.x, from.y, to.x, to.y);
        current = segment;
    }
    current->SetFlags(2 | 8, true);
    current->SetFlags(4, false);
}

} // namespace kvx::nsLayout
