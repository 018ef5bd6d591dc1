#pragma once

// CDesignKindStarts: what a new design item of a kind starts with in one project, kept once.
// Taking a kind, an item gets the kind's defaults and the project's shared formats of those
// values, which costs a copy of the registry's defaults and an intern (a hash and an equality
// test) per format. Every new item of the kind gets the same answer while the project's
// formats answer the same, so the first item's property and references are kept (in the
// project's format cache, which drops them whenever its answers could change) and the next
// items take copies of them.

#include "Corvalin/Cache/FormatCache.h"
#include "Smorvale/Model/XProperty.h"

#include <map>

namespace kvx {

class CDesignItem;
struct TDesignKindHandlers;

class CDesignKindStarts final : public XCacheKept
{
public:
    /// Gives `item` (holding no kind yet) the start of `kind`: the kept one when there is one,
    /// else what the kind's Init gives, kept afterwards when the kind allows it (its handlers
    /// name how many references Init fills) and Init filled them all.
    static void Start(CDesignItem &item, EXProperty kind, const TDesignKindHandlers &handlers);

    /// How many kinds the item's project keeps a start of (0 once its cache dropped them).
    static int KeptCount(CDesignItem &item);

private:
    struct Entry
    {
        XPtr<XProperty> property;
        XObj *refs[3] = {}; ///< filed in the cache, which drops this before they leave
    };

    bool give(CDesignItem &item, EXProperty kind) const;
    void keep(CDesignItem &item, EXProperty kind, int refCount);

    std::map<int, Entry> m_entries;
};

} // namespace kvx
