#include "Smorvale/Model/IteratedObjects.h"

#include "Smorvale/Model/XIterator.h"

namespace kvx {

std::vector<XPtr<XObj>> IteratedObjects(XIterator *iterator)
{
    std::vector<XPtr<XObj>> list;
    if (!iterator)
        return list;
    iterator->Reset();
    XPtr<XObj> object;
    while (iterator->Next(object)) {
        if (object)
            list.push_back(object);
    }
    return list;
}

} // namespace kvx
