#include "Corvalin/Hierarchy/BranchStyleCollector.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace kvx {

namespace {

/// The change a new group's move in front of the chosen peers is noted as.
constexpr int tagGroupPlacement = -36;

std::int32_t behaviourOf(std::int32_t style)
{
    return style & 0x1F;
}

CDataUnknown *positionDataOf(XChPosition *position)
{
    return position ? static_cast<XObj *>(position)->AsDataUnknown() : nullptr;
}

bool isMarked(XChPosition *position)
{
    CDataUnknown *data = positionDataOf(position);
    return data && data->IsMarked();
}

void setMark(XChPosition *position, bool marked)
{
    if (CDataUnknown *data = positionDataOf(position))
        data->SetMark(marked);
}

bool isGroup(XChPosition *position)
{
    return position && position->GetKind() == pkGroup;
}

bool hasFlag(XChPosition *position, std::uint32_t flag)
{
    return position && (position->GetFlags(false) & flag) != 0;
}

XPtr<XChPosition> leadingOf(XChPosition *position)
{
    XPtr<XChPosition> leading;
    if (position)
        position->GetLeadingChild(&leading);
    return leading;
}

XPtr<XChPosition> parentOf(XChPosition *position)
{
    XPtr<XChPosition> parent;
    if (position)
        position->GetParent(&parent);
    return parent;
}

} // namespace

// ---- tracking nesting ----

CTrackingNesting::CTrackingNesting(XChTracking *tracking)
    : m_tracking(tracking)
{
    if (m_tracking)
        m_tracking->RaiseNesting();
}

CTrackingNesting::~CTrackingNesting()
{
    if (m_tracking)
        m_tracking->LowerNesting();
}

// ---- collecting ----

CBranchStyleCollector::CBranchStyleCollector(CDataHolder *owner, XChTracking *tracking,
                                             std::int32_t style)
    : m_style(style)
    , m_owner(owner)
    , m_tracking(tracking)
{}

CBranchStyleCollector::~CBranchStyleCollector()
{
    Apply();
}

void CBranchStyleCollector::Offer(XObj *object)
{
    if (m_result != rOk)
        return;
    XPtr<XChPosition> position(object);
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!position || !data || data->GetFactory() != m_owner || data->IsDeleted() ||
        !position->IsValid()) {
        m_result = rRefused;
        return;
    }
    if (hasFlag(position.Get(), pfLinked)) {
        m_result = rLinked;
        return;
    }
    XPtr<XChPosition> parent;
    if (!position->GetParentPastGroup(&parent)) {
        m_result = rRefused; // a root has no peers to share a style with
        return;
    }
    if (!m_parent) {
        // Marks left on the parent's children by earlier work must not count as chosen.
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(parent.Get())) {
            setMark(child.Get(), false);
            if (isGroup(child.Get())) {
                for (const XPtr<XChPosition> &member : XChPosition::ChildrenOf(child.Get()))
                    setMark(member.Get(), false);
            }
        }
        XPtr<XObj> hierarchy;
        parent->GetHierarchy(&hierarchy);
        m_hierarchy = XPtr<XChHierarchyEdit>(hierarchy.Get());
        if (!m_hierarchy) {
            m_result = rRefused; // nothing could be changed without the hierarchy
            return;
        }
        m_parent = parent;
    } else if (parent.Get() != m_parent.Get()) {
        m_result = rRefused;
        return;
    }
    if (isGroup(position.Get()))
        return; // a group is no peer: its members are chosen on their own
    if (behaviourOf(m_style) == ssSideGroup && position->GetKind() == pkAssistant)
        return; // assistants stay beside their parent
    if (data->IsMarked())
        return; // offered twice
    data->SetMark(true);
    m_marked.push_back(position);
    ++m_count;
}

bool CBranchStyleCollector::WillChange() const
{
    return m_result == rOk && m_parent && m_hierarchy &&
           (m_count > 0 || behaviourOf(m_style) == ssSideGroup);
}

// ---- applying ----

void CBranchStyleCollector::Apply()
{
    if (m_applied)
        return;
    m_applied = true;
    if (m_result == rOk && m_parent && m_hierarchy) {
        m_parent->GetSideGroup(&m_sideGroup);
        if (behaviourOf(m_style) == ssSideGroup)
            applySideGroup();
        else if (m_count > 0 && choiceIn(m_parent.Get()).all)
            applyToParent();
        else if (m_count > 0)
            applyOwnGroup();
    }
    unmarkAll();
}

