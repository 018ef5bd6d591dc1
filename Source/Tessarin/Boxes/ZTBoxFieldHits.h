#pragma once

// CZTBoxFieldHits: which label or field of a box's content lies under a point, and where the
// box's fields begin, handed out by the box (CZTBox::FieldHits) to its hit answers and to the
// contour that lines connectors up with the fields (ZTBoxHitTest.cpp). Points and rectangles
// in chart inches; a point lies in a rectangle when left <= x < right and top <= y < bottom.
// It keeps nothing but the box.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CBoxHitTestInfo;
class CZTBox;
class CZTBoxLayoutInfo;
class CZTField;
class CZTLabel;
enum EHitTestType : int;

class CZTBoxFieldHits
{
public:
    explicit CZTBoxFieldHits(CZTBox &box)
        : m_box(box)
    {}

    /// Names in `info` the label or field under the point and answers its hit type.
    EHitTestType GetLabelElHitTestType(CBoxHitTestInfo &info, int selectionType,
                                       const CDPoint &point);
    /// The label (or with `fieldsOnly` the field) under the point in `info` (the current
    /// content layout when null), its sub-boxes and record boxes searched too; its rectangle
    /// goes to `rect` when given. Null for none.
    CZTLabel *GetFieldOrLabel(const CDPoint &point, CDRect *rect, bool fieldsOnly,
                              CZTBoxLayoutInfo *info);
    CZTField *GetField(const CDPoint &point, CDRect *rect);
    /// Where the box's fields begin: the left of the field text highest in the box (the one
    /// with the smallest middle, its cell origin moved by its text origin; bands above and
    /// below left out) and its middle; without such a field the border's left and vertical
    /// middle. The lowest field for the bottom.
    CDPoint GetTopFieldPosition();
    CDPoint GetBottomFieldPosition();

private:
    CZTBox &m_box;
};

} // namespace kvx
