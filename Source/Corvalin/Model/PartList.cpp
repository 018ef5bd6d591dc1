#include "Corvalin/Model/PartList.h"

#include "Corvalin/Model/DataUnknown.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace kvx {

namespace part_list {
/// A box of a chart with a few dozen fields grows its list a few entries at a time.
constexpr std::size_t minimumGrowth = 4;
} // namespace part_list

int CPartList::classOf(std::size_t at) const
{
    return entries()[at].classId;
}

std::size_t CPartList::lowerBound(int classId, int id) const
{
    if (!m_block)
        return 0;
    const Entry *begin = entries();
    const auto *at = std::lower_bound(begin, begin + m_block->size, std::pair{classId, id},
                                      [](const Entry &entry, const std::pair<int, int> &wanted) {
                                          return std::pair{entry.classId, entry.id} < wanted;
                                      });
    return static_cast<std::size_t>(at - begin);
}

CDataUnknown *CPartList::Find(int classId, int id) const
{
    const std::size_t at = lowerBound(classId, id);
    if (at < Size() && classOf(at) == classId && entries()[at].id == id)
        return entries()[at].part.Get();
    return nullptr;
}

CDataUnknown *CPartList::First(int classId) const
{
    const std::size_t at = lowerBound(classId, lowestId);
    return at < Size() && classOf(at) == classId ? entries()[at].part.Get() : nullptr;
}

CPartList::Block *CPartList::grownBlock(std::size_t capacity) const
{
    static_assert(sizeof(Block) % alignof(Entry) == 0,
                  "the entries follow the counts at their own alignment");
    void *memory = ::operator new(sizeof(Block) + capacity * sizeof(Entry));
    auto *block = new (memory)
        Block{static_cast<std::uint32_t>(Size()), static_cast<std::uint32_t>(capacity)};
    auto *places = reinterpret_cast<Entry *>(block + 1);
    for (std::size_t at = 0; at < capacity; ++at)
        new (places + at) Entry();
    if (m_block)
        std::move(entries(), entries() + m_block->size, places);
    return block;
}

void CPartList::freeBlock(Block *block)
{
    if (!block)
        return;
    auto *places = reinterpret_cast<Entry *>(block + 1);
    for (std::size_t at = 0; at < block->capacity; ++at)
        std::destroy_at(places + at);
    ::operator delete(block);
}

void CPartList::Put(CDataUnknown *part)
{
    const int classId = part->GetClassId();
    const int id = part->GetId();
    const std::size_t at = lowerBound(classId, id);
    const std::size_t size = Size();
    if (at < size && classOf(at) == classId && entries()[at].id == id) {
        entries()[at].part = XPtr<CDataUnknown>(part);
        return;
    }
    if (!m_block || size == m_block->capacity) {
        Block *grown = grownBlock(size + std::max(part_list::minimumGrowth, size / 4));
        Block *old = std::exchange(m_block, grown);
        freeBlock(old); // its places were moved from: nothing is let go
    }
    Entry *begin = entries();
    std::move_backward(begin + at, begin + size, begin + size + 1);
    begin[at].classId = classId;
    begin[at].id = id;
    begin[at].part = XPtr<CDataUnknown>(part);
    ++m_block->size;
}

bool CPartList::Remove(CDataUnknown *part)
{
    const std::size_t at = lowerBound(part->GetClassId(), part->GetId());
    if (at >= Size() || entries()[at].part.Get() != part)
        return false;
    Entry *begin = entries();
    // The part is let go last, when the list is whole again.
    XPtr<CDataUnknown> removed = std::move(begin[at].part);
    std::move(begin + at + 1, begin + m_block->size, begin + at);
    const std::uint32_t size = --m_block->size;
    begin[size] = Entry();
    if (size == 0)
        freeBlock(std::exchange(m_block, nullptr));
    return true;
}

void CPartList::Clear()
{
    // Taken out whole first: a part let go may reach back into its box's list.
    freeBlock(std::exchange(m_block, nullptr));
}

} // namespace kvx
