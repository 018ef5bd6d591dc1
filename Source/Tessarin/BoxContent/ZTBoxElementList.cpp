#include "Tessarin/BoxContent/ZTBoxElementList.h"

#include "Tessarin/BoxContent/ZTBoxElement.h"

namespace kvx {

CZTBoxElementList::CZTBoxElementList()
    : CZTElementListT<CZTBoxElement>(true)
{}

CZTBoxElementList::~CZTBoxElementList()
{
    Clear();
}

} // namespace kvx
