#pragma once

// CZTContourPairsApart: the offset pairs and branch displacements of the nodes' kept styles
// (CZTContourStyles) that are not two plain zeros, by the styles' address, for the whole
// process. Most positions give neither a pair of their own: their nodes keep a bit for each
// (set while the table holds its values) and answer zeros without the table, so that the
// node holds none of the four values. Guarded by a lock, the nodes of charts laid out on
// other threads sharing it; the styles drop their entry as they go.

#include <cstddef>

namespace kvx {

class CZTContourPairsApart
{
public:
    /// Keeps `x` and `y` as values `at` and `at + 1` of `styles` (0: the offset pair, 2: the
    /// branch displacement), making its entry (the other two values zero) when it has none.
    static void Keep(const void *styles, int at, double x, double y);
    /// Value `at` (0 to 3) of the entry of `styles`, which must have one.
    static double Value(const void *styles, int at);
    /// Drops the entry of `styles` (none: nothing to drop).
    static void Drop(const void *styles);
    /// Entries held (for the tests and the measurements).
    static std::size_t Size();
};

} // namespace kvx
