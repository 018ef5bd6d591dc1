// The vertical tree's connecting step: the stem below the box, the bar and a drop to each
// child.

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/MadeSegmentEnds_p.h"
#include "Tessarin/Layout/VTreeMaker.h"

#include <cstdint>
#include <cstdlib>

namespace kvx::nsLayout {

void CVTreeMaker::MakeSegments()
{
    // A stretch by the owner since arranging moved the bottom point and the children alike.
    m_stemEnd = m_bottomPoint.y + TopSpacing() + BottomAllowance().cy;
    makeTreeSegments();
}

std::uint64_t CVTreeMaker::segmentsShape(int count, int inner) const
{
    // A box's chain is shown by its own making and no chain comes up from a box child, so
    // the tree's segments, their chains and their model connectors' answers depend on the
    // children, their order about the stem and the box's style alone (in one styles epoch).
    // Every free-form maker is a finishing one of its tree's arena: without one, no child is
    // free-form and the tree lies in none. An assistant's segments follow the tree's in its
    // connector, made by the assistant as before.
    // A box whose assistants' block stands for it has lent the block its stem and kind
    // (CAssistantProtocol::LendStem) and makes its tree as a group's: the chain it leaves
    // pending, its last segment, is the block's to continue and is shown once the block
    // hands it back, so the same holds.
    const bool lent = m_kind == kGroup && m_assistant && m_assistant->Kind() == kBox;
    if ((m_kind != kBox && !lent) || m_pending || m_arena->HasFinishingMakers())
        return 0;
    std::uint64_t shape =
        MixMadeShape((std::uint64_t(std::uint32_t(count)) << 32) ^
                     (std::uint64_t(std::uint32_t(inner)) << 8) ^ std::uint8_t(m_style));
    // A contour's address leaves its lowest bit clear: the lent making takes it.
    shape =
        MixMadeShape(shape ^ reinterpret_cast<std::uintptr_t>(m_contour) ^ std::uintptr_t(lent));
    return MadeShapeWithChildren(*this, count, shape);
}

bool CVTreeMaker::placeMadeSegments(std::uint64_t shape, int count, int inner)
{
    if (!m_contour->SegmentsMadeAlike(shape, count == 1 ? 1 : 2 * count + 1))
        return false;
    takeListedSegments(count, inner);
    return true;
}

void CVTreeMaker::takeListedSegments(int count, int inner)
{
    // The segments in the order their making listed them, each given the ends that making
    // computes, from the same points in the same way.
    CMadeSegmentEnds::SBlock block;
    CMadeSegmentEnds ends(*m_contour, block);
    auto add = [&ends](double x1, double y1, double x2, double y2) { ends.Add(x1, y1, x2, y2); };
    if (count == 1) {
        const CDPoint from = BottomPt(), to = m_children[0]->TopPt();
        add(from.x, from.y, to.x, to.y);
    } else {
        const double barY = ToInches(m_stemEnd);
        const double stemX = BottomPt().x;
        auto place = [&](int i, double nextX) {
            const CDPoint top = m_children[size_t(i)]->TopPt();
            add(top.x, barY, top.x, top.y);
            add(nextX, barY, top.x, barY);
        };
        for (int i = 0; i < inner; ++i)
            place(i, i + 1 < inner ? m_children[size_t(i + 1)]->TopPt().x : stemX);
        for (int i = count - 1; i >= inner; --i)
            place(i, i - 1 >= inner ? m_children[size_t(i - 1)]->TopPt().x : stemX);
        add(stemX, BottomPt().y, stemX, barY);
    }
    ends.Finish();
    // A box's chain was shown by the making that left it; a lent tree's last segment stays
    // pending, as its making leaves it.
    m_pending = m_kind == kBox ? nullptr : m_contour->SegmentAt(m_contour->SegmentCount() - 1);
}

void CVTreeMaker::makeTreeSegments()
{
    const int count = ChildCount();
    if (count == 0) {
        FinishSegments(true);
        return;
    }
    int inner = 0;
    if (count > 1)
        while (inner < count && m_children[size_t(inner)]->ConnectionPoint().x <= m_bottomPoint.x)
            ++inner;
    const std::uint64_t shape = segmentsShape(count, inner);
    if (shape != 0 && placeMadeSegments(shape, count, inner))
        return;
    // A box whose children moved across its stem since the last making would make the same
    // segments in another order and chain: a drop's model connector, caps, line style and
    // arrows come from its child alone, a bar's too, the stem's from the box, and with no
    // chain brought up by a child the chain runs through the segments in the order made.
    // They are listed and chained so, taken as made, and noted with the new split. A box that
    // lent its stem to its assistants' block makes the same tree as a group's: its stem, the
    // chain's last segment, stays the one the block continues, whatever the order.
    if (shape != 0 && count > 1) {
        const int splitThen = m_contour->SegmentsSplit();
        if (splitThen >= 0 && splitThen <= count && splitThen != inner &&
            m_contour->ListMadeAcrossSplit(segmentsShape(count, splitThen), count, splitThen,
                                           inner)) {
            takeListedSegments(count, inner);
            m_contour->NoteSegmentsMade(shape);
            m_contour->NoteSegmentsSplit(inner);
            return;
        }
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
        if (shape != 0) {
            m_contour->NoteSegmentsMade(shape);
            m_contour->NoteSegmentsSplit(inner);
        }
        return;
    }
    const double barY = ToInches(m_stemEnd);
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
    // Each child's segments follow a chain of first touches (its node, the node's position,
    // its connectors): the chain is asked for ahead, the child two ahead its node's lines,
    // the next child what they name. The stem, made last, follows the box's own chain.
    auto childIn = [&](int step) -> IContour * {
        if (step == count)
            return m_contour;
        const int i = step < inner ? step : count - 1 - (step - inner);
        return m_children[size_t(i)]->Contour();
    };
    auto soon = [&](int step) {
        if (step + 2 <= count)
            childIn(step + 2)->IncomingSoon(false);
        if (step + 1 <= count)
            childIn(step + 1)->IncomingSoon(true);
    };
    childIn(0)->IncomingSoon(false);
    childIn(1)->IncomingSoon(false);
    int step = 0;
    for (int i = 0; i < inner; ++i, ++step) {
        soon(step);
        const double nextX = i + 1 < inner ? m_children[size_t(i + 1)]->TopPt().x : stemX;
        joinChild(*m_children[size_t(i)], nextX);
    }
    // The right side continues the left side's chain.
    for (int i = count - 1; i >= inner; --i, ++step) {
        soon(step);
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
    if (shape != 0) {
        m_contour->NoteSegmentsMade(shape);
        m_contour->NoteSegmentsSplit(inner);
    }
}

} // namespace kvx::nsLayout