// The members of a parent or group that take part in a choice: its valid children other than
// the leading child it keeps for itself and the parent's side group. For the parent, each of
// its groups counts through its own members (an empty group does not count).
CBranchStyleCollector::Choice CBranchStyleCollector::choiceIn(XChPosition *holder)
{
    Choice choice;
    const XPtr<XChPosition> leading = leadingOf(holder);
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(holder)) {
        if (child.Get() == leading.Get() || child.Get() == m_sideGroup.Get() || !child->IsValid())
            continue;
        if (holder == m_parent.Get() && isGroup(child.Get())) {
            const Choice inGroup = choiceIn(child.Get());
            if (inGroup.members == 0)
                continue;
            ++choice.members;
            choice.all = choice.all && inGroup.all;
            if (!choice.first)
                choice.first = inGroup.first;
            continue;
        }
        ++choice.members;
        if (isMarked(child.Get())) {
            if (!choice.first)
                choice.first = child;
        } else {
            choice.all = false;
        }
    }
    choice.all = choice.all && choice.members > 0 && choice.first;
    return choice;
}

// The chosen peers in the parent's order: its children and the members of its groups, past the
// leading children and the side group.
void CBranchStyleCollector::gather()
{
    m_gathered.clear();
    const XPtr<XChPosition> leading = leadingOf(m_parent.Get());
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(m_parent.Get())) {
        if (child.Get() == leading.Get() || child.Get() == m_sideGroup.Get())
            continue;
        if (!isGroup(child.Get())) {
            if (isMarked(child.Get()))
                m_gathered.push_back(child);
            continue;
        }
        const XPtr<XChPosition> groupLeading = leadingOf(child.Get());
        for (const XPtr<XChPosition> &member : XChPosition::ChildrenOf(child.Get())) {
            if (member.Get() != groupLeading.Get() && isMarked(member.Get()))
                m_gathered.push_back(member);
        }
    }
}

std::vector<XPtr<XChPosition>> CBranchStyleCollector::groupsOfParent()
{
    std::vector<XPtr<XChPosition>> groups;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(m_parent.Get())) {
        if (isGroup(child.Get()) && child.Get() != m_sideGroup.Get())
            groups.push_back(child);
    }
    return groups;
}

void CBranchStyleCollector::resetGroupStyle(XChPosition *group, const Choice &choice)
{
    if (choice.all && choice.first)
        m_hierarchy->SetBranchStyle(group, 0, choice.first->GetID());
}

void CBranchStyleCollector::applySideGroup()
{
    if (m_count > 0) {
        if (!m_sideGroup)
            m_hierarchy->CreateSideGroup(m_parent.Get(), &m_sideGroup);
        if (m_sideGroup) {
            gather();
            // A group (or the parent) left without any peer of its own takes no style.
            for (const XPtr<XChPosition> &group : groupsOfParent())
                resetGroupStyle(group.Get(), choiceIn(group.Get()));
            resetGroupStyle(m_parent.Get(), choiceIn(m_parent.Get()));
            for (const XPtr<XChPosition> &peer : m_gathered) {
                moveUnder(peer.Get(), m_sideGroup.Get());
                setMark(peer.Get(), false);
            }
        }
    }
    m_hierarchy->SetBranchStyleEverywhere(m_parent.Get(), m_style);
}

