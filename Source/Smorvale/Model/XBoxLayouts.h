#pragma once

// The two generations of box layouts as the project hands them out: the version 5 layout
// (class -19) and the version 6 layout (class 4010). The host's backing services convert one
// into the other (XBacking::ConvertBoxLayout); the layout work extends the interfaces.

#include "Smorvale/Model/XObj.h"

namespace kvxls {

class ILSBoxLayout : public virtual kvx::XObj
{};

} // namespace kvxls

namespace kvxl6 {

class ILSBoxLayout : public virtual kvx::XObj
{};

} // namespace kvxl6
