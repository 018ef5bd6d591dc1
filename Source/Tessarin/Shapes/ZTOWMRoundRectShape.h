#pragma once

// COWMRoundRectShape: the round rectangle whose corners are five screen pixels (code 102),
// read on each call, so it follows the screen resolution once that has been read (a radius
// of 0, a plain rectangle, before).

#include "Tessarin/Shapes/ZTRoundRectShape.h"

namespace kvx {

class COWMRoundRectShape : public CRoundRectShape
{
public:
    static const COWMRoundRectShape &Instance();
    double GetRadius() const override;
};

} // namespace kvx
