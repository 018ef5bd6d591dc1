// The chart's conversions of a branch's arrangement: subordinates gathered into a demote group
// and spread out again, and the co-manager arrangement made and ended. Each is a run of moves
// and recorded field writes, so undo takes it back step by step.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <array>

namespace kvx {

namespace chart_tree_conversions {
bool isGroupBox(CPosition *box)
{
    return box && box->GetKind() == CPosition::pkGroupBox;
}

void writeInt(CPosition *box, int tag, std::int32_t value)
{
    box->SetFieldValue(tag, &value, 0);
}
} // namespace chart_tree_conversions

void CChartTree::CopyLineAndShadow(CPosition *from, CPosition *to)
{
    struct Copied
    {
        EXProperty kind;
        std::int32_t parts;
    };
    // A new group is drawn with the lines of the box it was made for.
    constexpr Copied copied[] = {{xpLineStyle, 0xE}, {xpLineShadow, 0x3F}};
    if (!from || !to)
        return;
    for (const Copied &each : copied) {
        XPtr<XProperty> property;
        if (!XCreateProp(&property, each.kind) || !property ||
            !from->GetProp(property.Get(), false))
            continue;
        const std::int32_t taken = property->GetMembers() & each.parts;
        if (!taken)
            continue;
        // The members not copied stay as the group has them; those it has none of (a group
        // whose looks come from its level's design has no format of its own) come from the
        // box too, since a part of a line alone would be refused.
        XPtr<XProperty> look;
        if (XCreateProp(&look, each.kind) && look) {
            if (!to->GetProp(look.Get(), false))
                look->SetMembers(0);
            if (look->CompleteFrom(*property, taken) && look->CompleteFrom(*property, 0)) {
                to->ReadNotified(look.Get());
                continue;
            }
        }
        property->SetMembers(taken);
        to->ReadNotified(property.Get());
    }
}

namespace chart_tree_conversions {} // namespace chart_tree_conversions

void CChartTree::moveChildren(CPosition *from, CPosition *to)
{
    if (!from || !to || from == to)
        return;
    XPtr<CPosition> kept(from);
    if (CPosition *assistants = from->AssistantGroup()) {
        if (CPosition *theirs = to->AssistantGroup()) {
            const std::vector<XPtr<CPosition>> members = assistants->Children();
            for (const XPtr<CPosition> &member : members)
                MoveBox(member.Get(), theirs, true);
        } else {
            MoveBox(assistants, to, false);
        }
    }
    const std::vector<CPosition *> rest = RealSubordinatesOf(from);
    for (CPosition *child : rest)
        MoveBox(child, to, false);
}

void CChartTree::SetDemoteGroupBox(CPosition *box, int id, bool make, bool copyFormats)
{
    if (!box)
        return;
    XPtr<CPosition> kept(box);
    // Grouping rearranges the tree without changing who reports to whom: not a tracked change.
    CTrackSuspendGuard untracked(box);
    if (make) {
        const std::vector<CPosition *> subordinates = RealSubordinatesOf(box);
        XPtr<CPosition> group = makeBox(box, id, CPosition::pfDemoteGroup);
        if (!group)
            return;
        if (copyFormats)
            CopyLineAndShadow(box, group.Get());
        const std::int32_t style = box->BranchStyle();
        group->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
        for (CPosition *subordinate : subordinates)
            MoveBox(subordinate, group.Get(), false);
        return;
    }
    const std::vector<CPosition *> subordinates = RealSubordinatesOf(box);
    std::int32_t style = box->BranchStyle();
    if (!subordinates.empty())
        style = subordinates.front()->BranchStyle();
    for (CPosition *group : subordinates) {
        if (!chart_tree_conversions::isGroupBox(group))
            continue;
        XPtr<CPosition> keptGroup(group);
        const std::vector<XPtr<CPosition>> members = group->Children();
        for (const XPtr<CPosition> &member : members)
            MoveBox(member.Get(), box, true);
        if (group->Children().empty() && !group->IsDeleted())
            deleteOne(group);
    }
    box->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
}

void CChartTree::SetCoManagerArrangement(CPosition *box, int recordId, std::int32_t style)
{
    if (!box)
        return;
    XPtr<CPosition> kept(box);
    CTrackSuspendGuard untracked(box);
    if (XPtr<CPosition> coManager = XPtr<CPosition>(box->CoManagerBox())) {
        CPosition *chosen = nullptr;
        for (CPosition *child : RealSubordinatesOf(box)) {
            if (!chosen && child->GetId() == recordId)
                chosen = child;
        }
        if (coManager->Children().empty() || !chosen) {
            // Without a box to take them, the shared subordinates stay with the box itself.
            moveChildren(coManager.Get(), box);
            deleteOne(coManager.Get());
        } else {
            XPtr<CPosition> keptChosen(chosen);
            const std::array<double, 2> offset = coManager->BranchOffset();
            const std::int32_t assistantStyle = coManager->AssistantStyle();
            const std::int32_t branchStyle = coManager->BranchStyle();
            CDataUnknown *spacing = coManager->Format(CPosition::fsSpacing);
            const std::int32_t spacingId = spacing ? spacing->GetId() : -1;
            moveChildren(coManager.Get(), chosen);
            deleteOne(coManager.Get());
            chosen->SetFieldValue(CPositionFields::tagBranchOffset, offset.data(), 0);
            chart_tree_conversions::writeInt(chosen, CPositionFields::tagAssistantStyle,
                                             assistantStyle);
            chart_tree_conversions::writeInt(chosen, CPositionFields::tagBranchStyle, branchStyle);
            if (spacingId != -1)
                chart_tree_conversions::writeInt(chosen, CPositionFields::tagSpacing, spacingId);
        }
        box->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
        return;
    }
    const std::vector<CPosition *> subordinates = RealSubordinatesOf(box);
    if (subordinates.empty())
        return;
    CDataUnknown *spacing = nullptr;
    for (CPosition *subordinate : subordinates) {
        if (subordinate->Flags() & CPosition::pfOwnSubChart)
            DeleteBoxSubChart(subordinate);
        if (subordinate == subordinates.front())
            spacing = subordinate->Format(CPosition::fsSpacing);
    }
    box->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
    XPtr<CPosition> coManager = makeBox(box, recordId, 0);
    if (!coManager)
        return;
    if (spacing) {
        const std::int32_t spacingId = spacing->GetId();
        coManager->SetFieldValue(CPositionFields::tagSpacing, &spacingId, 0);
    }
    // The co-managers' subordinates are shared from now on: the co-manager box holds them.
    for (CPosition *subordinate : subordinates)
        moveChildren(subordinate, coManager.Get());
}

} // namespace kvx
