#pragma once

// The property a design item holds, made anew: the kind its design-item style names, filled
// with the item's values. Templates of box designs hand their looks on this way.

namespace kvx {

class XObj;
class XProperty;
template <class T> class XPtr;

/// The property `item` holds into `*out` (a new one, with one reference); false, with `*out`
/// emptied, when the item names no kind, names one that cannot be made, or fills nothing.
bool MakeItemProperty(XObj *item, XPtr<XProperty> *out);

} // namespace kvx
