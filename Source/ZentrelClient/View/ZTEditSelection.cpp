#include "ZentrelClient/View/ZTEditSelection.h"

#include "Tessarin/Elements/ZTElement.h"

namespace kvx {

int CZTEditSelection::GetSelectionTypes(const CZTSelection &selection)
{
    int types = 0;
    for (CZTElement *element : selection.GetSelectionList())
        if (element)
            types |= element->GetType();
    return types;
}

} // namespace kvx
