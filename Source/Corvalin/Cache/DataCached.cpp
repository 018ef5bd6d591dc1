#include "Corvalin/Cache/DataCached.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

CDataCached::CDataCached(CDataUnknown *holder, int id)
    : CDataUnknown(holder, id)
{
    SetLoadState(cachedMark);
}

CDataCached::~CDataCached() = default;

int CDataCached::ExchAttr(int tag, const void *data, int count)
{
    ReadField(tag, data, count);
    // Only a live object is filed in its cache (Attach files it, Delete takes it out): one
    // still being read, before it is attached, has no entry to bring up to date.
    if ((GetState() & (dsAttached | dsDeleted)) != dsAttached)
        return 4;
    CDataHolder *factory = GetFactory();
    if (CDataCacher *cache = factory ? factory->GetCache() : nullptr)
        cache->Reindex(this);
    return 4;
}

void CDataCached::WriteFields(XAction &action)
{
    WriteOwnFields(action);
    action.OnField(endOfAttributesTag, nullptr, 0);
}

bool CDataCached::HasName()
{
    return false;
}

void CDataCached::GetDisplayName(XVariant &out)
{
    out.Clear();
}

} // namespace kvx
