#pragma once

// XMapsTo6: the value map of a version-6 formula, a table that maps values to values. The
// formula records only keep it, check whether two records hold the same map and copy it; what
// it maps and how is the formula services' business.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XMapsTo6 : public virtual XObj
{
public:
    /// A new map equal to this one into `out` (one reference for the caller); `deep` copies
    /// the values it holds as well. False, and `out` empty, when no copy could be made.
    virtual bool CopyEx(bool deep, XPtr<XMapsTo6> *out) const = 0;

protected:
    ~XMapsTo6() override = default;
};

} // namespace kvx
