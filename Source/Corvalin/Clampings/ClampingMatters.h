#pragma once

// What a rule may give, by where its rule set sits: a hierarchy's rules give the group layout
// of branches, a chart's rules the looks of boxes and of their fields, a profile's rules the
// looks of the profile and of its items, a field definition's rules the looks of that field.
// The matter names the property ids each list of the rule's look may hold and makes the look
// with those lists when the rule is new.

#include <memory>
#include <vector>

namespace kvx {

class CClampingItem;
class CDataUnknown;
class XObj;

class IItemMatter
{
public:
    virtual ~IItemMatter() = default;
    /// The property ids the list with that key may hold, in the order they are ensured.
    virtual std::vector<int> GetPropIds(int key) = 0;
    /// Makes the item's look and ensures its entries; false when there was nothing to do.
    virtual bool Init() = 0;
    virtual void OnObjectAdded(XObj *object) = 0;
    virtual void OnFieldTypeChanged(XObj *object) = 0;
};

/// The matter of `item` by where it lies (a chart, a profile, a field definition's or the
/// project's rules, else a hierarchy's chart rules).
std::unique_ptr<IItemMatter> ChooseItemMatter(CClampingItem &item);

} // namespace kvx
