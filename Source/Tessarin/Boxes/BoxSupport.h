#pragma once

// Small operations the box code shares: moving a point, growing a rectangle side by side,
// completing one box style from another, the tests on a position's flag word that the box
// code asks when it lays out and draws, a node's extents from a rectangle, a position's
// comment, a box layout's margins and a property read from a model object. They decide
// nothing beyond what each states.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

namespace nsLayout {
class IContour;
}

class CBoxStyle;
class CDrawing;
class XChPosition;
class XIterator;
class XObj;
class XProperty;

/// `point` moved by (dx, dy), as a new point.
CDPoint MovedPoint(const CDPoint &point, double dx, double dy);

/// `rect` with left − `left`, top − `top`, right + `right`, bottom + `bottom`; negative values
/// shrink it.
CDRect InflatedRect(const CDRect &rect, double left, double top, double right, double bottom);

/// Copies into `target` each of the box style's six values that `target` lacks and `source`
/// holds, and marks it present; values `target` holds stay.
void CompleteBoxStyle(CBoxStyle &target, const CBoxStyle &source);

/// The number of elements `iterator` walks over; 0 without one.
long IteratorCount(XIterator *iterator);

/// Whether the low five bits of a branch style code name an assistant arrangement.
bool IsAssistantBranchStyle(std::int32_t style);

/// The bits of a position's flag word that the box code tests.
enum class EPosFlagTest : std::uint32_t {
    Intermediate = 0x20,
    FieldsNotDrawn = 0x40,
    DotReport = 0x80,
    Collapsed = 0x100,
    Hidden = 0x200,
    FreeForm = 0x100000,
};

/// Whether `flags` carries the bit `test` names.
bool HasPosFlag(std::uint32_t flags, EPosFlagTest test);

/// Sets the extents of the tree node `contour` to `rect` (left, top, right, bottom).
void SetContourExtents(nsLayout::IContour &contour, const CDRect &rect);

/// Whether `annotation` (a drawing bound to a position) is a comment.
bool IsCommentAnnotation(XObj *annotation);
/// The first comment among the drawings bound to `position`, in model order; null for none.
CDrawing *PositionComment(XChPosition *position);

/// The four margins of `layout` into `out`; false, `out` untouched, without a layout or when
/// it keeps no margins.
bool BoxLayoutMargins(kvxl6::ILSBoxLayout *layout, CDRect &out);

/// Reads `property` from `object` (with its conditional formats applied when
/// `conditionalFormats`); an object that holds no properties (or none) leaves the property
/// with no value present and answers false.
bool ReadObjectProp(XObj *object, XProperty &property, bool conditionalFormats);

} // namespace kvx
