#pragma once
// ZT4::CBoxFlagsApplier: what a "boxView" element says of a box's showing, set on the box a
// read made for it by a command of the project: collapsed, hidden, its picture hidden, its
// width and height taken from its content, and the box's own displacement from its branch
// entry. Only what differs from the box as it was made is set. Run once the whole chart is
// built, so that a collapsed box already holds the boxes it hides.

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPos;

class CBoxFlagsApplier
{
public:
    /// Whether `box`, made for `object`, has anything to be set.
    static bool Needed(const CPos &object, kvx::CPosition &box);
    /// Sets on `box`, made for `object`, the showing its element gives it.
    static void Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box);
};

} // namespace ZT4
