#pragma once

// CZTBoxEditLayout: how a box is laid out again while it is edited in place, handed out by
// the box (CZTBox::EditLayout), whose SetInitialLayout and SetEditLayout ask it. From the
// start of an edit to its end the box keeps its own text size and position, so that boxes of
// several charts are edited at once. Both operations keep the box where the user sees it and,
// with a view, repaint the painted area before and after (each grown by 2 pixels) in one
// batch. It keeps nothing but the box.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CZTBox;
class CZTElement;
class CZTField;
class IZTEditView;

class CZTBoxEditLayout
{
public:
    explicit CZTBoxEditLayout(CZTBox &box)
        : m_box(box)
    {}

    /// Lays the fields out again as editing starts (`begin`: every field's name shown, the
    /// text size and position noted, the box kept centred) or ends (at the noted text size,
    /// cut to the box's limits, the box put back where it was). `element` is not used.
    void SetInitialLayout(IZTEditView *view, bool begin, CZTElement **element);
    /// Lays the fields out again with room for the editor of `field` at `editRect` (chart
    /// inches) through `layout` (none: the position's); the box moves so that the field
    /// stays under its editor. Without a field: the whole box, and at the end of an edit
    /// (`begin` false) the box put back where it was.
    void SetEditLayout(IZTEditView *view, CZTField *field, const CDRect &editRect, bool begin,
                       kvxl6::ILSBoxLayout *layout);
    /// The text size and position noted when the last edit of the box started. An end
    /// without an edit open leaves the box where it is.
    CDSize GetEditTextSize() const;
    CDPoint GetEditPosition() const;

private:
    /// The text size an edit lays the fields out to: at `begin`, or when no edit of the box
    /// is open, the current one, noted with the position (the edit is open from then on);
    /// else the one noted.
    CDSize editTextSize(bool begin);
    /// The end of an edit: the box back at the noted position; no edit open any more.
    void editEnd();
    /// The outer size of the laid-out fields becomes the natural and the adjusted size.
    void editResize();

    CZTBox &m_box;
};

} // namespace kvx
