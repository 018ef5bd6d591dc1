#pragma once

// CPartList: the children a box holds (connectors, field values, field formats), each under its
// class and its id, in one sorted array of counted references. Boxes are the most numerous
// objects of a project and hold one part per field they keep, so the list grows in small
// steps instead of doubling and takes one pointer in its box (and nothing else while empty):
// the two counts head the block of entries. Each entry keeps its part's class and id beside
// the reference, so that a look-up searches the block alone: the layout looks up a few parts
// of every box in each run, and asking each object met on the way for its class and id
// touched memory of parts that lie apart. A part's class never changes and its id only while
// it is out of every list (an object moves to another holder by leaving the first).

#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <cstdint>

namespace kvx {

class CDataUnknown;

class CPartList
{
public:
    CPartList() = default;
    ~CPartList() { Clear(); }
    CPartList(const CPartList &) = delete;
    CPartList &operator=(const CPartList &) = delete;

    /// The part of that class with that id; null when there is none.
    CDataUnknown *Find(int classId, int id) const;
    /// The part of that class with the smallest id; null when there is none.
    CDataUnknown *First(int classId) const;
    /// Files `part` under its class and id, in place of a part filed there before.
    void Put(CDataUnknown *part);
    /// Takes `part` out when it is the part filed under its class and id; answers whether it
    /// was.
    bool Remove(CDataUnknown *part);
    /// Calls `fn` with every part of that class, by id.
    template <class Fn> void ForEach(int classId, Fn fn) const
    {
        const std::size_t size = Size();
        for (std::size_t at = lowerBound(classId, lowestId); at < size && classOf(at) == classId;
             ++at)
            fn(entries()[at].part.Get());
    }
    std::size_t Size() const { return m_block ? m_block->size : 0; }
    bool Empty() const { return !m_block; }
    void Clear();

private:
    static constexpr int lowestId = INT32_MIN;

    int classOf(std::size_t at) const;
    /// The first place whose (class, id) is not below (classId, id).
    std::size_t lowerBound(int classId, int id) const;

    /// The counts, followed by `capacity` places of which the first `size` are used.
    struct Block
    {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    /// A place: the part and the class and id it is filed under.
    struct Entry
    {
        std::int32_t classId = 0;
        std::int32_t id = 0;
        XPtr<CDataUnknown> part;
    };
    Entry *entries() const { return reinterpret_cast<Entry *>(m_block + 1); }
    /// A block of `capacity` empty places holding the first `size` entries of this one, moved.
    Block *grownBlock(std::size_t capacity) const;
    /// Lets the entries of `block` go and gives the block back.
    static void freeBlock(Block *block);

    Block *m_block = nullptr; ///< null while the list is empty
};

} // namespace kvx
