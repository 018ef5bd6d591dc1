#include "Tessarin/Layout/LineAssistantMakers.h"

#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/MakerOutline.h"

#include <algorithm>
#include <climits>

namespace kvx::nsLayout {

namespace {

int boxOutlineHeight(const CLayoutMaker &maker)
{
    return int(maker.BoxOutline().Rect().height());
}

/// A connector of the assistant group from `from` to `to`, chained after `previous`.
ISegment *lineAssistLink(IContour *group, CLayoutMaker &assistant, int kind, const CDPoint &from,
                         const CDPoint &to, ISegment *previous)
{
    ISegment *segment = group->NewSegment(assistant.Contour(), kind);
    if (!segment)
        return previous;
    segment->PrevSegment(previous);
    segment->AutoHide(true);
    segment->Segment(from.x, from.y, to.x, to.y);
    return segment;
}

} // namespace

CLineAssistMaker::CLineAssistMaker(IContour *contour, int code, CLayoutArena &arena)
    : CLayoutMaker(contour, code, arena)
{}

int CLineAssistMaker::FirstOnRight() const
{
    int k = 0;
    while (k < ChildCount() && IsOnLeft(k))
        ++k;
    return k;
}

void CLineAssistMaker::Arrange(CLayoutInfo *)
{
    // The owner is prepared for the row once its own children are laid out (PlaceAtOwner):
    // moving children before they are laid out would move them twice, once now and once more
    // through the pending offset after their own arrangement.
    if ((m_parent && m_parent->Assistant() == this) || m_children.empty())
        return;
    // Without an owner to stand beside (a chart's top group, or a second assistant group of
    // one owner, which lays out as one of its ordinary members) the assistants simply stand
    // in a row.
    PushPending();
    for (CLayoutMaker *child : m_children) {
        child->Offset(0, m_bottomPoint.y - child->BoxRect().top, true);
        if (m_branchOutline.IsEmpty()) {
            child->Offset(m_bottomPoint.x - child->ConnectionPoint().x, 0, true);
            child->MoveOutlinesInto(0, 0, m_branchOutline, true);
        } else {
            const int shift = PlaceOutlinesRightOf(*child, m_branchOutline,
                                                   HSpacing() + child->SideAllowance().cx, true);
            child->Offset(shift, 0, true);
        }
    }
}

void CLineAssistMaker::prepareOwner()
{
    CLayoutMaker *owner = m_parent;
    if (!owner || m_children.empty())
        return;
    const bool ownerBox = owner->Kind() != kGroup;
    switch (Context()->m_alignment) {
    case 2: {
        int tallest = 0;
        for (const CLayoutMaker *child : m_children)
            tallest = std::max(tallest, boxOutlineHeight(*child));
        owner->StretchTo(((ownerBox ? boxOutlineHeight(*owner) : 0) + tallest) / 2);
        break;
    }
    case 3: {
        int fromBottom = INT_MAX;
        for (const CLayoutMaker *child : m_children)
            fromBottom =
                std::min(fromBottom, child->BoxRect().bottom - child->ConnectionPoint().y);
        if (ownerBox)
            fromBottom = std::min(fromBottom, owner->BoxRect().bottom - owner->ConnectionPoint().y);
        owner->SetConnectFromBottom(fromBottom);
        break;
    }
    default: {
        int fromTop = INT_MAX, tallest = 0;
        for (const CLayoutMaker *child : m_children) {
            fromTop = std::min(fromTop, child->ConnectionPoint().y - child->BoxRect().top);
            tallest = std::max(tallest, boxOutlineHeight(*child));
        }
        if (ownerBox) {
            fromTop = std::min(fromTop, owner->ConnectionPoint().y - owner->BoxRect().top);
            tallest = std::max(tallest, boxOutlineHeight(*owner));
        }
        owner->StretchTo(tallest);
        owner->SetConnectFromTop(fromTop);
        break;
    }
    }
}

void CLineAssistMaker::OwnerConnectFromTop(int distance)
{
    for (CLayoutMaker *child : m_children)
        child->SetConnectFromTop(distance);
}

void CLineAssistMaker::OwnerConnectFromBottom(int distance)
{
    for (CLayoutMaker *child : m_children)
        child->SetConnectFromBottom(distance);
}

void CLineAssistMaker::OwnerStretched(int height, int amount)
{
    const CLayoutMaker *owner = m_parent;
    if (!owner)
        return;
    if (m_placed) {
        // Once placed, the assistants' branches are part of the owner's branch outline, which
        // the owner has just moved down by `amount`: they follow by the same amount.
        if (amount <= 0)
            return;
        for (CLayoutMaker *child : m_children) {
            if (!child->HasBranchOutline())
                continue;
            child->PushPending();
            for (int i = 0; i < child->ChildCount(); ++i)
                child->ChildAt(i)->Offset(0, amount, true);
            if (CLayoutMaker *assistant = child->Assistant())
                assistant->Offset(0, amount, true);
            // A co-manager kept apart from the children goes down with them.
            if (CLayoutMaker *following = child->FollowingMaker())
                following->Offset(0, amount, true);
            child->EditBranchOutline().Offset(0, amount);
            child->SetBottomPoint({child->BottomPoint().x, child->BottomPoint().y + amount});
        }
        coverAssistants();
        return;
    }
    const CRect &ownerBox = owner->BoxRect();
    for (CLayoutMaker *child : m_children) {
        const CRect &box = child->BoxRect();
        switch (Context()->m_alignment) {
        case 2:
            child->StretchTo(height + int(box.height()) / 2 - int(ownerBox.height()) / 2);
            break;
        case 3:
            child->StretchTo(height + ownerBox.top - box.top);
            break;
        default:
            child->StretchTo(height);
            break;
        }
    }
}

bool CLineAssistMaker::PlaceAtOwner(CLayoutInfo *)
{
    CLayoutMaker *owner = m_parent;
    const int count = ChildCount();
    if (!owner || count == 0)
        return false;
    prepareOwner();
    owner->PushPending();
    const int k = FirstOnRight();
    const CRect &ownerBox = owner->BoxRect();
    // Level with the owner first; then the row's lowest box is known, and every assistant's
    // own branch starts below it before the assistants are set apart side by side.
    int rowBottom = owner->BoxOutline().Rect().bottom;
    for (int i = 0; i < count; ++i) {
        CLayoutMaker &child = *m_children[size_t(i)];
        const CRect &box = child.BoxRect();
        int dy = 0;
        switch (Context()->m_alignment) {
        case 2:
            dy = i < k ? (ownerBox.top + ownerBox.bottom - box.top - box.bottom) / 2
                       : owner->ConnectionPoint().y - child.ConnectionPoint().y;
            break;
        case 3: dy = ownerBox.bottom - box.bottom; break;
        default: dy = ownerBox.top - box.top; break;
        }
        child.Offset(0, dy, true);
        rowBottom = std::max(rowBottom, child.BoxOutline().Rect().bottom);
    }
    const int below = rowBottom - ownerBox.bottom;
    if (below > 0) {
        for (CLayoutMaker *child : m_children) {
            if (!child->HasBranchOutline())
                continue;
            CLayoutRects spacer(&m_arena->Pool());
            const int x = child->ConnectionPoint().x;
            const int top = child->BranchOutline().Rect().top;
            spacer.SetRect({x, top, x, top + below});
            child->InsertAboveChildren(spacer, true);
            // The assistant's own assistant block is already part of the branch outline just
            // lowered: it goes down with it, as with a stretched box.
            if (CLayoutMaker *block = child->Assistant())
                block->OwnerStretched(boxOutlineHeight(*child), below);
        }
    }
    for (int i = k - 1; i >= 0; --i)
        placeBeside(*m_children[size_t(i)], true);
    for (int i = k; i < count; ++i)
        placeBeside(*m_children[size_t(i)], false);
    // The group's own point: above its first assistant, at the row's top, so that a group of
    // assistants placed in turn as an assistant (nested groups) stands level by its top.
    int rowTop = m_children.front()->BoxRect().top;
    for (const CLayoutMaker *child : m_children)
        rowTop = std::min(rowTop, child->BoxRect().top);
    const CPoint at{m_children.front()->ConnectionPoint().x, rowTop};
    m_box = m_outer = {at.x, at.y, at.x, at.y};
    m_connect = m_bottomPoint = at;
    m_boxOutline.SetRect(m_box);
    m_placed = true;
    coverAssistants();
    return false;
}

void CLineAssistMaker::coverAssistants()
{
    // The group's own extent: where its assistants stand (their outlines belong to the
    // owner's once placed), so that it moves and stores with them.
    CRect all = m_box;
    for (const CLayoutMaker *child : m_children) {
        const CDRect r = child->GetOutlineRect();
        all = {std::min(all.left, ToUnits(r.left)), std::min(all.top, ToUnits(r.top)),
               std::max(all.right, ToUnits(r.right)), std::max(all.bottom, ToUnits(r.bottom))};
    }
    m_branchOutline.SetRect(all);
}

void CLineAssistMaker::placeBeside(CLayoutMaker &assistant, bool left)
{
    CLayoutMaker &owner = *m_parent;
    assistant.Offset(owner.ConnectionPoint().x - assistant.ConnectionPoint().x, 0, true);
    const int gap = HSpacing() + assistant.SideAllowance().cx;
    const int distance = GroupDistance();
    const CLayoutMaker &l = left ? assistant : owner;
    const CLayoutMaker &r = left ? owner : assistant;
    int shift = 0;
    l.BoxOutline().Distance(r.BoxOutline(), shift, gap);
    if (assistant.HasBranchOutline()) {
        l.BranchOutline().Distance(r.BranchOutline(), shift, distance);
        // Across the two kinds too: an assistant's branch must not reach under the owner's
        // box, nor the owner's branch under an assistant's.
        l.BranchOutline().Distance(r.BoxOutline(), shift, gap);
        l.BoxOutline().Distance(r.BranchOutline(), shift, gap);
    } else if (owner.HasBranchOutline()) {
        l.BoxOutline().Distance(r.BranchOutline(), shift, gap);
    }
    assistant.Offset(left ? -shift : shift, 0, true);
    CMakerOutline &ownerBox = owner.EditBoxOutline(), &assistantBox = assistant.EditBoxOutline();
    const CRect &o = ownerBox.Rect(), &a = assistantBox.Rect();
    if (ownerBox.IsRect() && assistantBox.IsRect() && o.top == a.top && o.bottom == a.bottom &&
        o.top < o.bottom) {
        // Two boxes level with each other: each bound of both is one side of the rectangle
        // around them, so the owner's box outline stays a rectangle.
        ownerBox.SetRect({std::min(o.left, a.left), o.top, std::max(o.right, a.right), o.bottom});
        assistantBox.ReleaseSegments();
    } else {
        ownerBox.Absorb(assistantBox);
    }
    if (assistant.HasBranchOutline()) {
        const CRect &box = assistant.BoxOutline().Rect();
        const bool superior = assistant.SuperiorCount() != 0;
        const int x1 = superior ? box.left : assistant.BottomPoint().x;
        const int x2 = superior ? box.right : assistant.BottomPoint().x;
        // Both sides are kept: assistants on either side each widen their own.
        const int sideLeft = std::max(owner.ConnectionPoint().x - x1, 0);
        const int sideRight = std::max(x2 - owner.BottomPoint().x, 0);
        m_sideLeftSeen = std::max(m_sideLeftSeen, sideLeft);
        m_sideRightSeen = std::max(m_sideRightSeen, sideRight);
        owner.SetSideWidths(m_sideLeftSeen, m_sideRightSeen);
        owner.EditBranchOutline().Absorb(assistant.EditBranchOutline());
    }
}

void CLineAssistMaker::MakeSegments()
{
    // The owner's own connectors start from its box alone; its hidden-box stem is made when
    // the assistants are connected.
    if (m_parent && m_parent->Assistant() == this && !m_children.empty())
        m_parent->SetPointsReady(false);
}

void CLineAssistMaker::ConnectToOwner()
{
    CLayoutMaker *owner = m_parent;
    if (!owner)
        return;
    const int count = ChildCount();
    const int k = FirstOnRight();
    const bool ownerHidden = owner->Kind() == kHidden;
    const bool ownerBox = owner->Kind() == kBox || owner->Kind() == kNoLine;
    owner->SetPointsReady(true);
    // One chain through the row: the left side from the outermost in, then the right side
    // from the outermost in; a chain the owner still holds runs on into it.
    ISegment *chain = ownerBox ? nullptr : owner->TakePending();
    auto link = [&](ISegment *segment) {
        if (!segment)
            return;
        if (!segment->PrevSegment())
            segment->PrevSegment(chain);
        else
            JoinSecondChain(segment, chain);
        chain = segment;
    };
    auto throughNeighbour = [&](CLayoutMaker &neighbour, CLayoutMaker &assistant, bool left) {
        const CDPoint from = left ? neighbour.LeftPt() : neighbour.RightPt();
        const CDPoint arrival = left ? assistant.RightPt() : assistant.LeftPt();
        ISegment *own = assistant.TakePending();
        if (own && assistant.Kind() == kHidden) {
            // A hidden assistant's stem leaves from its centre: the row runs on to it from
            // the side it comes in at.
            if (ISegment *piece = assistant.Contour()->NewSegment(assistant.Contour(), 6)) {
                piece->PrevSegment(own);
                piece->AutoHide(true);
                piece->Segment(arrival.x, arrival.y, assistant.CentrePt().x,
                               assistant.CentrePt().y);
                piece->StartCap(capRound);
                piece->LineCond(assistant.Contour(), nullptr);
                own = piece;
            }
        }
        ISegment *segment = lineAssistLink(m_contour, assistant, 1, from, arrival, own);
        if (segment) {
            segment->StartCap(capRound);
            segment->EndCap(capRound);
            segment->AutoEArw(true);
            assistant.ChainLineCond(segment);
            link(segment);
        }
        // Through a hidden neighbour the row runs on: from a hidden owner's centre, where its
        // stem leaves, or across a hidden assistant from the side the row comes in. (A
        // free-form box that is shown covers that piece: it is not drawn there.)
        if (neighbour.Kind() == kHidden) {
            const CDPoint through = &neighbour == owner ? neighbour.CentrePt()
                                    : left              ? neighbour.RightPt()
                                                        : neighbour.LeftPt();
            link(lineAssistLink(m_contour, assistant, 2, through, from, nullptr));
        }
    };
    for (int i = 0; i < k; ++i)
        throughNeighbour(i + 1 < k ? *m_children[size_t(i + 1)] : *owner,
                         *m_children[size_t(i)], true);
    for (int i = count - 1; i >= k; --i)
        throughNeighbour(i - 1 >= k ? *m_children[size_t(i - 1)] : *owner,
                         *m_children[size_t(i)], false);
    m_pending = nullptr;
    if (ownerBox) {
        // The owner is a real box: the lines to its assistants are seen at once.
        ShowChain(chain);
        return;
    }
    if (ownerHidden && owner->ChildCount() > 0) {
        // A hidden owner with subordinates: its stem from the centre down continues the
        // chain, and everything is seen when the line that reaches the owner is. (Without
        // any, a stem would end in nothing.)
        if (ISegment *stem = owner->Contour()->NewSegment(owner->Contour(), 6)) {
            stem->AutoHide(true);
            stem->PrevSegment(chain);
            stem->Segment(owner->CentrePt().x, owner->CentrePt().y, owner->BottomPt().x,
                          owner->BottomPt().y);
            stem->EndCap(capRound);
            chain = stem;
        }
    }
    // A group owner hands the chain on: it is seen when the line above reaches a box.
    owner->SetPending(chain);
}

} // namespace kvx::nsLayout
