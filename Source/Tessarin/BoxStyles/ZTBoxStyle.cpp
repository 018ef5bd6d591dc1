#include "Tessarin/BoxStyles/ZTBoxStyle.h"

namespace kvx {

CZTBoxStyle::CZTBoxStyle(const CBoxStyle &box, const CShadowStyle &shadow, IElementHost *chart)
    : CBoxStyle(box)
    , CShadowStyle(shadow)
    , m_chart(chart)
{
    Init2();
}

} // namespace kvx
