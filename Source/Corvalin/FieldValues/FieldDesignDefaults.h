#pragma once

// XFieldDesignDefaults: what a box design offers the field formats of its boxes. A design keeps
// one design item per field, and the item one holder of format references per property kind;
// CBoxDesignDefaults reads them from a box design's lists, and a design that keeps them in
// another form may offer them itself through this interface beside XChBoxDesign.

#include <functional>
#include <vector>

namespace kvx {

class CDataUnknown;
class CPosition;
class XProperty;

class XFieldDesignDefaults
{
public:
    /// The format references the item for field `fieldId` holds for property kind `kind`, in
    /// their order, into `out`; false when there is no such item or holder.
    virtual bool GetFieldFormats(int fieldId, int kind, std::vector<CDataUnknown *> &out) = 0;
    /// Fills `property` (its kind says which) from the item for field `fieldId`; false when
    /// the item has no property of that kind.
    virtual bool GetFieldProp(int fieldId, XProperty *property) = 0;

protected:
    ~XFieldDesignDefaults() = default;
};

namespace field_design_defaults {

/// Hands `use` the defaults of the box design whose looks `box` takes (with `viaRecord`, the
/// design its record's level gives, whatever chart the box is drawn in), and answers true;
/// false, `use` not called, when the box's chart has no such design. Looking never makes a
/// design. Declared here for the field formats; the box designs answer it
/// (BoxDesigns/BoxDesignDefaults.cpp).
bool WithDesignOf(CPosition &box, bool viaRecord,
                  const std::function<void(XFieldDesignDefaults &)> &use);

} // namespace field_design_defaults

} // namespace kvx
