#pragma once

// CEffectiveStyleCache: the resolved looks of fields, kept once per project beside its shared
// formats instead of one resolved style per field of every box. A look without conditional
// formatting depends only on the shared formats a field refers to, so boxes that share their
// formats share one resolved look. A look with conditional formatting belongs to one field of
// one box; those are kept for the most recently read fields only, a bounded number, each under
// the stamp its field format had when it was resolved (a field format takes a new stamp when
// anything that shapes its look changes, so an old entry is never found again).
//
// The cache forgets everything when a shared format leaves the project's cache.

#include "Corvalin/Cache/FormatCache.h"
#include "Smorvale/Model/XProperty.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace kvx {

class CDataHolder;
class CDataUnknown;

class CEffectiveStyleCache final : public XCacheDerived
{
public:
    /// How many looks with conditional formatting are kept.
    static constexpr std::size_t conditionalCapacity = 4096;

    /// The formats a stored look is made of, by property kind.
    struct StoredKey
    {
        int kind;
        std::array<const CDataUnknown *, 3> formats;
        bool operator==(const StoredKey &) const = default;
    };

    /// The cache of `factory`'s project, made on first use; null without a format cache.
    static CEffectiveStyleCache *Of(CDataHolder *factory);
    /// A new stamp, never handed out before in this process.
    static std::uint64_t NewStamp();

    /// The resolved stored look under `key`; null when it was not resolved yet.
    const XProperty *FindStored(const StoredKey &key) const;
    void PutStored(const StoredKey &key, XPtr<XProperty> look);
    /// The resolved look with conditional formatting of the field format with `stamp`.
    const XProperty *FindConditional(std::uint64_t stamp, int kind);
    void PutConditional(std::uint64_t stamp, int kind, XPtr<XProperty> look);

    std::size_t StoredCount() const { return m_stored.size(); }
    std::size_t ConditionalCount() const { return m_conditional.size(); }

    void Forget() override;

private:
    struct StoredHash
    {
        std::size_t operator()(const StoredKey &key) const;
    };
    struct ConditionalKey
    {
        std::uint64_t stamp;
        int kind;
        bool operator==(const ConditionalKey &) const = default;
    };
    struct ConditionalHash
    {
        std::size_t operator()(const ConditionalKey &key) const;
    };
    struct ConditionalEntry
    {
        XPtr<XProperty> look;
        std::list<ConditionalKey>::iterator age;
    };

    std::unordered_map<StoredKey, XPtr<XProperty>, StoredHash> m_stored;
    std::unordered_map<ConditionalKey, ConditionalEntry, ConditionalHash> m_conditional;
    std::list<ConditionalKey> m_ages; ///< most recently used first
};

} // namespace kvx
