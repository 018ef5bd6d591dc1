#pragma once
// The project's condition (expression group) by its id, as the chart's rules and its
// conditional formats name the condition each of their rules tests.

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

/// The id of the model object `object`; -1 for none.
inline int modelObjectId(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

/// The project's expression group of id `id`; null when there is none.
inline XPtr<XObj> expressionGroupOf(XProject &project, int id)
{
    XPtr<XIterator> groups;
    if (auto *own = dynamic_cast<XChProject *>(&project))
        own->GetExpGroups(&groups);
    if (!groups)
        return {};
    groups->Reset();
    XPtr<XObj> next;
    while (groups->Next(next))
        if (modelObjectId(next.Get()) == id)
            return next;
    return {};
}

} // namespace kvx
