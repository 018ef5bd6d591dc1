#include "Tessarin/Routing/VergeIndex.h"

#include <algorithm>
#include <cmath>

namespace kvx::Utils::Path {

namespace {
/// The sorted distinct values of `values`.
std::vector<double> vergeDistinctSorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

int vergeRankOf(const std::vector<double> &sorted, double value)
{
    return static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), value) -
                            sorted.begin());
}
} // namespace

void CVergeIndex::Clear()
{
    *this = CVergeIndex();
}

void CVergeIndex::Build(const std::vector<SEntry> &entries)
{
    Clear();
    m_count = static_cast<int>(entries.size());
    m_lows.reserve(entries.size());
    m_highs.reserve(entries.size());
    m_pricePrefix.assign(entries.size() + 1, 0);
    m_entryKey.reserve(entries.size());
    for (int i = 0; i < m_count; ++i) {
        const SEntry &entry = entries[i];
        m_lows.push_back(entry.low);
        m_highs.push_back(entry.high);
        m_pricePrefix[i + 1] = m_pricePrefix[i] + entry.price;
        if (m_keys.empty() || m_keys.back() != entry.key) {
            m_keys.push_back(entry.key);
            m_keyStart.push_back(i);
        }
        m_entryKey.push_back(static_cast<int>(m_keys.size()) - 1);
    }
    m_keyStart.push_back(m_count);
    m_highValues = vergeDistinctSorted(m_highs);
    m_lowValues = vergeDistinctSorted(m_lows);

    // Node 0 is the empty tree: its children are itself.
    m_nodes.assign(1, SNode());
    m_nodes.reserve(std::size_t(m_count) * 2 * (1 + std::size_t(std::log2(m_count + 1))) + 1);
    m_highRoots.assign(1, 0);
    m_lowRoots.assign(1, 0);
    const int highRanks = static_cast<int>(m_highValues.size());
    const int lowRanks = static_cast<int>(m_lowValues.size());
    for (int i = 0; i < m_count; ++i) {
        const int price = entries[i].price;
        m_highRoots.push_back(
            insert(m_highRoots.back(), 0, highRanks, vergeRankOf(m_highValues, m_highs[i]), price));
        m_lowRoots.push_back(
            insert(m_lowRoots.back(), 0, lowRanks, vergeRankOf(m_lowValues, m_lows[i]), price));
    }
    if (m_count > 0) {
        m_maxHigh.assign(std::size_t(m_count) * 4, -HUGE_VAL);
        buildMax(1, 0, m_count);
    }
    m_keySuffixHigh.assign(std::size_t(m_count), -HUGE_VAL);
    for (int i = m_count - 1; i >= 0; --i) {
        const bool lastOfKey = i + 1 == m_count || m_entryKey[i + 1] != m_entryKey[i];
        m_keySuffixHigh[i] =
            lastOfKey ? m_highs[i] : std::max(m_highs[i], m_keySuffixHigh[i + 1]);
    }
}

int CVergeIndex::insert(int node, int from, int to, int rank, int price)
{
    const SNode old = m_nodes[node];
    SNode made = old;
    made.sum += price;
    if (to - from > 1) {
        const int middle = from + (to - from) / 2;
        if (rank < middle)
            made.left = insert(old.left, from, middle, rank, price);
        else
            made.right = insert(old.right, middle, to, rank, price);
    }
    m_nodes.push_back(made);
    return static_cast<int>(m_nodes.size()) - 1;
}

long long CVergeIndex::prefixSum(int root, int size, int rank) const
{
    long long sum = 0;
    int node = root;
    int from = 0;
    int to = size;
    while (node != 0 && rank > from) {
        const SNode &at = m_nodes[node];
        if (rank >= to)
            return sum + at.sum;
        const int middle = from + (to - from) / 2;
        if (rank <= middle) {
            node = at.left;
            to = middle;
        } else {
            sum += m_nodes[at.left].sum;
            node = at.right;
            from = middle;
        }
    }
    return sum;
}

void CVergeIndex::buildMax(int node, int from, int to)
{
    if (to - from == 1) {
        m_maxHigh[node] = m_highs[from];
        return;
    }
    const int middle = from + (to - from) / 2;
    buildMax(2 * node, from, middle);
    buildMax(2 * node + 1, middle, to);
    m_maxHigh[node] = std::max(m_maxHigh[2 * node], m_maxHigh[2 * node + 1]);
}

