// The maker base's segments: a segment made for the box or a sub-maker, the incoming line,
// and the chains that become visible once they reach a real box.

#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"

#include <initializer_list>
#include <vector>

namespace kvx::nsLayout {

ISegment *CLayoutMaker::NewSegment(int kind, CLayoutMaker *other)
{
    CLayoutMaker *target = other ? other : this;
    ISegment *segment = m_contour->NewSegment(target->m_contour, kind);
    if (!segment)
        return nullptr;
    const bool endRound =
        kind == 0 && target->m_style != 16 && target->m_style != 21 && target->m_style != 53;
    segment->Begin(m_pending, kind == 1 ? capRound : 0, endRound ? capRound : 0);
    m_pending = nullptr;
    return segment;
}

ISegment *CLayoutMaker::MakeIncomingSegment(const CDPoint &from, const CDPoint &to)
{
    if (m_kind == kHidden && m_pending) {
        if (ISegment *own = m_contour->NewSegment(m_contour, 6)) {
            own->Begin(m_pending, capRound, 0);
            own->Segment(to.x, to.y, CentrePt().x, CentrePt().y);
            own->LineCond(m_contour, nullptr);
            m_pending = own;
        }
    }
    if (!m_parent)
        return nullptr;
    ISegment *segment = m_parent->m_contour->NewSegment(m_contour, 1);
    if (!segment)
        return nullptr;
    segment->Begin(m_pending, capRound, capRound);
    m_pending = nullptr;
    segment->Segment(from.x, from.y, to.x, to.y);
    ChainLineCond(segment);
    segment->AutoEArw(m_kind != kGroup);
    return segment;
}

ISegment *CLayoutMaker::IncomingThrough(CLayoutMaker *, const CDPoint &from, const CDPoint &to)
{
    return MakeIncomingSegment(from, to);
}

void CLayoutMaker::FinishSegments(bool show)
{
    if (show && m_kind != kNoLine) {
        if (m_kind == kBox) {
            ShowChain(m_pending);
            m_pending = nullptr;
        } else if (m_kind == kHidden && m_pointsReady) {
            if (ISegment *own = m_contour->NewSegment(m_contour, 6)) {
                own->Begin(m_pending, 0, capRound);
                own->Segment(CentrePt().x, CentrePt().y, BottomPt().x, BottomPt().y);
                own->LineCond(nullptr, own->PrevSegment());
                m_pending = own;
            }
        }
        return;
    }
    if (m_kind == kNoLine)
        m_kind = kBox;
    m_pending = nullptr;
}

ISegment *CLayoutMaker::TakePending()
{
    ISegment *segment = m_pending;
    m_pending = nullptr;
    return segment;
}

void CLayoutMaker::ShowChain(ISegment *segment)
{
    // A chain may fork where two branches of connectors meet: each chain is followed back
    // to its start, the chains joined to its segments kept on a stack for after. A segment
    // already shown was shown with all before it, so a walk stops there (and cannot loop).
    std::vector<ISegment *> &stack = m_arena->ChainStack();
    stack.clear();
    for (;;) {
        ISegment *previous = nullptr;
        while (segment && segment->Show(previous)) {
            m_arena->JoinedChains(segment, stack);
            segment = previous;
        }
        if (stack.empty())
            return;
        segment = stack.back();
        stack.pop_back();
    }
}

void CLayoutMaker::JoinChains(ISegment *first, ISegment *second)
{
    ShowChain(first);
    ShowChain(second);
}

void CLayoutMaker::JoinSecondChain(ISegment *segment, ISegment *other)
{
    if (segment && other)
        m_arena->JoinChain(segment, other);
}

void CLayoutMaker::ChainLineCond(ISegment *segment)
{
    if (!segment)
        return;
    if (m_kind == kGroup)
        segment->LineCond(nullptr, segment->PrevSegment());
    else
        segment->LineCond(m_contour, nullptr);
}

void CLayoutMaker::ShareLineCond(ISegment *shared, std::initializer_list<ISegment *> parts)
{
    if (!shared)
        return;
    bool first = true;
    for (ISegment *part : parts) {
        if (!part || part == shared)
            continue;
        if (first)
            shared->LineCond(nullptr, part);
        else
            shared->NextCond(nullptr, part);
        first = false;
    }
}

} // namespace kvx::nsLayout
