#pragma once

// XChStagingAreaItem: one entry of a hierarchy's staging area, the holding place of boxes and
// persons taken out of the charts. An item names at most one person, keeps two values for the
// staging-area panel and holds an ordered list of child items; the hierarchy holds the top
// items.

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChHierarchy;
class XChPerson;
class XIterator;

class XChStagingAreaItem : public virtual XObj
{
public:
    virtual int GetId() = 0;
    /// The item's person into `out` (may be null); false, `out` untouched, when it has none.
    virtual bool GetPerson(XPtr<XChPerson> *out) = 0;
    /// The item holding this one; false and null for a top item (held by its hierarchy).
    virtual bool GetParentItem(XPtr<XChStagingAreaItem> *out) = 0;
    /// Makes `parent` (an item or a hierarchy) the item's holder, at the end of its list; null
    /// makes it a top item of its hierarchy. False, nothing changed, when the item cannot go
    /// there (itself, one of its own descendants, or an object that holds no items).
    virtual bool MoveUnder(XObj *parent) = 0;
    /// Places the item directly before `sibling`, an item of the same holder; false, nothing
    /// changed, otherwise.
    virtual bool MoveBefore(XObj *sibling) = 0;
    /// The child item with that id; false and null when none.
    virtual bool FindItem(int id, XPtr<XChStagingAreaItem> *out) = 0;
    /// The child items in list order; an empty iterator, never null, when there is none.
    virtual void GetItems(XPtr<XIterator> *out) = 0;
    /// Makes a child item at the end of the list in one undo step; its id, -1 when it fails.
    virtual int CreateItem(XPtr<XChStagingAreaItem> *out) = 0;
    /// The hierarchy the item belongs to; false and null when none.
    virtual bool GetHierarchy(XPtr<XChHierarchy> *out) = 0;

protected:
    ~XChStagingAreaItem() override = default;
};

} // namespace kvx
