// The chart model's group actions on boxes: which of the eight actions a selection allows (each
// box asked alone, by the branch style of its parent and the groups it stands in), and the run
// of one action as one step named after it, on the boxes that allow it. The actions' commands
// go straight through the project, so that they all belong to that step; the project keeps no
// undo record of a regrouping (the step empties the history), a box's level in a stepped list
// it keeps.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelGroups_p.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <algorithm>

namespace kvx {

namespace model_groups {

int KindOf(XChPosition *position)
{
    return position ? position->GetKind() : 0;
}

std::uint32_t FlagsOf(XChPosition *position)
{
    return position ? position->GetFlags(false) : 0;
}

int NodeKind(CZTGroupBox *node)
{
    return node ? KindOf(node->GetXPosition()) : 0;
}

std::uint32_t NodeFlags(CZTGroupBox *node)
{
    return node ? FlagsOf(node->GetXPosition()) : 0;
}

bool IsBoxKind(int kind)
{
    return kind >= 2 && kind <= 4;
}

XChPosition *ManagerOf(XChPosition *position)
{
    XPtr<XChPosition> parent;
    if (!position || !position->GetParent(&parent))
        return nullptr;
    return parent.Get(); // the hierarchy keeps it
}

XChPosition *GroupingManagerOf(XChPosition *position)
{
    XChPosition *owner = ManagerOf(position);
    for (XChPosition *at = owner; at; at = ManagerOf(at)) {
        const int kind = KindOf(at);
        if (kind >= 1 && kind <= 4)
            return at;
    }
    return owner;
}

std::vector<XChPosition *> SubordinatesOf(XChPosition *position)
{
    std::vector<XChPosition *> subordinates;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position))
        subordinates.push_back(child.Get());
    return subordinates;
}

int BranchStyleOf(XChPosition *position)
{
    CDataUnknown *data = position ? position->AsDataUnknown() : nullptr;
    XPropAuto<CBranchLayoutProp> style(CBranchLayout::mBranchStyle);
    if (!data || !data->GetProp(&style, false) || !(style.m_members & CBranchLayout::mBranchStyle))
        return 0;
    return style.m_branchStyle;
}

int LevelOf(XChPosition *position)
{
    CDataUnknown *data = position ? position->AsDataUnknown() : nullptr;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mFurther);
    if (!data || !data->GetProp(&layout, false) || !(layout.m_members & CPosLayout::mFurther))
        return -1;
    return layout.m_further;
}

