#pragma once
// CAdvPositionCompare: the comparer the engine's sort command calls back while it orders a
// box's subordinates: boxes in the order of its own copy of a CAdvSortInfo, put in order
// (CheckSortInfo) when it is made.

#include "Panovex/Sorting/AdvSortInfo.h"
#include "Smorvale/Model/XCompare.h"
#include "Smorvale/Model/XObj.h"

namespace kvx {

class CAdvPositionCompare final : public CObj, public XCompare
{
public:
    explicit CAdvPositionCompare(const CAdvSortInfo &order);
    ~CAdvPositionCompare() override;

    /// Boxes (-39).
    int GetSortedClassId() override;
    int Compare(XObj *first, XObj *second) override;
    const CAdvSortInfo &Order() const { return m_order; }

private:
    CAdvSortInfo m_order;
};
} // namespace kvx
