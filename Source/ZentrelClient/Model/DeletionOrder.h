#pragma once
// CDeletionOrder: the order in which the objects of one deletion are handed to the project:
// managers before the boxes below them. Each box has its level: one more than the number of
// boxes up its chain of managers that are no sub-chart root or group (-1 for a root or a group
// itself); the boxes take the places of the boxes in that order, the lower level first and, on
// one level, as they were given; every object that is no box keeps its place. The order is a
// stable sort by a strict order, so one list always gives one order.

#include <vector>

namespace kvx {

class XObj;
class XChPosition;

class CDeletionOrder
{
public:
    CDeletionOrder() = delete;

    /// The level of `box` as the deletion orders it.
    static int LevelOf(XChPosition *box);
    /// `objects` put in deletion order.
    static void Sort(std::vector<XObj *> &objects);
};

} // namespace kvx
