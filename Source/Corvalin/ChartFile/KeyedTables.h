#pragma once

// The objects a chart-file read has made from keyed records (a text format by its number, a
// field definition by its field number, a box by its id...), looked up by the records that
// refer to them. Each kind of keyed object has a table of its own, named by the handler that
// fills it (an int of its own choosing, unique among the kinds). The objects are held until
// the read ends.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <unordered_map>

namespace ZTX {

class CKeyedTables
{
public:
    /// Holds `object` as `key` of `kind`, replacing (and releasing) what was there.
    void Put(int kind, std::int64_t key, kvx::XObj *object);
    /// The object held as `key` of `kind`, null when none (not a new reference).
    kvx::XObj *Find(int kind, std::int64_t key) const;
    /// How many objects `kind` holds.
    int Count(int kind) const;
    /// Releases every object of every kind.
    void Clear();

private:
    std::unordered_map<int, std::unordered_map<std::int64_t, kvx::XPtr<kvx::XObj>>> m_tables;
};

} // namespace ZTX
