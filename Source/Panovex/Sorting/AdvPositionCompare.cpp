#include "Panovex/Sorting/AdvPositionCompare.h"

#include "Smorvale/Model/XChPosition.h"

namespace kvx {

CAdvPositionCompare::CAdvPositionCompare(const CAdvSortInfo &order)
    : m_order(order)
{
    m_order.CheckSortInfo();
}

CAdvPositionCompare::~CAdvPositionCompare() = default;

int CAdvPositionCompare::GetSortedClassId()
{
    return -39;
}

int CAdvPositionCompare::Compare(XObj *first, XObj *second)
{
    return m_order.ComparePositions(dynamic_cast<XChPosition *>(first),
                                    dynamic_cast<XChPosition *>(second));
}

} // namespace kvx
