#pragma once
// CFieldBorders: the borders of the cells of the fields a user formats (the ribbon's Field
// Borders): with the select tool the cells of the selected boxes and the selected fields, in
// one step "field border" (the outer edges of the cells taken together by the choice's side;
// No Border and All Borders every edge of every cell); with the in-place text editor the cell
// of the field being edited (written with the edit). The choices, 0 to 8: no border, top,
// bottom, left, right, top and bottom, all borders, outside borders, thick outside borders.

namespace kvx {

class CZTController;

class CFieldBorders
{
public:
    static constexpr int kChoices = 9;

    /// Whether the tool has a field whose cell a border can go to.
    static bool CanBorder(CZTController &controller);
    /// The choice `choice` (0 to 8) given; false when nothing took it.
    static bool SetFieldBorders(CZTController &controller, int choice);
};

} // namespace kvx
