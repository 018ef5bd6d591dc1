#pragma once

// CVergeIndex: the ordered look-ups of one axis of the routing grid, made once from the
// verges of that axis (all keyed by one coordinate, their extents along the other) and then
// asked many times while lines are routed. It answers, each in logarithmic time, the price of
// the verges a perpendicular segment crosses, the next key of a sweep and the price of the
// verge found at a key, with exactly the integers that walking the verges one by one in their
// stored order gives.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx::Utils::Path {

class CVergeIndex
{
public:
    /// One verge as the grid stores it: its key, its extent and its price.
    struct SEntry
    {
        double key = 0.0;
        double low = 0.0;
        double high = 0.0;
        int price = 0;
    };

    /// Makes the index of `entries`, which come sorted by key (ascending) and, within a key,
    /// in the grid's stored order. Non-finite coordinates are the caller's to keep out.
    void Build(const std::vector<SEntry> &entries);
    void Clear();
    bool IsEmpty() const { return m_count == 0; }

    /// The sum of the prices of the verges whose key lies in [lo, hi] (ends included), whose
    /// high end is at least `bandLow` and whose low end is below `bandHigh`. 0 when a bound
    /// is not a number.
    long long CrossingPrice(double lo, double hi, double bandLow, double bandHigh) const;
    /// The rank of the smallest key greater than `k`; -1 when there is none.
    int NextKeyAbove(double k) const;
    /// The rank of the greatest key smaller than `k`, provided some key is at least `k`; -1
    /// otherwise.
    int NextKeyBelow(double k) const;
    /// The key of rank `rank` (0 to the number of keys less one).
    double KeyAt(int rank) const { return m_keys[std::size_t(rank)]; }
    /// The price of the first verge at the key of rank `rank` (stored order) whose low end is
    /// below `other` and whose high end is at least `other`; 0 when none.
    int PriceAtKey(int rank, double other) const;

private:
    /// The first rank whose key is greater than `k` (`orEqual`: not smaller than `k`), the
    /// number of keys when none. A sweep asks about its neighbours of the last answer, so
    /// those are tried before the binary search.
    int boundOf(double k, bool orEqual) const;
    /// Sum of the prices held by the persistent tree `root` (over `size` ranks) whose rank
    /// is below `rank`.
    long long prefixSum(int root, int size, int rank) const;
    int insert(int node, int from, int to, int rank, int price);
    /// The first entry in [from, to) whose high end is at least `value`; -1 when none.
    int firstHighAtLeast(int node, int nodeFrom, int nodeTo, int from, int to,
                         double value) const;
    void buildMax(int node, int from, int to);

    struct SNode
    {
        int left = 0;
        int right = 0;
        long long sum = 0;
    };

    int m_count = 0;
    // Entries in stored order, their extents and prices.
    std::vector<double> m_lows;
    std::vector<double> m_highs;
    std::vector<long long> m_pricePrefix; // m_count + 1 sums
    // The distinct keys and the first entry of each (one more start at the end).
    std::vector<double> m_keys;
    std::vector<int> m_keyStart;
    // Entry index -> index of its key in m_keys.
    std::vector<int> m_entryKey;
    // Sorted distinct extent ends, for ranks.
    std::vector<double> m_highValues;
    std::vector<double> m_lowValues;
    // Persistent sum trees over the high-end rank and the low-end rank: root i holds the
    // first i entries.
    std::vector<SNode> m_nodes;
    std::vector<int> m_highRoots;
    std::vector<int> m_lowRoots;
    // Maximum high end over entry ranges (segment tree, 1-based).
    std::vector<double> m_maxHigh;
    // Per entry: the maximum high end from it to the last entry of its key.
    std::vector<double> m_keySuffixHigh;
    // The last rank boundOf answered.
    mutable int m_hint = 0;
};

} // namespace kvx::Utils::Path
