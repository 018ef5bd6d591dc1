#include "Tessarin/ZTElementLists.h"

#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTBoxElement.h"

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
