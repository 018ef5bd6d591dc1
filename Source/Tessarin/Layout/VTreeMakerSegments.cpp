// The vertical tree's connecting step: the stem below the box, the bar and a drop to each
// child.

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/VTreeMaker.h"

#include <cstdlib>

namespace kvx::nsLayout {

void CVTreeMaker::MakeSegments()
{
    // A stretch by the owner since arranging moved the bottom point and the children alike.
    m_stemEnd = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    makeTreeSegments();
}

void CVTreeMaker::makeTreeSegments()
{
    const int count = ChildCount();
    if (count == 0) {
        FinishSegments(true);
        return;
    }
    const bool group = m_kind == kGroup;
    if (count == 1) {
        CLayoutMaker &child = *m_children[0];
        if (auto *freeForm = static_cast<CFreeFormMaker *>(child.AsFreeFormMaker())) {
            freeForm->AddLeaveSides(CFreeFormMaker::sBottom |
                                    (m_assistant ? m_assistant->AssistantSide() : 0));
            freeForm->SetSidePair(CFreeFormMaker::sBottom, CFreeFormMaker::sTop);
        }
        m_pending = child.IncomingThrough(this, BottomPt(), child.TopPt());
        if (m_pending) {
            m_pending->AutoSArw(!group);
            m_pending->StartCap(512);
        }
        FinishSegments(true);
        return;
    }
    const double barY = ToInches(m_stemEnd);
    int inner = 0;
    while (inner < count && m_children[size_t(inner)]->ConnectionPoint().x <= m_bottomPoint.x)
        ++inner;
    auto joinChild = [&](CLayoutMaker &child, double nextX) {
        if (auto *freeForm = static_cast<CFreeFormMaker *>(child.AsFreeFormMaker())) {
            const bool before = child.Index() < inner;
            int sides = CFreeFormMaker::sBottom, pair = CFreeFormMaker::sBottom;
            if (child.Index() == 0 && before)
                sides |= pair = CFreeFormMaker::sLeft;
            if (child.Index() == count - 1 && !before)
                sides |= pair = CFreeFormMaker::sRight;
            const int away = std::abs(child.ConnectionPoint().x - m_connect.x);
            if (away > 7 && away > HSpacing() / 2)
                sides |= CFreeFormMaker::sTop;
            freeForm->AddLeaveSides(sides);
            freeForm->SetSidePair(pair, CFreeFormMaker::sTop);
        }
        ISegment *previousBar = m_pending;
        const CDPoint top = child.TopPt();
        ISegment *drop = child.IncomingThrough(this, {top.x, barY}, top);
        if (drop) {
            drop->AutoSArw(false);
            // A drop that brings no chain of its own continues this one: the chain of the
            // whole bar stays a line, and forks only where a child brings a chain.
            if (!drop->PrevSegment()) {
                drop->PrevSegment(previousBar);
                previousBar = nullptr;
            }
        }
        m_pending = drop;
        ISegment *bar = NewSegment(2, &child);
        if (bar) {
            bar->Segment(nextX, barY, top.x, barY);
            JoinSecondChain(bar, previousBar);
            m_pending = bar;
        } else if (drop) {
            JoinSecondChain(drop, previousBar);
        } else {
            m_pending = previousBar;
        }
    };
    const double stemX = BottomPt().x;
    m_pending = nullptr;
    for (int i = 0; i < inner; ++i) {
        const double nextX = i + 1 < inner ? m_children[size_t(i + 1)]->TopPt().x : stemX;
        joinChild(*m_children[size_t(i)], nextX);
    }
    // The right side continues the left side's chain.
    for (int i = count - 1; i >= inner; --i) {
        const double nextX = i - 1 >= inner ? m_children[size_t(i - 1)]->TopPt().x : stemX;
        joinChild(*m_children[size_t(i)], nextX);
    }
    if (ISegment *stem = NewSegment(0, nullptr)) {
        stem->Segment(stemX, BottomPt().y, stemX, barY);
        stem->AutoSArw(!group);
        stem->StartCap(capRound);
        m_pending = stem;
    }
    FinishSegments(true);
}

} // namespace kvx::nsLayout
