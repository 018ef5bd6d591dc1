#include "Panovex/Search/SearchDefinition.h"

#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::nmSearchDefinition {

namespace {

bool listsAField(XChIndex *index)
{
    XPtr<XIterator> items;
    index->GetItems(&items);
    if (!items)
        return false;
    items->xiRestart();
    XPtr<XObj> item;
    while (items->Next(item))
        if (item)
            return true;
    return false;
}

} // namespace

bool GetSearchIndex(XProject *project, XPtr<XChIndex> *out, bool create)
{
    if (out)
        out->Release();
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XChIndex> index;
    if (!chartProject || !chartProject->GetIndex(kSearchIndexId, &index) || !index)
        return false;
    if (auto *element = dynamic_cast<XObject *>(index.Get()); element && element->IsDeleted())
        return false;
    if (!create && !listsAField(index.Get()))
        return false;
    if (out)
        *out = index;
    return true;
}

bool HasDefinition(XProject *project)
{
    return GetSearchIndex(project, nullptr, false);
}

} // namespace kvx::nmSearchDefinition