namespace {

/// The most boxes nested below `node`: a group counts no level and is walked through (one of
/// the assistant style is left out), a box counts one with what lies below it.
int GroupsDepthBelow(CZTGroupBox *node)
{
    int deepest = 0;
    if (!node)
        return deepest;
    for (CZTGroupBox *child : node->GetChildList()) {
        if (!child)
            continue;
        int depth = 0;
        if (NodeKind(child) == kGroupKind) {
            if (StyleKind(child->GetLayoutStyle()) == kAssistantStyleKind)
                continue;
            depth = GroupsDepthBelow(child);
        } else {
            depth = 1 + (child->HasChilds() ? GroupsDepthBelow(child) : 0);
        }
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

} // namespace

CGroupInfo GroupInfoOf(CZTGroupBox *group)
{
    CGroupInfo info;
    info.node = group;
    if (!group)
        return info;
    info.flags = NodeFlags(group) & kGroupFlags;
    for (CZTGroupBox *child : group->GetChildList())
        if (child && IsBoxKind(NodeKind(child)))
            ++info.boxChildren;
    if (info.flags & kDemoted)
        info.demotion = int(static_cast<CZTNodeContour *>(group)->DemoteLevel());
    info.groupDemote = group->GroupDemote();
    info.depth = GroupsDepthBelow(group->GetParent());
    return info;
}

int AllowedFor(CZTBox *box)
{
    CZTGroupBox *parent = box ? box->GetParent() : nullptr;
    if (!parent || box->IsFreeForm())
        return 0;
    const int style = parent->GetLayoutStyle();
    if (IsSteppedList(style)) {
        const int level = LevelOf(box->GetXPosition());
        CZTGroupBox *previous = parent->GetPrevChild(box);
        CZTGroupBox *next = parent->GetNextChild(box);
        int allowed = 0;
        if (previous || (next && LevelOf(next->GetXPosition()) <= level))
            allowed |= gafPromoteBox;
        if (next || (previous && LevelOf(previous->GetXPosition()) >= level))
            allowed |= gafDemoteBox;
        return allowed;
    }
    if (StyleKind(style) == kAssistantStyleKind) {
        int allowed = gafGroupLeft | gafGroupRight;
        XChPosition *grand = parent->GetParent() ? parent->GetParent()->GetXPosition() : nullptr;
        if (grand && ((FlagsOf(grand) & kHasGroups) || !SubordinatesOf(grand).empty()))
            allowed |= gafGroupLeft | gafGroupRight | gafDemoteLeft | gafDemoteRight;
        return allowed;
    }
    if (NodeKind(parent) == kGroupKind && parent->GetParent()) {
        const CGroupInfo group = GroupInfoOf(parent);
        int allowed = 0;
        if (group.groupDemote < group.depth) {
            if (group.groupDemote == 0)
                allowed |= gafDemoteLeft | gafDemoteRight;
            else
                allowed |= group.right() ? gafDemoteRight : gafDemoteLeft;
        }
        if (group.groupDemote > 0)
            allowed |= gafPromote;
        allowed |= gafGroupLeft | gafGroupRight;
        if (group.boxChildren > 1)
            allowed |= gafUngroup;
        return allowed;
    }
    // The leading children that stand as no box of their own do not count.
    int counted = 0;
    bool leading = true;
    for (CZTGroupBox *child : parent->GetChildList()) {
        if (leading && !IsBoxKind(NodeKind(child)))
            continue;
        leading = false;
        ++counted;
    }
    return counted > 1 ? gafGroupLeft | gafGroupRight | gafDemoteLeft | gafDemoteRight : 0;
}

} // namespace model_groups

namespace {

CZTBox *ModelGroupsBoxOf(CZTElement *element)
{
    if (!element || element->GetType() != zteBox)
        return nullptr;
    auto *node = dynamic_cast<CZTGroupBox *>(element);
    return node ? node->AsBox() : nullptr;
}

std::uint32_t ModelGroupsStepText(int action)
{
    namespace mst = nmModelStepText;
    switch (action) {
    case gafGroupLeft:
        return mst::kGroupLeft;
    case gafGroupRight:
        return mst::kGroupRight;
    case gafDemoteLeft:
        return mst::kDemoteLeft;
    case gafDemoteRight:
        return mst::kDemoteRight;
    case gafPromote:
        return mst::kPromote;
    case gafUngroup:
        return mst::kUngroup;
    case gafDemoteBox:
        return mst::kDemoteBox;
    case gafPromoteBox:
        return mst::kPromoteBox;
    default:
        return 0;
    }
}

} // namespace

int CZTModel::GetAllowedGroupActions(const CZTElementList &elements)
{
    int allowed = 0;
    for (CZTElement *element : elements)
        allowed |= model_groups::AllowedFor(ModelGroupsBoxOf(element));
    return allowed;
}

bool CZTModel::DoGroupAction(const CZTElementList &elements, int action)
{
    namespace mg = model_groups;
    XChProject *project = StepProject();
    const std::uint32_t stepText = ModelGroupsStepText(action);
    if (!project || stepText == 0)
        return false;
    // Every box is asked alone, before anything changes.
    std::vector<CZTBox *> taking;
    for (CZTElement *element : elements) {
        CZTBox *box = ModelGroupsBoxOf(element);
        if ((mg::AllowedFor(box) & action) &&
            std::find(taking.begin(), taking.end(), box) == taking.end())
            taking.push_back(box);
    }
    if (taking.empty() || !std::all_of(taking.begin(), taking.end(), [this](CZTBox *box) {
            return IsChangeable(box->GetXPosition());
        }))
        return false;
    CZTTransaction step(this, clientString(stepText));
    switch (action) {
    case gafDemoteBox:
    case gafPromoteBox:
        mg::RunBoxLevels(*m_pProject, taking, action == gafDemoteBox);
        break;
    case gafUngroup:
        mg::RunUngroup(*m_pProject, taking);
        break;
    case gafGroupLeft:
    case gafGroupRight:
        mg::RunGroupSide(*m_pProject, taking, action == gafGroupLeft);
        break;
    case gafDemoteLeft:
    case gafDemoteRight:
        mg::RunDemote(*m_pProject, taking, action == gafDemoteLeft);
        break;
    default:
        mg::RunPromote(*m_pProject, taking);
        break;
    }
    if (IsFailureCode(project->GetResult())) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
