#pragma once

// The layout items that touch an item of a version-6 box layout across one of its edges, and
// the border those items share with it there. The in-place field editor and the box layout
// editors use them so that a border drawn on one side of a line between two cells is the
// border on the other side too.

#include <vector>

namespace kvxl6 {
class ILSItem;
}

namespace kvx {

/// Box edges: 1 left, 2 top, 3 right, 4 bottom; the opposite of 1 is 3 and of 2 is 4.
enum EBoxEdge : int {
    beLeft = 1,
    beTop = 2,
    beRight = 3,
    beBottom = 4,
};

/// What GetItemsByEdge found: 0 without an item or a list; else 1, with 2 when items were
/// appended and 4 when a touching cell holds no items.
enum EEdgeItems : int {
    eiNone = 0,
    eiSearched = 1,
    eiAppended = 2,
    eiEmptyCell = 4,
};

/// Appends to `items` the items touching `item` across `edge`: on the left or right its
/// neighbour in the same cell when it has one, else the nearest item of each touching cell;
/// above or below every item of each touching cell. Merged cells count as their owner; the
/// search for an owner stops at the grid's first column and row.
int GetItemsByEdge(kvxl6::ILSItem *item, int edge, std::vector<kvxl6::ILSItem *> *items);

/// Gives the touching items across `edge` the item's border on their opposite edge (reduced,
/// above and below, to what every item of the item's cell shares); an item of a merged cell
/// only loses its line there when its border differs. False without an item or when nothing
/// could be searched.
bool setAdjacentEdge(kvxl6::ILSItem *item, int edge);

} // namespace kvx
