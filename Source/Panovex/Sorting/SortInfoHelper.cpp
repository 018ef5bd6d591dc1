#include "Panovex/Sorting/SortInfoHelper.h"

#include "Smorvale/Model/XProject.h"

namespace kvx {

CSortInfoHelper::CSortInfoHelper(const CAdvSortInfo &order)
    : m_comparer(new CAdvPositionCompare(order))
    , m_project(order.GetProject())
{}

} // namespace kvx
