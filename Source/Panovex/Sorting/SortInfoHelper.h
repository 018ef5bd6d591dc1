#pragma once
// CSortInfoHelper: what one sort of a project holds while it runs: the comparer of the order
// (one reference taken for the engine) and the project.

#include "Panovex/Sorting/AdvPositionCompare.h"

namespace kvx {

class CSortInfoHelper
{
public:
    explicit CSortInfoHelper(const CAdvSortInfo &order);
    CAdvPositionCompare *Comparer() const { return m_comparer.Get(); }
    XProject *Project() const { return m_project.Get(); }

private:
    XPtr<CAdvPositionCompare> m_comparer;
    XPtr<XProject> m_project;
};

} // namespace kvx
