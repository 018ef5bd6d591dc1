#pragma once

// XChLayoutRoot: a version 6 box layout root (class 4010) as a copy that fills it reaches it.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChLayoutRoot : public virtual XObj
{
public:
    /// Prepares the layout for a copy into it (true) or finishes it after the copy (false);
    /// nothing by default.
    virtual void PrepareForCopy(bool /*before*/) {}
};

} // namespace kvx
