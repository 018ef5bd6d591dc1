#pragma once

// CChangeMap: what the doings of one tracked change did, one entry per changed member (the
// property or life code, the object, the record kind), each with the member's state before
// the change and after it. Built from the doings oldest first: the state before comes from
// the oldest doing that holds it, the state after from the newest. The entries are visited
// in the order the change descriptions rely on: the key's bytes (property, then object, then
// record kind, each in little-endian byte order) compared as unsigned bytes, the larger key
// first; so the life records (negative codes) of an object come before its values.

#include "Corvalin/Undo/UndoBuf.h"

#include <cstdint>
#include <map>

namespace kvx {

class CDoing;

class CChangeMap
{
public:
    struct SKey
    {
        int property = 0;
        CDataUnknown *object = nullptr;
        std::uint32_t operation = 0;
    };
    struct SKeyOrder
    {
        bool operator()(const SKey &a, const SKey &b) const;
    };
    using Entries = std::map<SKey, SMemberChanges, SKeyOrder>;

    /// Adds the records of `step`, a doing newer than every one added before.
    void Add(CDoing *step);
    const Entries &GetEntries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    Entries m_entries;
};

} // namespace kvx
