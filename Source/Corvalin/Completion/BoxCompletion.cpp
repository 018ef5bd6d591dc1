#include "Corvalin/Completion/BoxCompletion.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChTracking.h"

namespace kvx {

namespace box_completion {

/// The children of `box` after its assistant group and its co-manager box, in their order.
std::vector<XPtr<CPosition>> ordinaryChildrenOf(const CPosition &box)
{
    std::vector<XPtr<CPosition>> children;
    for (const XPtr<CPosition> &child : box.Children()) {
        if (child.Get() != box.AssistantGroup() && child.Get() != box.CoManagerBox())
            children.push_back(child);
    }
    return children;
}

bool isDemoteGroup(const CPosition &box)
{
    return (box.Flags() & CPosition::pfDemoteGroup) != 0;
}

/// Keeps a box with a co-manager box that is not itself co-managed. A box met twice is listed
/// once: listing its co-manager box again changes nothing.
void noteCoManagingBox(CPosition &box, void *data)
{
    if (box.CoManagerBox() && box.GetKind() != CPosition::pkCoManaged)
        static_cast<std::vector<XPtr<CPosition>> *>(data)->emplace_back(&box);
}

} // namespace box_completion

CBoxCompletion::CBoxCompletion(CProjectServices &project)
    : m_project(project)
{}

CBoxCompletion::EBoxCompletion CBoxCompletion::Complete(CPosition &box)
{
    XPtr<CPosition> kept(&box);
    if (box.GetKind() == CPosition::pkGroupBox && box.Children().empty()) {
        if (trackingOn())
            return EBoxCompletion::KeptForTracking;
        m_project.Factory().DeleteObject(&box);
        return EBoxCompletion::Removed;
    }
    const std::vector<XPtr<CPosition>> before = box.Children();
    bool changed = false;
    if (box.Flags() & CPosition::pfHasGroups) {
        changed = sideDemoteGroups(box);
        box.SortGroups();
    } else {
        box.NormalizeEmployeeRows();
    }
    changed = changed || box.Children() != before;
    rewriteLayout(box);
    return changed ? EBoxCompletion::Repaired : EBoxCompletion::Unchanged;
}

bool CBoxCompletion::trackingOn() const
{
    XPtr<XChTracking> tracking;
    return m_project.Steps().GetTracking(&tracking) && tracking && tracking->IsOn();
}

bool CBoxCompletion::sideDemoteGroups(CPosition &box)
{
    using Fields = CPositionFields;
    bool changed = false;
    bool otherMet = false;
    for (const XPtr<CPosition> &child : box_completion::ordinaryChildrenOf(box)) {
        if (!box_completion::isDemoteGroup(*child)) {
            otherMet = true;
            continue;
        }
        if (child->GetDemoteLevel() < 1) {
            Fields::WriteInt(*child, Fields::tagDemoteLevel, 1);
            changed = true;
        }
        // One side only: a group that named both would have no place in the group order.
        const std::uint32_t flags = child->Flags();
        const std::uint32_t sided =
            (flags & ~(firstSide | secondSide)) | (otherMet ? secondSide : firstSide);
        if (sided != flags) {
            Fields::WriteInt(*child, Fields::tagFlags, static_cast<std::int32_t>(sided));
            changed = true;
        }
    }
    return changed;
}

void CBoxCompletion::rewriteLayout(CPosition &box)
{
    // Only record boxes carry a layout; without a layout there is nothing to pass on.
    if (!box.IsRecordBox())
        return;
    XPropAuto<CL6PosStyleProp> layout(CL6PosStyle::mBoxLayout);
    if (box.GetProp(&layout, false) && (layout.GetMembers() & CL6PosStyle::mBoxLayout) &&
        layout.m_boxLayout) {
        layout.SetMembers(CL6PosStyle::mBoxLayout);
        box.SetProp(&layout);
    }
}

int CBoxCompletion::ListCoManagers()
{
    // The walk reaches a co-manager box whether it is listed among the children or not.
    std::vector<XPtr<CPosition>> boxes;
    m_project.Document().ForEachPosition(&box_completion::noteCoManagingBox, &boxes);
    int repaired = 0;
    for (const XPtr<CPosition> &box : boxes)
        repaired += box->ListCoManagerFirst() ? 1 : 0;
    return repaired;
}

} // namespace kvx
