// The group actions that move boxes between demotion levels: demote left or right puts a box
// one level further out, into the group of that level and side when its manager has one, else
// into a group of its own; promote brings it one level back in. The boxes of one manager are
// handled in selection order against one list of that manager's groups, which learns of the
// groups made on the way, so that later boxes join them. A box that stands in no group beside
// groups of its manager is demoted from level 0, as a box of a group that is not demoted.

#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "ZentrelClient/Model/ZTModelGroups_p.h"

#include <algorithm>
#include <utility>

namespace kvx::model_groups {

namespace {

using CXObjList = nmZTUI::View::CXObjList;

/// One of a manager's children as the run sees it: a group (or a box), made before the run or
/// on the way.
struct CDemotionEntry
{
    XChPosition *group = nullptr;
    CZTGroupBox *node = nullptr; ///< null for a group made on the way
    std::uint32_t flags = 0;
    int demotion = 0;
    int depth = 0;
    int children = 0;
    bool left() const { return (flags & kLeftGroup) != 0; }
    bool right() const { return (flags & kRightGroup) != 0; }
};

/// A manager with the boxes of the selection it manages.
struct CDemotionManager
{
    CZTGroupBox *node = nullptr;
    std::vector<CZTBox *> boxes;
};

/// The managers of the boxes, each once: a box's parent, or past a group its parent's parent.
std::vector<CDemotionManager> DemotionManagers(const std::vector<CZTBox *> &boxes)
{
    std::vector<CDemotionManager> managers;
    for (CZTBox *box : boxes) {
        CZTGroupBox *manager = box->GetParent();
        if (manager && NodeKind(manager) == kGroupKind && manager->GetParent())
            manager = manager->GetParent();
        if (!manager)
            continue;
        auto found = std::find_if(managers.begin(), managers.end(),
                                  [manager](const auto &entry) { return entry.node == manager; });
        if (found == managers.end())
            managers.push_back({manager, {box}});
        else
            found->boxes.push_back(box);
    }
    return managers;
}

std::vector<CDemotionEntry> DemotionEntries(CZTGroupBox *manager)
{
    std::vector<CDemotionEntry> entries;
    bool first = true;
    for (CZTGroupBox *child : manager->GetChildList()) {
        if (!child)
            continue;
        const bool skipped = first && StyleKind(child->GetLayoutStyle()) == kAssistantStyleKind;
        first = false;
        if (skipped)
            continue;
        const CGroupInfo info = GroupInfoOf(child);
        entries.push_back({child->GetXPosition(), child, info.flags, info.demotion, info.depth,
                           info.boxChildren});
    }
    return entries;
}

CDemotionEntry *DemotionEntryOf(std::vector<CDemotionEntry> &entries, CZTGroupBox *node)
{
    auto found = std::find_if(entries.begin(), entries.end(),
                              [node](const CDemotionEntry &entry) { return entry.node == node; });
    return found == entries.end() ? nullptr : &*found;
}

/// One box taken out of the group `entry` stands for; the entry goes when it is empty.
void DemotionLeave(std::vector<CDemotionEntry> &entries, CDemotionEntry *&entry)
{
    if (--entry->children > 0)
        return;
    entries.erase(entries.begin() + (entry - entries.data()));
    entry = nullptr;
}

void DemotionGroupLayout(XProject &project, XChPosition *group, int style, int side, int demotion)
{
    XPropAuto<CGroupLayoutProp> layout(CGroupLayout::mBranchStyle | CGroupLayout::mGroupAction |
                                       CGroupLayout::mDemoteLevels);
    layout.m_branchStyle = style;
    layout.m_groupAction = side;
    layout.m_demoteLevels = demotion;
    project.ExecuteCommand(XCommand::ForValue(group, &layout));
}

/// `position` into the group `target` stands for, or into a group of its own at `demotion`
/// on `side`, which joins the entries.
void DemotionMove(XProject &project, std::vector<CDemotionEntry> &entries, CDemotionEntry *target,
                  XChPosition *position, int managerStyle, int demotion, int side,
                  std::uint32_t flags)
{
    if (target && target->demotion == demotion) {
        project.ExecuteCommand(XCommand(ckLinkTo, target->group, position));
        ++target->children;
        return;
    }
    CXObjList alone;
    alone.AddTail(position);
    project.ExecuteCommand(XCommand(static_cast<XIterator *>(&alone), std::int32_t(managerStyle)));
    XChPosition *group = ManagerOf(position);
    const int kind = KindOf(group);
    if (kind != 5 && kind != kGroupKind)
        return;
    DemotionGroupLayout(project, group, managerStyle, side, demotion);
    entries.push_back({group, nullptr, flags, demotion, 0, 1});
}

} // namespace

void RunDemote(XProject &project, const std::vector<CZTBox *> &boxes, bool left)
{
    const int outerSide = left ? 3 : 4;
    const std::uint32_t outerFlags = (left ? kLeftGroup : kRightGroup) | kDemoted;
    for (CDemotionManager &manager : DemotionManagers(boxes)) {
        XChPosition *head = manager.node->GetXPosition();
        if (!(FlagsOf(head) & kHasGroups)) {
            // The first demotion under a manager puts its boxes in groups first.
            const int style = BranchStyleOf(head);
            CXObjList list;
            for (CZTBox *box : manager.boxes)
                list.AddTail(box->GetXPosition());
            project.ExecuteCommand(XCommand(static_cast<XIterator *>(&list), std::int32_t(style)));
            if (!(FlagsOf(head) & kHasGroups))
                continue;
            if (SubordinatesOf(head).size() == 1) {
                XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
                branch.m_branchStyle = style;
                project.ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(&list), &branch));
            } else if (XChPosition *group = ManagerOf(manager.boxes.back()->GetXPosition());
                       KindOf(group) == kGroupKind) {
                DemotionGroupLayout(project, group, style, outerSide, 1);
            }
            continue;
        }
        std::vector<CDemotionEntry> entries = DemotionEntries(manager.node);
        const int managerStyle = manager.node->GetLayoutStyle();
        for (CZTBox *box : manager.boxes) {
            int level = 0;
            if (box->GetParent() != manager.node) {
                CDemotionEntry *from = DemotionEntryOf(entries, box->GetParent());
                if (!from || from->depth <= from->demotion)
                    continue; // demoted as far as its branch goes
                level = from->demotion;
                DemotionLeave(entries, from);
            } // else a box in no group beside the manager's groups: it leaves level 0
            CDemotionEntry *target = nullptr;
            if (left) {
                for (CDemotionEntry &entry : entries)
                    if (entry.left() && entry.demotion == level + 1)
                        target = &entry;
            } else {
                for (CDemotionEntry &entry : entries)
                    if (entry.right() && entry.demotion > level) {
                        target = &entry;
                        break;
                    }
            }
            DemotionMove(project, entries, target, box->GetXPosition(), managerStyle, level + 1,
                         outerSide, outerFlags);
        }
    }
}

