#pragma once

// CZTBoxIndex: the chart's index from a position to the nodes that show it, kept by the nodes
// themselves (a node made for a chart enters it, a node destroyed leaves it), so that finding
// the node of a position costs constant expected time instead of a walk over the tree.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kvx {

class CZTGroupBox;
class XChPosition;

class CZTBoxIndex
{
public:
    CZTBoxIndex() = default;
    CZTBoxIndex(const CZTBoxIndex &) = delete;
    CZTBoxIndex &operator=(const CZTBoxIndex &) = delete;

    void Add(CZTGroupBox *node);
    void Remove(CZTGroupBox *node);
    /// Forgets every node; until the next Add, removals are not looked up (the whole tree is
    /// going).
    void Clear();

    /// The first node made for `position` that is still there; null for none.
    CZTGroupBox *First(XChPosition *position) const;
    /// True when more than one node shows `position` (a head box and its record boxes, say).
    bool HasSeveral(XChPosition *position) const;
    /// Calls `fn` with every node of `position`.
    template <class Fn> void ForEachNode(XChPosition *position, Fn fn) const
    {
        auto range = m_nodes.equal_range(position);
        for (auto at = range.first; at != range.second; ++at)
            fn(at->second);
    }
    /// The positions shown whose id is `id` (each once), through a second index made on the
    /// first search by id and kept from then on.
    void PositionsWithId(long id, std::vector<XChPosition *> &out);
    std::size_t Size() const { return m_nodes.size(); }
    void Reserve(std::size_t count) { m_nodes.reserve(count); }

private:
    void forgetId(XChPosition *position);

    std::unordered_multimap<XChPosition *, CZTGroupBox *> m_nodes;
    /// Positions by id, while m_byIdKept.
    std::unordered_multimap<long, XChPosition *> m_byId;
    bool m_byIdKept = false;
    bool m_clearing = false;
};

} // namespace kvx
