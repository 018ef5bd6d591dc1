#pragma once

// The few questions the box records of an older chart body ask the positions the box tree
// made: a position's kind, its parent, its group (the assistant group it holds), the branch a
// box's records style, the links below a branch's owner and the line of each role a link
// draws (a box's connector of that id).
//
// The older layouts name a line by its link and role; a box read from a file holds no
// connector until one is styled, so the line a record styles is made on first use (with the
// connector's own initial look) and found again by the records after it.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {
class CPosition;
class XChPosition;
class XObj;
class XProperty;
} // namespace kvx

namespace ZTX {

class CReader;

class CBoxPositionOps
{
public:
    /// The kinds the formatting records pass over: the sub-chart's top and the groups.
    static bool IsContainer(kvx::XChPosition *position);
    /// The position that holds `position` (a group's owner, a box's manager or group); null
    /// for the sub-chart's top.
    static kvx::CPosition *ParentOf(kvx::XChPosition *position);
    /// The assistant group `position` holds; null when none.
    static kvx::CPosition *GroupOf(kvx::XChPosition *position);
    /// Whether `position` is the group its parent holds.
    static bool IsParentsGroup(kvx::XChPosition *position);
    /// The position a box's branch records style: with an assistants header (`assistants`)
    /// the branch position's group, otherwise the branch position itself, or its parent when
    /// it is its parent's group. Null when there is none.
    static kvx::CPosition *StylingTarget(kvx::XChPosition *branch, bool assistants);

    /// `property` made a whole look of `members` for `target`: the members it lacks take what
    /// `target` shows now, those `target` shows none of keep `property`'s own values. A look
    /// is kept as one shared format of all its members, so a position refuses part of one it
    /// does not hold yet (and a refused command stops the rest of the read's step).
    static void CompleteLook(kvx::XChPosition *target, kvx::XProperty &property,
                             std::int32_t members);

    /// The number of links below `owner`: its children in order, its assistant group left out
    /// (the group's lines are its own branch's).
    static int LinkCount(kvx::XChPosition *owner);
    /// The position of link `index` of `owner` into `out` (null when none); answers -1 for a
    /// link that does not exist, else the link's position kind (1: a box that heads the pair
    /// of co-managers below it).
    static int Link(kvx::XChPosition *owner, int index, kvx::CPosition **out);
    /// The line of `role` (0 to 5) of `position`: its connector of that id, made when it has
    /// none yet. Null for a position that takes no connector; fails the read with 137 when the
    /// model cannot make one.
    static kvx::XPtr<kvx::XObj> LineOf(CReader &reader, kvx::XChPosition *position, int role);
};

} // namespace ZTX
