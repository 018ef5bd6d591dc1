#pragma once

// The starting designs a design map gives itself when it joins a project that is being set
// up, not read: one list per subject and in it one item per property kind, each holding the
// registry's defaults for its kind and then the map's own overrides, or a copy of the item of
// its kind in another design's list. The fill runs once; a map read from a file, or brought
// back by undo, keeps exactly the lists and items stored. Each item is made whole before it
// joins its list, so that its creation is the one record undo and redo replay.

#include "Smorvale/Model/XProperty.h"

namespace kvx {

class CDesignList;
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

/// Makes list `listId` of `map` (the one held when there is one) and one item for each of the
/// `count` kinds (null: every kind `source` holds), from the last to the first; an item already
/// held is left as it is. An item is a copy of the item of its kind in `source` (its property
/// and the shared formats it refers to); where that item cannot be copied so, or there is
/// none, the kind's start takes the members the source's item defines, as FillList would with
/// an adjuster doing that. The list's shower hears of the new looks once, through the last
/// item made (what a box design's chart hears is the same for every item). False when the list
/// or an item could not be made.
bool CopyList(CDesignMap &map, int listId, CDesignList &source, const int *kinds, int count);

} // namespace design_fill
} // namespace kvx