void CBranchStyleCollector::applyToParent()
{
    gather();
    XChPosition *parent = m_parent.Get();
    std::vector<std::pair<XPtr<XChPosition>, Choice>> fullGroups;
    for (const XPtr<XChPosition> &group : groupsOfParent()) {
        Choice choice = choiceIn(group.Get());
        if (choice.all)
            fullGroups.emplace_back(group, choice);
    }
    const Choice ofParent = choiceIn(parent);
    const bool grouped = hasFlag(parent, pfGroupedBranch);
    const bool reset = behaviourOf(m_style) == ssReset;
    const std::int32_t given = reset ? 0 : m_style;

    // The peer-group bit would make the change reach the parent's peers: it is lifted for the
    // change and put back with its value afterwards.
    const bool peerGroup = hasFlag(parent, pfPeerGroup);
    const std::int32_t peerValue = parent->GetPeerGroupValue();
    if (peerGroup)
        parent->SetPeerGroup(false, 0);
    if (grouped)
        m_hierarchy->SetBranchStyle(parent, given, ofParent.first ? ofParent.first->GetID() : -1);
    else
        m_hierarchy->SetBranchStyleEverywhere(parent, given);
    if (peerGroup)
        parent->SetPeerGroup(true, peerValue);

    // Assistants do not stay in groups once the parent itself carries the style.
    for (const XPtr<XChPosition> &peer : m_gathered) {
        if (peer->GetKind() != pkAssistant)
            continue;
        const XPtr<XChPosition> up = parentOf(peer.Get());
        if (up && up.Get() != parent)
            moveUnder(peer.Get(), parent);
    }
    for (const auto &[group, choice] : fullGroups)
        resetGroupStyle(group.Get(), choice);

    if (reset) {
        XChPosition *carrier = parent;
        std::vector<XPtr<XChPosition>> children;
        if (grouped) {
            children = XChPosition::ChildrenOf(parent);
            carrier = children.empty() ? nullptr : children.front().Get();
        }
        if (carrier)
            m_hierarchy->SetBranchStyleEverywhere(carrier, m_style);
    }
}

void CBranchStyleCollector::applyOwnGroup()
{
    gather();
    if (m_gathered.empty())
        return;
    XPtr<XChPosition> group = reusableGroup();
    if (!group) {
        const XPtr<XChPosition> before = placeOfNewGroup();
        if (!m_hierarchy->CreateGroup(m_parent.Get(), &group) || !group)
            return; // the hierarchy made no group: nothing is moved
        moveBefore(group.Get(), before.Get());
        for (const XPtr<XChPosition> &peer : m_gathered)
            moveUnder(peer.Get(), group.Get());
    }
    m_hierarchy->SetBranchStyleEverywhere(group.Get(), m_style);
}

// The group the chosen peers already fill, when the parent lays its branch out through groups:
// every chosen peer stands in it and every valid member of it is chosen. A group that lays out
// its members in the reset style on its own is not taken over.
XPtr<XChPosition> CBranchStyleCollector::reusableGroup()
{
    if (!hasFlag(m_parent.Get(), pfGroupedBranch))
        return {};
    XPtr<XChPosition> group;
    for (const XPtr<XChPosition> &peer : m_gathered) {
        XPtr<XChPosition> up = parentOf(peer.Get());
        if (!isGroup(up.Get()) || (group && up.Get() != group.Get()))
            return {};
        group = up;
    }
    for (const XPtr<XChPosition> &member : XChPosition::ChildrenOf(group.Get())) {
        if (member->IsValid() && !isMarked(member.Get()))
            return {};
    }
    if (!hasFlag(group.Get(), pfGroupedBranch) && behaviourOf(group->GetBranchStyle()) == ssReset)
        return {};
    return group;
}

// Where a new group goes: in front of the first child of the parent that is chosen itself or
// holds a chosen member (its leading child excepted); null (the end) when none does.
XPtr<XChPosition> CBranchStyleCollector::placeOfNewGroup()
{
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(m_parent.Get())) {
        if (child.Get() == m_sideGroup.Get())
            continue;
        if (isMarked(child.Get()))
            return child;
        if (!isGroup(child.Get()))
            continue;
        const XPtr<XChPosition> leading = leadingOf(child.Get());
        for (const XPtr<XChPosition> &member : XChPosition::ChildrenOf(child.Get())) {
            if (member.Get() != leading.Get() && isMarked(member.Get()))
                return child;
        }
    }
    return {};
}

void CBranchStyleCollector::moveUnder(XChPosition *position, XChPosition *parent)
{
    CTrackingNesting nesting(m_tracking.Get());
    m_hierarchy->MoveUnder(position, parent);
}

void CBranchStyleCollector::moveBefore(XChPosition *position, XChPosition *before)
{
    CTrackingNesting nesting(m_tracking.Get());
    m_hierarchy->MoveBefore(position, before, tagGroupPlacement);
}

void CBranchStyleCollector::unmarkAll()
{
    for (const XPtr<XChPosition> &position : m_marked)
        setMark(position.Get(), false);
    m_marked.clear();
    m_gathered.clear();
    m_sideGroup.Release();
}

} // namespace kvx
