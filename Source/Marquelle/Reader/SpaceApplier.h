#pragma once
// ZT4::CSpaceApplier: the spacing a "spaceInfo" element names for a box, set on the box a read
// made for it by a command of the project: the four spacings around the box, as one whole
// record, and only when the box does not already answer them. The distance between groups is
// the chart's, not the box's: it is not set here. The least box size and the widest the box
// may grow that the element holds are set on the box too, unless the box answers them already
// (an element without the widest width leaves it as the box answers it). A box whose element
// names no spacing keeps the spacing and the sizes its chart gives it.

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPos;

class CSpaceApplier
{
public:
    /// Spaces `box`, made for `object`, as the object's spacing entry says.
    static void Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box);
};

} // namespace ZT4
