#pragma once
// ZT4::CContentLayoutApplier: the content layout a box's "boxLayoutRef" names, set on the box
// a read made for it by a command of the project, as the position style whose layout the box
// is drawn with. Only a layout that differs from the one the box is drawn with as it was made
// (its chart's design) is set: a box whose layout is its chart's keeps none of its own. A
// reference to no layout read sets nothing.

namespace kvx {
class CPosition;
class CProject;
} // namespace kvx

namespace ZT4 {

class CPos;

class CContentLayoutApplier
{
public:
    /// Whether `box`, made for `object`, is drawn with another layout than the one named.
    static bool Needed(const CPos &object, kvx::CPosition &box);
    /// Sets on `box`, made for `object`, the layout its element names.
    static void Apply(kvx::CProject &project, const CPos &object, kvx::CPosition &box);
};

} // namespace ZT4
