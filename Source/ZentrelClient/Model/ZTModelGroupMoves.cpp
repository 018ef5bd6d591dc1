// The group actions that move boxes without demotion levels: a box indented or outdented by
// one level in a stepped list, a box taken out of its group, and boxes gathered into a group
// beside their manager's other subordinates (or added to the group of that side there is).

#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PosLayout.h"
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

/// A level that no box takes: a promote that gives it goes one further, a demote one less.
constexpr int kNoLevel = -1;

void GroupMovesPlace(XProject &project, int kind, XChPosition *moved, XChPosition *reference)
{
    project.ExecuteCommand(XCommand(kind, reference, moved));
}

void GroupMovesSide(XProject &project, XChPosition *group, int side)
{
    XPropAuto<CGroupLayoutProp> layout(CGroupLayout::mGroupAction);
    layout.m_groupAction = side;
    project.ExecuteCommand(XCommand::ForValue(group, &layout));
}

} // namespace

void RunBoxLevels(XProject &project, const std::vector<CZTBox *> &boxes, bool demote)
{
    for (CZTBox *box : boxes) {
        XChPosition *position = box->GetXPosition();
        const int kind = KindOf(position);
        XChPosition *manager = ManagerOf(position);
        if (!IsBoxKind(kind) || kind == 3 || !IsSteppedList(BranchStyleOf(manager)))
            continue;
        int level = LevelOf(position) + (demote ? 1 : -1);
        if (level == kNoLevel)
            level = demote ? 0 : -2;
        // After the nearest box before it that stands at the new level or further out.
        const std::vector<XChPosition *> peers = SubordinatesOf(manager);
        auto at = std::find(peers.begin(), peers.end(), position);
        XChPosition *anchor = nullptr;
        while (at != peers.begin()) {
            --at;
            if (LevelOf(*at) <= level) {
                anchor = *at;
                break;
            }
        }
        GroupMovesPlace(project, ckMoveAfter, position, anchor);
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mFurther);
        layout.m_further = level;
        project.ExecuteCommand(XCommand::ForValue(position, &layout));
    }
}

void RunUngroup(XProject &project, const std::vector<CZTBox *> &boxes)
{
    for (CZTBox *box : boxes) {
        XChPosition *position = box->GetXPosition();
        if (!IsBoxKind(KindOf(position)) || (FlagsOf(position) & kNotGroupable) ||
            KindOf(ManagerOf(position)) != kGroupKind)
            continue;
        CXObjList alone;
        alone.AddTail(position);
        project.ExecuteCommand(XCommand(static_cast<XIterator *>(&alone), std::int32_t(0)));
        XChPosition *group = ManagerOf(position);
        if (!group || !(FlagsOf(group) & kDemoted))
            continue;
        // A demoted group left behind stands among the demoted ones of its side.
        const std::vector<XChPosition *> peers = SubordinatesOf(ManagerOf(group));
        std::size_t leading = 0;
        while (leading < peers.size() && (FlagsOf(peers[leading]) & kDemoted))
            ++leading;
        if (std::find(peers.begin(), peers.begin() + std::ptrdiff_t(leading), group) !=
            peers.begin() + std::ptrdiff_t(leading)) {
            GroupMovesPlace(project, ckMoveBefore, group,
                            leading < peers.size() ? peers[leading] : nullptr);
        } else {
            std::size_t trailing = peers.size();
            while (trailing > 0 && (FlagsOf(peers[trailing - 1]) & kDemoted))
                --trailing;
            GroupMovesPlace(project, ckMoveAfter, group,
                            trailing > 0 ? peers[trailing - 1] : nullptr);
        }
        GroupMovesSide(project, group, 0);
    }
}

void RunGroupSide(XProject &project, const std::vector<CZTBox *> &boxes, bool left)
{
    // Each grouping manager once, with its boxes in selection order.
    std::vector<std::pair<XChPosition *, std::vector<XChPosition *>>> managers;
    for (CZTBox *box : boxes) {
        XChPosition *position = box->GetXPosition();
        XChPosition *manager = GroupingManagerOf(position);
        auto found = std::find_if(managers.begin(), managers.end(),
                                  [manager](const auto &entry) { return entry.first == manager; });
        if (found == managers.end())
            managers.emplace_back(manager, std::vector<XChPosition *>{position});
        else
            found->second.push_back(position);
    }
    const std::uint32_t side = left ? kLeftGroup : kRightGroup;
    for (auto &[manager, positions] : managers) {
        CXObjList list;
        for (XChPosition *position : positions)
            list.AddTail(position);
        std::vector<XChPosition *> peers = SubordinatesOf(manager);
        if (!left)
            std::reverse(peers.begin(), peers.end());
        auto existing = std::find_if(peers.begin(), peers.end(), [side](XChPosition *peer) {
            return (FlagsOf(peer) & side) && !(FlagsOf(peer) & kDemoted);
        });
        if (existing != peers.end()) {
            // The group of that side takes them after its last box. Each goes right after
            // that box in turn, so the list is handed over last first: they stand in order.
            const std::vector<XChPosition *> members = SubordinatesOf(*existing);
            CXObjList lastFirst;
            for (auto at = positions.rbegin(); at != positions.rend(); ++at)
                lastFirst.AddTail(*at);
            if (!members.empty())
                project.ExecuteCommand(
                    XCommand(static_cast<XObj *>(&lastFirst), members.back(), 0));
            continue;
        }
        int style = 0;
        for (XChPosition *position : positions) {
            const int managerStyle = BranchStyleOf(ManagerOf(position));
            if (StyleKind(managerStyle) != kAssistantStyleKind) {
                style = managerStyle;
                break;
            }
        }
        project.ExecuteCommand(XCommand(static_cast<XIterator *>(&list), std::int32_t(style)));
        XChPosition *group = ManagerOf(positions.front());
        if (KindOf(group) == kGroupKind) {
            std::vector<XChPosition *> now = SubordinatesOf(manager);
            if (!left)
                std::reverse(now.begin(), now.end());
            auto plain = std::find_if(now.begin(), now.end(), [](XChPosition *peer) {
                return !(FlagsOf(peer) & kDemoted);
            });
            if (plain != now.end() && *plain != group)
                GroupMovesPlace(project, left ? ckMoveBefore : ckMoveAfter, group, *plain);
        }
        GroupMovesSide(project, group, left ? 1 : 2);
    }
}

} // namespace kvx::model_groups
