#pragma once

// Children by object id in sorted blocks of at most 128 entries, under a sorted index
// of the blocks. Filing and taking out cost a search and a shift within one block whatever the
// order (a build files at the end, an undo takes out from either end, a redo of a deletion files
// in reverse order into the middle), and an entry costs its id and its counted reference
// instead of a node of a tree. A block's entries may start past the front of its vector: an
// entry taken out or filed in the front half of a block moves the entries before it, not those
// after it, so that an undo taking children out from the front of their blocks moves nothing.
// Visited in id order, as a std::map would be.

#include "Smorvale/Model/XPtr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace kvx {

template <class T> class CSortedChildBlocks
{
public:
    using Entry = std::pair<int, XPtr<T>>;
    /// The most entries a block holds; a full block that must take one more is split in two.
    static constexpr std::size_t blockEntries = 128;

private:
    /// The entries of a block are `cells` from `head` on; the cells before `head` are empty
    /// (room for entries filed at the front).
    struct Block
    {
        int first = 0;          ///< the id of the block's first entry
        std::uint32_t head = 0; ///< where the block's entries start in `cells`
        std::vector<Entry> cells;

        std::size_t size() const { return cells.size() - head; }
        Entry *begin() { return cells.data() + head; }
        Entry *end() { return cells.data() + cells.size(); }
        const Entry *begin() const { return cells.data() + head; }
        const Entry *end() const { return cells.data() + cells.size(); }
        const Entry &operator[](std::size_t place) const { return cells[head + place]; }
        Entry &operator[](std::size_t place) { return cells[head + place]; }
        /// The empty cells before the entries go, so that the entries start at the front.
        void Compact()
        {
            if (head == 0)
                return;
            cells.erase(cells.begin(), cells.begin() + head);
            head = 0;
        }
    };

public:
    /// Where an entry stands: its block and its place there. Kept by callers as a hint only:
    /// any filing or taking out may make it name another entry or none (`EntryAt` says).
    struct Spot
    {
        std::uint32_t block = 0;
        std::uint32_t place = 0;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry *;
        using reference = const Entry &;

        const_iterator() = default;
        reference operator*() const { return (*m_blocks)[m_spot.block][m_spot.place]; }
        pointer operator->() const { return &**this; }
        const_iterator &operator++()
        {
            if (++m_spot.place == (*m_blocks)[m_spot.block].size()) {
                ++m_spot.block;
                m_spot.place = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator &other) const
        {
            return m_spot.block == other.m_spot.block && m_spot.place == other.m_spot.place;
        }
        Spot At() const { return m_spot; }

    private:
        friend class CSortedChildBlocks;
        const_iterator(const std::vector<Block> *blocks, Spot spot)
            : m_blocks(blocks)
            , m_spot(spot)
        {}
        const std::vector<Block> *m_blocks = nullptr;
        Spot m_spot;
    };

    CSortedChildBlocks() = default;
    CSortedChildBlocks(const CSortedChildBlocks &) = default;
    CSortedChildBlocks &operator=(const CSortedChildBlocks &) = default;
    // A move leaves the other empty.
    CSortedChildBlocks(CSortedChildBlocks &&other) noexcept
        : m_blocks(std::move(other.m_blocks))
        , m_size(std::exchange(other.m_size, 0))
    {
        other.m_blocks.clear();
    }
    CSortedChildBlocks &operator=(CSortedChildBlocks &&other) noexcept
    {
        if (this != &other) {
            m_blocks = std::move(other.m_blocks);
            other.m_blocks.clear();
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }

    const_iterator begin() const { return const_iterator(&m_blocks, Spot{}); }
    const_iterator end() const
    {
        return const_iterator(&m_blocks, Spot{static_cast<std::uint32_t>(m_blocks.size()), 0});
    }
    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    /// The highest id; only when not empty.
    int LastId() const { return m_blocks.back().cells.back().first; }
    /// The child of the highest id; only when not empty.
    const XPtr<T> &Last() const { return m_blocks.back().cells.back().second; }

    /// The entry standing at the spot, or null when the spot names none now.
    const Entry *EntryAt(Spot spot) const
    {
        if (spot.block >= m_blocks.size() || spot.place >= m_blocks[spot.block].size())
            return nullptr;
        return &m_blocks[spot.block][spot.place];
    }
    const_iterator IteratorAt(Spot spot) const { return const_iterator(&m_blocks, spot); }

    const_iterator find(int id) const
    {
        if (m_blocks.empty() || id < m_blocks.front().first)
            return end();
        const std::size_t block = blockFor(id);
        const Block &entries = m_blocks[block];
        auto at = std::lower_bound(entries.begin(), entries.end(), id, idBefore);
        if (at == entries.end() || at->first != id)
            return end();
        return iteratorTo(block, at - entries.begin());
    }

    /// The first entry above the id. A walk asks for the entry after the one it was given last:
    /// that is answered by one step from the answer before.
    const_iterator upper_bound(int id) const
    {
        if (const Entry *last = EntryAt(m_lastAbove); last && last->first == id) {
            const_iterator next = ++IteratorAt(m_lastAbove);
            m_lastAbove = next.At();
            return next;
        }
        const_iterator found = end();
        if (!m_blocks.empty() && id < LastId()) {
            const std::size_t block = id < m_blocks.front().first ? 0 : blockFor(id);
            const Block &entries = m_blocks[block];
            auto at = std::upper_bound(entries.begin(), entries.end(), id, idAfter);
            found = at == entries.end() ? iteratorTo(block + 1, 0)
                                        : iteratorTo(block, at - entries.begin());
        }
        m_lastAbove = found.At();
        return found;
    }

    /// Files the child under the id, replacing what the id held; the spot where it stands.
    Spot Put(int id, XPtr<T> child)
    {
        if (m_blocks.empty() || id > LastId()) {
            if (m_blocks.empty() || m_blocks.back().size() >= blockEntries) {
                m_blocks.emplace_back();
                m_blocks.back().first = id;
            }
            Block &last = m_blocks.back();
            if (last.head != 0 && last.cells.size() == last.cells.capacity())
                last.Compact(); // the room at the front serves before the vector grows
            last.cells.emplace_back(id, std::move(child));
            ++m_size;
            return Spot{static_cast<std::uint32_t>(m_blocks.size() - 1),
                        static_cast<std::uint32_t>(last.size() - 1)};
        }
        std::size_t block = id < m_blocks.front().first ? 0 : blockFor(id);
        std::size_t place = placeIn(block, id);
        if (Block &entries = m_blocks[block];
            place < entries.size() && entries[place].first == id) {
            entries[place].second = std::move(child);
            return spotOf(block, place);
        }
        if (m_blocks[block].size() >= blockEntries) {
            split(block);
            if (id >= m_blocks[block + 1].first) {
                place -= m_blocks[block].size();
                ++block;
            }
        }
        Block &target = m_blocks[block];
        if (target.head != 0 && place < target.size() / 2) {
            // Into the room at the front: the entries before the place move one cell down.
            Entry *from = target.begin();
            std::move(from, from + place, from - 1);
            --target.head;
            target[place] = Entry(id, std::move(child));
        } else {
            if (target.head != 0 && target.cells.size() == target.cells.capacity())
                target.Compact();
            target.cells.emplace(target.cells.begin() +
                                     static_cast<std::ptrdiff_t>(target.head + place),
                                 id, std::move(child));
        }
        target.first = target[0].first;
        ++m_size;
        return spotOf(block, place);
    }

    /// Takes the entry out and hands over its reference. A block left empty goes; one left
    /// nearly empty joins its neighbour when the two fit in half a block.
    XPtr<T> Take(const_iterator at)
    {
        const Spot spot = at.At();
        Block &entries = m_blocks[spot.block];
        XPtr<T> taken = std::move(entries[spot.place].second);
        if (spot.place < entries.size() / 2) {
            // From the front half: the entries before it move one cell up, and the block's
            // entries start one cell later.
            Entry *from = entries.begin();
            std::move_backward(from, from + spot.place, from + spot.place + 1);
            *from = Entry();
            ++entries.head;
        } else {
            entries.cells.erase(entries.cells.begin() +
                                static_cast<std::ptrdiff_t>(entries.head + spot.place));
        }
        --m_size;
        if (entries.size() == 0) {
            m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(spot.block));
            return taken;
        }
        entries.first = entries[0].first;
        if (entries.size() < blockEntries / 4)
            joinAround(spot.block);
        return taken;
    }

    void clear()
    {
        std::vector<Block>().swap(m_blocks);
        m_size = 0;
    }

private:
    static bool idBefore(const Entry &entry, int id) { return entry.first < id; }
    static bool idAfter(int id, const Entry &entry) { return id < entry.first; }

    static Spot spotOf(std::size_t block, std::size_t place)
    {
        return Spot{static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(place)};
    }
    const_iterator iteratorTo(std::size_t block, std::ptrdiff_t place) const
    {
        return const_iterator(&m_blocks, spotOf(block, static_cast<std::size_t>(place)));
    }

    /// The last block whose first id is not above the id; the id is not below the first.
    std::size_t blockFor(int id) const
    {
        auto after =
            std::upper_bound(m_blocks.begin(), m_blocks.end(), id,
                             [](int key, const Block &block) { return key < block.first; });
        return static_cast<std::size_t>(after - m_blocks.begin()) - 1;
    }
    std::size_t placeIn(std::size_t block, int id) const
    {
        const Block &entries = m_blocks[block];
        return static_cast<std::size_t>(
            std::lower_bound(entries.begin(), entries.end(), id, idBefore) - entries.begin());
    }

    void split(std::size_t block)
    {
        m_blocks[block].Compact();
        std::vector<Entry> &entries = m_blocks[block].cells;
        const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
        Block upper;
        upper.cells.reserve(blockEntries);
        upper.cells.assign(std::make_move_iterator(middle), std::make_move_iterator(entries.end()));
        entries.erase(middle, entries.end());
        upper.first = upper.cells.front().first;
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                        std::move(upper));
    }

    void joinAround(std::size_t block)
    {
        if (m_blocks.size() < 2)
            return;
        const std::size_t lower = block + 1 < m_blocks.size() ? block : block - 1;
        Block &into = m_blocks[lower];
        Block &from = m_blocks[lower + 1];
        if (into.size() + from.size() > blockEntries / 2)
            return;
        into.Compact();
        into.cells.insert(into.cells.end(), std::make_move_iterator(from.begin()),
                          std::make_move_iterator(from.end()));
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(lower) + 1);
    }

    std::vector<Block> m_blocks; ///< sorted by id, none empty
    std::size_t m_size = 0;
    mutable Spot m_lastAbove; ///< the answer of the latest upper_bound, a hint
};

} // namespace kvx
