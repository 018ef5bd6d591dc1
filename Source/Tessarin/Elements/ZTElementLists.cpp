#include "Tessarin/Elements/ZTElementLists.h"

#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/Boxes/ZTBox.h"

namespace kvx {

void CZTElementList::Add(CZTBoxList &boxes)
{
    for (CZTBox *box : boxes)
        AddTail(box);
}

CZTBoxElementList::CZTBoxElementList()
    : CZTElementListT<CZTBoxElement>(true)
{}

CZTBoxElementList::~CZTBoxElementList()
{
    Clear();
}

} // namespace kvx
