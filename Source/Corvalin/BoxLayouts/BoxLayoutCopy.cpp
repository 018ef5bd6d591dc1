#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XBoxLayouts.h"

namespace kvx::box_layout_copy {

XPtr<kvxl6::ILSBoxLayout> NewCopy(CDataHolder &project, kvxl6::ILSBoxLayout *source,
                                  IXFieldAssigner *assigner)
{
    // A class this program cannot make is no failure of the running step.
    if (!source || !CDataHolder::FindCreator(ciBoxLayout6))
        return {};
    CDataUnknown *holder = &project;
    XPtr<CDataUnknown> made = project.CreateObject(holder, ciBoxLayout6, -1, nullptr);
    XPtr<kvxl6::ILSBoxLayout> copy(made ? static_cast<XObj *>(static_cast<XObject *>(made.Get()))
                                        : nullptr);
    if (copy && source->CopyInto(copy.Get(), assigner))
        return copy;
    // An empty root would pass for a layout that shows nothing.
    if (made)
        CDataUnknown::Delete(made.Get());
    return {};
}

} // namespace kvx::box_layout_copy