void RunPromote(XProject &project, const std::vector<CZTBox *> &boxes)
{
    for (CDemotionManager &manager : DemotionManagers(boxes)) {
        std::vector<CDemotionEntry> entries = DemotionEntries(manager.node);
        const int managerStyle = manager.node->GetLayoutStyle();
        for (CZTBox *box : manager.boxes) {
            CDemotionEntry *from = DemotionEntryOf(entries, box->GetParent());
            if (!from)
                continue;
            const int level = from->demotion;
            const bool left = from->left();
            DemotionLeave(entries, from);
            CDemotionEntry *target = nullptr;
            // Back at level 0 a box joins a group that is not demoted, never a peer box.
            const auto takes = [level, left](const CDemotionEntry &entry) {
                if (level == 1)
                    return KindOf(entry.group) == kGroupKind && !(entry.flags & kDemoted);
                return (left ? entry.left() : entry.right()) && entry.demotion == level - 1;
            };
            if (left) {
                for (CDemotionEntry &entry : entries)
                    if (takes(entry)) {
                        target = &entry;
                        break;
                    }
            } else {
                for (CDemotionEntry &entry : entries)
                    if (takes(entry))
                        target = &entry;
            }
            const int side = level == 1 ? (left ? 1 : 2) : (left ? 3 : 4);
            const std::uint32_t flags =
                (left ? kLeftGroup : kRightGroup) | (level == 1 ? 0u : kDemoted);
            DemotionMove(project, entries, target, box->GetXPosition(), managerStyle, level - 1,
                         side, flags);
        }
    }
}

} // namespace kvx::model_groups
