#pragma once

// The project's default maps (the field-category defaults and the drawing defaults): per key
// (a field category, -1 for the project itself; a drawing kind) an entry that holds one stored
// property object per property kind. This header holds the two look-ups the project relies on;
// the design work extends the interfaces.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;

class XChDesignEntry : public virtual XObj
{
public:
    /// The stored property object of that kind into `out`; false and null when the entry holds
    /// none. Its GetProp and SetProp read and write the stored values.
    virtual bool FindProp(EXProperty kind, XPtr<CDataUnknown> *out) = 0;
};

class XChDesignMap : public virtual XObj
{
public:
    /// The entry of a key into `out`; false and null when there is none.
    virtual bool FindEntry(int key, XPtr<XChDesignEntry> *out) = 0;
};

} // namespace kvx
