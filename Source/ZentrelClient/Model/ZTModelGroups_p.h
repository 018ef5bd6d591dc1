#pragma once
// What the chart model's group actions share (ZTModelGroups.cpp, ZTModelGroupMoves.cpp,
// ZTModelGroupDemotion.cpp): the questions asked of a box of the chart's tree and of its
// position, the group information of a group box, and the actions themselves, each run on the
// boxes that allow it, every command straight through the project so that all of them belong
// to the step the model has open.

#include <cstdint>
#include <vector>

namespace kvx {

class CZTBox;
class CZTGroupBox;
class XChPosition;
class XProject;

namespace model_groups {

/// Position kinds and flags the actions read.
constexpr int kGroupKind = 6;
constexpr int kAssistantStyleKind = 21;
constexpr int kListStyleKind = 22;
constexpr std::uint32_t kNotGroupable = 0x4;
constexpr std::uint32_t kHasGroups = 0x8;
constexpr std::uint32_t kDemoted = 0x4000;
constexpr std::uint32_t kRightGroup = 0x10000;
constexpr std::uint32_t kLeftGroup = 0x20000;
constexpr std::uint32_t kGroupFlags = kDemoted | kRightGroup | kLeftGroup;

/// A branch style's kind (its low five bits).
inline int StyleKind(int style)
{
    return style & 0x1F;
}
/// The stepped variants of the list style.
inline bool IsSteppedList(int style)
{
    return StyleKind(style) == kListStyleKind &&
           ((style & 0xFF16) == 0x216 || (style & 0xFF16) == 0x316);
}

int KindOf(XChPosition *position);
std::uint32_t FlagsOf(XChPosition *position);
int NodeKind(CZTGroupBox *node);
std::uint32_t NodeFlags(CZTGroupBox *node);
bool IsBoxKind(int kind);
/// The direct manager of `position` (a group node too); null for none.
XChPosition *ManagerOf(XChPosition *position);
/// The first manager above `position` that is no group node (kinds 1 to 4); its owner when
/// there is none.
XChPosition *GroupingManagerOf(XChPosition *position);
/// The subordinates of `position` in order.
std::vector<XChPosition *> SubordinatesOf(XChPosition *position);
/// Part 2 of the position's branch layout; 0 without one.
int BranchStyleOf(XChPosition *position);
/// The indentation level of a stepped list (part 0x1000 of the position layout); -1 for none.
int LevelOf(XChPosition *position);

/// What a group box tells the actions.
struct CGroupInfo
{
    CZTGroupBox *node = nullptr;
    std::uint32_t flags = 0; ///< its position's flags masked with 0x34000
    int boxChildren = 0;     ///< children standing as boxes (kinds 2 to 4)
    int demotion = 0;        ///< for a demoted group the contour's demotion, else 0
    int groupDemote = 0;     ///< what the layout made of its demotion
    int depth = 0;           ///< the nested boxes below the group's parent
    bool left() const { return (flags & kLeftGroup) != 0; }
    bool right() const { return (flags & kRightGroup) != 0; }
};
CGroupInfo GroupInfoOf(CZTGroupBox *group);

/// The actions a single box allows.
int AllowedFor(CZTBox *box);

// The actions, each on the boxes that allow it, in selection order.
void RunBoxLevels(XProject &project, const std::vector<CZTBox *> &boxes, bool demote);
void RunUngroup(XProject &project, const std::vector<CZTBox *> &boxes);
void RunGroupSide(XProject &project, const std::vector<CZTBox *> &boxes, bool left);
void RunDemote(XProject &project, const std::vector<CZTBox *> &boxes, bool left);
void RunPromote(XProject &project, const std::vector<CZTBox *> &boxes);

} // namespace model_groups
} // namespace kvx
