#pragma once

// CPositionRows: how a box's children follow its branch style (their kinds and their employee
// rows in a multi-row branch), the renumbering of rows after a read, and the group order.

#include <cstdint>

namespace kvx {

class CPosition;

class CPositionRows
{
public:
    /// The children take up the branch style `style` that replaced `old`.
    static void FollowStyle(CPosition &box, std::int32_t style, std::int32_t old);
    /// Numbers the ordinary children into rows of the multi-row style `style`: a change of
    /// stored row starts a new row, and so does a full one.
    static void NumberRows(CPosition &box, std::int32_t style);
    /// Places the children not yet in a row behind the last row, widening the rows where the
    /// stored ones hold more boxes than the style allows.
    static void Normalize(CPosition &box);
    /// Puts the groups and ordinary children into the group order.
    static void SortGroups(CPosition &box);
};

} // namespace kvx
