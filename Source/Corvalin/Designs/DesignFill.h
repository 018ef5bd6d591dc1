#pragma once

// The starting designs a design map gives itself when it joins a project that is being set
// up, not read: one list per subject and in it one item per property kind, each holding the
// registry's defaults for its kind and then the map's own overrides. The fill runs once; a
// map read from a file, or brought back by undo, keeps exactly the lists and items stored.

#include "Smorvale/Model/XProperty.h"

namespace kvx {

class CDesignMap;

namespace design_fill {

/// Changes a new item's property after the registry filled it; `listId` is the item's list.
class IItemAdjuster
{
public:
    virtual void Adjust(int listId, XProperty &property) = 0;

protected:
    ~IItemAdjuster() = default;
};

/// True when `map` may fill itself now: it is attached to a factory that is not feeding stored
/// records, and no undo or redo is replaying its creation.
bool MayFill(CDesignMap &map);

/// Makes list `listId` of `map` (the one held when there is one) and one item for each of the
/// `count` kinds, from the last to the first; an item already held is left as it is. Each
/// new item's property goes through `adjuster` (may be null); in a list of plain design items
/// it then defines every member, as reading it back would. False when the list or an item
/// could not be made.
bool FillList(CDesignMap &map, int listId, const int *kinds, int count, IItemAdjuster *adjuster);

} // namespace design_fill
} // namespace kvx
