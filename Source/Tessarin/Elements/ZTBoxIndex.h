#pragma once

// CZTBoxIndex: the chart's index from a position to the nodes that show it, kept by the nodes
// themselves (a node made for a chart enters it, a node destroyed leaves it), so that finding
// the node of a position costs constant expected time instead of a walk over the tree. The
// first node of each position lies in an open-addressed table (no allocation per node, emptied
// at once); further nodes of the same position (the record boxes of a head box) lie beside it.
// While a whole branch is built the nodes are noted in a batch and entered together: the
// slots of a tree's positions lie scattered over the table, and entered one by one, each
// between the making of two nodes, every entry waits for its slot to come from memory; in a
// batch the slots are fetched ahead of their use.

#include <cstddef>
#include <cstdint>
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
    /// From here until the matching CloseBatch, Add only notes its node (batches nest). Every
    /// query and removal enters the noted nodes first, so the answers stay exact.
    void OpenBatch() { ++m_batchDepth; }
    /// Enters the nodes noted since the outermost OpenBatch; the table's room for them was made
    /// while they were noted.
    void CloseBatch();
    void Remove(CZTGroupBox *node);
    /// Forgets every node; until the next Add, removals are not looked up (the whole tree is
    /// going).
    void Clear();

    /// A node of `position`; null for none.
    CZTGroupBox *First(XChPosition *position);
    /// First of each of the `count` positions at `positions` into `nodes`, the slots of all
    /// of them asked for from memory before the first is looked at (a position's children
    /// lie scattered over the table).
    void FirstOfEach(XChPosition *const *positions, std::size_t count, CZTGroupBox **nodes);
    /// True when more than one node shows `position` (a head box and its record boxes, say).
    bool HasSeveral(XChPosition *position)
    {
        enterNoted();
        return m_more.count(position) != 0;
    }
    /// Calls `fn` with every node of `position`.
    template <class Fn> void ForEachNode(XChPosition *position, Fn fn)
    {
        enterNoted();
        if (CZTGroupBox *first = First(position))
            fn(first);
        auto range = m_more.equal_range(position);
        for (auto at = range.first; at != range.second; ++at)
            fn(at->second);
    }
    /// The positions shown whose id is `id` (each once), through a second index made on the
    /// first search by id and kept from then on.
    void PositionsWithId(long id, std::vector<XChPosition *> &out);
    std::size_t Size() const { return m_count + m_more.size() + m_noted.size(); }
    /// Makes room for `count` positions.
    void Reserve(std::size_t count);
    /// Counts every node entered or left and every clearing (nodes without a position too),
    /// so that what keeps node pointers can tell the tree changed.
    std::uint64_t Changes() const { return m_changes; }

private:
    struct Slot
    {
        XChPosition *position = nullptr;
        CZTGroupBox *node = nullptr;
    };

    std::size_t slotOf(const XChPosition *position) const;
    void grow();
    /// Enters `count` entries, fetching the slot of each some entries ahead; entries without
    /// a position are passed over. `fresh` entries are new nodes; the others are the table's
    /// own entries being moved to a larger table.
    void enterAll(const Slot *entries, std::size_t count, bool fresh);
    void enter(XChPosition *position, CZTGroupBox *node);
    /// Enters the noted nodes now (a query or a removal during a batch).
    void enterNoted();
    void eraseSlot(std::size_t slot);
    void forgetId(XChPosition *position);

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    std::unordered_multimap<XChPosition *, CZTGroupBox *> m_more;
    /// Nodes noted by Add during a batch, in the order they came.
    std::vector<Slot> m_noted;
    int m_batchDepth = 0;
    /// Positions by id, while m_byIdKept.
    std::unordered_multimap<long, XChPosition *> m_byId;
    bool m_byIdKept = false;
    bool m_clearing = false;
    std::uint64_t m_changes = 0;
};

} // namespace kvx
