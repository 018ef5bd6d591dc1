#include "Corvalin/Designs/DesignKindStarts.h"

#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignKinds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ProjectServices.h"

#include <memory>

namespace kvx {

namespace design_kind_starts_impl {

/// The cache the item's formats are interned in, when the item lives in its project's own
/// factory; null otherwise (such an item always runs Init).
CDataCacher *cacheOf(CDesignItem &item)
{
    CProjectServices *project = ProjectOf(&item);
    if (!project || item.GetFactory() != &project->Factory())
        return nullptr;
    return project->Factory().GetCache();
}

} // namespace design_kind_starts_impl

void CDesignKindStarts::Start(CDesignItem &item, EXProperty kind,
                              const TDesignKindHandlers &handlers)
{
    CDataCacher *cache =
        handlers.keptRefs >= 0 ? design_kind_starts_impl::cacheOf(item) : nullptr;
    if (!cache) {
        handlers.Init(item, kind);
        return;
    }
    if (auto *starts = dynamic_cast<CDesignKindStarts *>(cache->Kept());
        starts && starts->give(item, kind))
        return;
    handlers.Init(item, kind);
    // Init may have made formats; the cache may have dropped what it kept meanwhile.
    auto *starts = dynamic_cast<CDesignKindStarts *>(cache->Kept());
    if (!starts) {
        auto made = std::make_unique<CDesignKindStarts>();
        starts = made.get();
        cache->SetKept(std::move(made));
    }
    starts->keep(item, kind, handlers.keptRefs);
}

int CDesignKindStarts::KeptCount(CDesignItem &item)
{
    CDataCacher *cache = design_kind_starts_impl::cacheOf(item);
    auto *starts = cache ? dynamic_cast<CDesignKindStarts *>(cache->Kept()) : nullptr;
    return starts ? static_cast<int>(starts->m_entries.size()) : 0;
}

bool CDesignKindStarts::give(CDesignItem &item, EXProperty kind) const
{
    const auto found = m_entries.find(kind);
    XProperty *copied = nullptr;
    if (found == m_entries.end() || !found->second.property->Duplicate(&copied) || !copied)
        return false;
    XPtr<XProperty> copy;
    copy.Attach(copied);
    item.HoldProp(copy);
    for (int i = 0; i < CDesignItem::refCount; ++i)
        item.HoldRef(i, found->second.refs[i]);
    return true;
}

void CDesignKindStarts::keep(CDesignItem &item, EXProperty kind, int refCount)
{
    const XProperty *held = item.HeldProp();
    if (!held || held->GetPropId() != kind)
        return;
    // A reference Init could not fill (a format that could not be had) is looked for again by
    // the next item, as Init would.
    Entry entry;
    for (int i = 0; i < CDesignItem::refCount; ++i) {
        entry.refs[i] = item.HeldRef(i);
        if ((entry.refs[i] != nullptr) != (i < refCount))
            return;
    }
    XProperty *copied = nullptr;
    if (!held->Duplicate(&copied) || !copied)
        return;
    entry.property.Attach(copied);
    m_entries[kind] = std::move(entry);
}

} // namespace kvx
