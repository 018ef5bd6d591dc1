#include "Tessarin/Elements/TypedPtrList.h"

#include "Tessarin/Elements/NodePool_p.h"

namespace kvx {

namespace {
/// Allocations still to pass on this thread before they fail; -1 while none is to fail.
thread_local int t_listNodesBeforeFailure = -1;
} // namespace

CListNodeFailure::CListNodeFailure(int after)
{
    t_listNodesBeforeFailure = after < 0 ? 0 : after;
}

CListNodeFailure::~CListNodeFailure()
{
    t_listNodesBeforeFailure = -1;
}

bool CListNodeFailure::TakeFailure()
{
    if (t_listNodesBeforeFailure < 0)
        return false;
    if (t_listNodesBeforeFailure == 0)
        return true;
    --t_listNodesBeforeFailure;
    return false;
}

void *AllocateListNode(std::size_t size)
{
    return AllocateChartNode(size);
}

void FreeListNode(void *node, std::size_t size)
{
    FreeChartNode(node, size);
}

} // namespace kvx
