#pragma once

// IDesignDefaultItems: a list of a design as a box asks it to make the item of a property kind
// (the box's look taken into its level's design). The designs sit above the boxes, so a box
// asks the list through this interface.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;

class IDesignDefaultItems
{
public:
    /// The id of a design map's default list, which carries the look of the element itself.
    static constexpr int defaultListId = -1;

    virtual ~IDesignDefaultItems() = default;
    /// The item of `kind`, made when the list has none; null when it cannot be made.
    virtual XPtr<CDataUnknown> EnsureItemOf(EXProperty kind) = 0;
};

} // namespace kvx
