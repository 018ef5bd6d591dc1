#include "Tessarin/Shapes/ZTOWMRoundRectShape.h"

#include "Tessarin/Views/ChartUnits.h"

namespace kvx {

const COWMRoundRectShape &COWMRoundRectShape::Instance()
{
    static const COWMRoundRectShape *const object = new COWMRoundRectShape;
    return *object;
}

double COWMRoundRectShape::GetRadius() const
{
    return CChartUnits::GetOWMRadius();
}

} // namespace kvx
