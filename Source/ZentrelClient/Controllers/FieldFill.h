#pragma once
// CFieldFill: the fill of the cells of the fields a user formats (the ribbon's Field Fill
// Color): with the select tool the fields the selected boxes show (pictures left out) and the
// selected fields, each cell of the box's own layout given the fill, all in one step "field
// fill color"; with the in-place text editor the cell of the field being edited (written with
// the edit). A box whose layout is not its own to change (a conditional form) is left as it is.

#include <cstdint>

namespace kvx {

class CZTController;

class CFieldFill
{
public:
    /// Whether the tool has a field whose cell the fill can go to.
    static bool CanFill(CZTController &controller);
    /// The plain colour `color` (0x00BBGGRR) given; false when nothing took it.
    static bool SetFieldFillColor(CZTController &controller, std::uint32_t color);
};

} // namespace kvx
