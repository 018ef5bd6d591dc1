#pragma once
// ZT4::CBranchApplier: the arrangement a "branchInfo" element gives the boxes below a box,
// set on the box a read made for it by the project's commands: the branch style and the
// branch's displacement, each only where the box does not already have it. A box whose
// subordinates stand in groups (departments, co-managers) is arranged by its groups: its own
// style is left as the groups give it; its assistants do not count. An assistants group takes
// its own arrangement in the same way, when it is one of the arrangements of assistants.

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPos;

class CBranchApplier
{
public:
    /// Arranges the branch of `box`, made for `object`, as the object's branch entry says.
    /// A co-manager's branch is arranged by the group its subordinates stand in below the box
    /// its co-managers share: with `coManager` its style is left alone.
    static void Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box,
                      bool coManager = false);
};

} // namespace ZT4
