#include "Smorvale/Model/XChPosition.h"

#include "Smorvale/Model/XIterator.h"

namespace kvx {

std::vector<XPtr<XChPosition>> XChPosition::ChildrenOf(XChPosition *position)
{
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> list;
    if (!position || !position->GetChildren(&list) || !list)
        return children;
    list->xiRestart();
    XPtr<XObj> element;
    while (list->Next(element)) {
        if (XPtr<XChPosition> child{element.Get()})
            children.push_back(child);
    }
    return children;
}

} // namespace kvx