int CVergeIndex::firstHighAtLeast(int node, int nodeFrom, int nodeTo, int from, int to,
                                  double value) const
{
    if (nodeTo <= from || to <= nodeFrom || !(m_maxHigh[node] >= value))
        return -1;
    if (nodeTo - nodeFrom == 1)
        return nodeFrom;
    const int middle = nodeFrom + (nodeTo - nodeFrom) / 2;
    const int left = firstHighAtLeast(2 * node, nodeFrom, middle, from, to, value);
    if (left >= 0)
        return left;
    return firstHighAtLeast(2 * node + 1, middle, nodeTo, from, to, value);
}

long long CVergeIndex::CrossingPrice(double lo, double hi, double bandLow, double bandHigh) const
{
    if (m_count == 0 || std::isnan(lo) || std::isnan(hi) || std::isnan(bandLow) ||
        std::isnan(bandHigh))
        return 0;
    const int firstKey = vergeRankOf(m_keys, lo);
    const int endKey = static_cast<int>(std::upper_bound(m_keys.begin(), m_keys.end(), hi) -
                                        m_keys.begin());
    if (firstKey >= endKey)
        return 0;
    const int a = m_keyStart[firstKey];
    const int b = m_keyStart[endKey];
    if (bandHigh < bandLow) {
        // A band of negative width: the two excluded sets may overlap, so count directly.
        long long sum = 0;
        for (int i = a; i < b; ++i) {
            if (m_highs[i] >= bandLow && m_lows[i] < bandHigh)
                sum += m_pricePrefix[i + 1] - m_pricePrefix[i];
        }
        return sum;
    }
    // Verges reaching into the band = those starting below its top less those ending below
    // its bottom (which all start below its top, as a verge's low end is not above its high).
    const int lowRank = vergeRankOf(m_lowValues, bandHigh);
    const int highRank = vergeRankOf(m_highValues, bandLow);
    const int lows = static_cast<int>(m_lowValues.size());
    const int highs = static_cast<int>(m_highValues.size());
    const long long startBelow = prefixSum(m_lowRoots[b], lows, lowRank) -
                                 prefixSum(m_lowRoots[a], lows, lowRank);
    const long long endBelow = prefixSum(m_highRoots[b], highs, highRank) -
                               prefixSum(m_highRoots[a], highs, highRank);
    return startBelow - endBelow;
}

int CVergeIndex::boundOf(double k, bool orEqual) const
{
    const int count = static_cast<int>(m_keys.size());
    // `rank` is the answer when every key before it is below the bound and it is not.
    auto isBound = [&](int rank) {
        const bool before = rank == 0 || (orEqual ? m_keys[rank - 1] < k : m_keys[rank - 1] <= k);
        const bool at = rank == count || (orEqual ? m_keys[rank] >= k : m_keys[rank] > k);
        return before && at;
    };
    for (int rank : {m_hint, m_hint + 1}) {
        if (rank >= 0 && rank <= count && isBound(rank))
            return m_hint = rank;
    }
    const auto at = orEqual ? std::lower_bound(m_keys.begin(), m_keys.end(), k)
                            : std::upper_bound(m_keys.begin(), m_keys.end(), k);
    return m_hint = static_cast<int>(at - m_keys.begin());
}

int CVergeIndex::NextKeyAbove(double k) const
{
    const int rank = boundOf(k, false);
    return rank == static_cast<int>(m_keys.size()) ? -1 : rank;
}

int CVergeIndex::NextKeyBelow(double k) const
{
    const int rank = boundOf(k, true);
    if (rank == static_cast<int>(m_keys.size()) || rank == 0)
        return -1;
    return rank - 1;
}

int CVergeIndex::PriceAtKey(int k, double other) const
{
    if (k < 0 || k >= static_cast<int>(m_keys.size()))
        return 0;
    const int groupFrom = m_keyStart[k];
    const int groupTo = m_keyStart[k + 1];
    // Within a key the low ends descend: those below `other` are a tail of the group.
    const int tail = static_cast<int>(
        std::partition_point(m_lows.begin() + groupFrom, m_lows.begin() + groupTo,
                             [other](double low) { return !(low < other); }) -
        m_lows.begin());
    if (tail >= groupTo || !(m_keySuffixHigh[tail] >= other))
        return 0;
    // Mostly the first candidate or one just after it reaches `other`; a long run of verges
    // that end short of it is crossed by the tree.
    constexpr int vergeNearRun = 8;
    int found = -1;
    int next = tail;
    for (; next < groupTo && next < tail + vergeNearRun; ++next) {
        if (m_highs[next] >= other) {
            found = next;
            break;
        }
    }
    if (found < 0 && next < groupTo)
        found = firstHighAtLeast(1, 0, m_count, next, groupTo, other);
    return found < 0 ? 0 : static_cast<int>(m_pricePrefix[found + 1] - m_pricePrefix[found]);
}

} // namespace kvx::Utils::Path
