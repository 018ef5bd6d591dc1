// The assistant variants of the box list makers: the list hangs below its owner's box, the
// owner's ordinary branch below the list, and while connecting the owner lends the list its
// place: its own connectors start below the list.

#include "Tessarin/Layout/BoxListMakers.h"

#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <algorithm>

namespace kvx::nsLayout {

void CBoxListAssistMaker::Measure()
{
    if (m_parent)
        m_parent->SetBottomPoint({m_parent->ConnectionPoint().x, m_parent->BottomPoint().y});
    CBoxListMaker::Measure();
}

void CBoxListAssistMaker::Arrange(CLayoutInfo *info)
{
    // Placed at its owner instead; without one to hang from (a chart's top group, or a second
    // assistant group of one owner) it is an ordinary centred list.
    if (!m_parent || m_parent->Assistant() != this)
        CBoxListMaker::Arrange(info);
}

void CBoxListAssistMaker::hangBelowOwner()
{
    CLayoutMaker &owner = *m_parent;
    Offset(owner.ConnectionPoint().x - m_box.left, owner.BoxOutline().Rect().bottom - m_box.top,
           true);
    PushPending();
}

bool CBoxListAssistMaker::PlaceAtOwner(CLayoutInfo *)
{
    if (!m_parent || !arrangeColumn())
        return false;
    frameColumn();
    hangBelowOwner();
    m_parent->InsertAboveChildren(m_branchOutline.Full(), false);
    return false;
}

void CBoxListAssistMaker::lendOwner()
{
    CLayoutMaker &owner = *m_parent;
    m_ownerBottom = owner.BottomPoint();
    m_ownerBottomPt = owner.BottomPt();
    m_ownerKind = owner.Kind();
    m_kind = m_ownerKind;
    m_stemFromOwner = true;
    m_stemTop = m_ownerBottomPt.y;
    owner.SetKind(kGroup);
    owner.SetPointsReady(false);
    const int below = m_branchOutline.IsEmpty() ? m_ownerBottom.y : m_branchOutline.Rect().bottom;
    owner.SetBottomPoint({m_ownerBottom.x, std::max(m_ownerBottom.y, below)});
    owner.SetBottomPt({m_ownerBottomPt.x, ToInches(std::max(m_ownerBottom.y, below))});
    m_lent = true;
}

void CBoxListAssistMaker::takeOwnerBack()
{
    CLayoutMaker &owner = *m_parent;
    if (!m_lent)
        return;
    owner.SetKind(m_ownerKind);
    owner.SetPointsReady(true);
    owner.SetBottomPoint(m_ownerBottom);
    owner.SetBottomPt(m_ownerBottomPt);
    m_kind = kGroup;
    m_lent = false;
}

void CBoxListAssistMaker::MakeSegments()
{
    if (!m_parent || m_parent->Assistant() != this)
        CBoxListMaker::MakeSegments();
    else if (!m_children.empty())
        lendOwner();
}

void CBoxListAssistMaker::ConnectToOwner()
{
    if (!m_parent || m_children.empty())
        return;
    CLayoutMaker &owner = *m_parent;
    takeOwnerBack();
    // The owner's chain (its ordinary branch, from below the list) continues this one.
    m_pending = owner.TakePending();
    makeListSegments();
    m_contour->SetSArw(0, m_ownerKind != kGroup);
    owner.SetPending(TakePending());
    owner.FinishSegments(true);
    connectFreeFormChildren();
}

// ---- the superior list of assistants -------------------------------------------------------

void CBoxListSuperiorAssistMaker::Prepare()
{
    CBoxListAssistMaker::Prepare();
    // Counted once, though a tree built again prepares its makers again.
    if (m_parent && m_parent->Assistant() == this && !m_countedAtOwner) {
        m_parent->SetSuperiorCount(m_parent->SuperiorCount() + 1);
        m_countedAtOwner = true;
    }
}

int CBoxListSuperiorAssistMaker::GetGroupBorder() const
{
    if (!m_parent || m_parent->Assistant() != this)
        return CBoxListMaker::GetGroupBorder();
    return m_parent->SuperiorCount() == 1 ? 1 : 0;
}

CDRect CBoxListSuperiorAssistMaker::GetGroupRect() const
{
    if (!m_parent || m_parent->Assistant() != this)
        return CBoxListMaker::GetGroupRect();
    const CRect &branch = m_branchOutline.Rect();
    const int top = m_parent ? m_parent->BoxRect().top : branch.top;
    return {ToInches(branch.left), ToInches(top), ToInches(branch.right), ToInches(branch.bottom)};
}

void CBoxListSuperiorAssistMaker::Measure()
{
    CBoxListAssistMaker::Measure();
}

bool CBoxListSuperiorAssistMaker::PlaceAtOwner(CLayoutInfo *info)
{
    if (!m_parent)
        return false;
    m_contour->GroupBorder(1);
    if (!arrangeColumn())
        return false;
    frameColumn();
    m_contour->GroupBorder(GetGroupBorder());
    hangBelowOwner();
    CLayoutMaker &owner = *m_parent;
    if (owner.SuperiorCount() == 1) {
        double width = 0;
        owner.Contour()->BorderWidth(width, false);
        const int bw = std::max(0, ToUnits(width));
        const CRect list = m_branchOutline.Rect();
        const CRect &ownerBox = owner.BoxOutline().Rect();
        const CRect rect{std::min(list.left - bw, ownerBox.left), list.top,
                         std::max(list.right + bw, ownerBox.right), list.bottom + bw};
        m_branchOutline.SetRect(rect);
        if (const int lower = widenBox(owner, rect, info); lower > 0) {
            // The owner lost height at its bottom: its list and branch come up with it.
            owner.PushPending();
            for (int i = 0; i < owner.ChildCount(); ++i)
                owner.ChildAt(i)->Offset(0, -lower, true);
            owner.EditBranchOutline().Offset(0, -lower);
            owner.SetBottomPoint({owner.BottomPoint().x, owner.BottomPoint().y - lower});
            Offset(0, -lower, true);
        }
    }
    owner.InsertAboveChildren(m_branchOutline.Full(), false);
    return false;
}

void CBoxListSuperiorAssistMaker::ConnectToOwner()
{
    if (!m_parent || m_children.empty())
        return;
    CLayoutMaker &owner = *m_parent;
    takeOwnerBack();
    m_pending = owner.TakePending();
    // The separator between the owner and its assistants, inside their common frame.
    const CRect &branch = m_branchOutline.Rect();
    double width = 0;
    owner.Contour()->BorderWidth(width, false);
    const int bw = owner.SuperiorCount() == 1 ? std::max(0, ToUnits(width)) : 0;
    const double y = ToInches(m_bottomPoint.y + TopSpacing() + BottomAllowance().cy) -
                     ToInches(TopSpacing() + BottomSpacing()) / 2;
    // Inside a superior list the owner's frame holds both: the separator spans that frame.
    const CRect across = owner.SuperiorCount() == 1 ? CRect{branch.left + bw, 0, branch.right - bw, 0}
                                                    : owner.BranchOutline().Rect();
    if (ISegment *separator = NewSegment(0, nullptr)) {
        separator->Segment(ToInches(across.left), y, ToInches(across.right), y);
        separator->LineCond(m_contour, nullptr);
        separator->StartCap(capRound);
        separator->EndCap(capRound);
        m_pending = separator;
    }
    makeListSegments();
    m_contour->SetSArw(0, m_ownerKind != kGroup);
    owner.SetPending(TakePending());
    owner.FinishSegments(true);
    connectFreeFormChildren();
}

} // namespace kvx::nsLayout
