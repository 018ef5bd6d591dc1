#pragma once

// CPartList: the children a box holds (connectors, field values, field formats), each under its
// class and its id, in one sorted array of counted references. Boxes are the most numerous
// objects of a project and hold one part per field they keep, so the list keeps no key beside
// the object (the object answers its class and id), grows in small steps instead of
// doubling, and takes a pointer and two counts in its box (and nothing else while empty).

#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvx {

class CDataUnknown;

class CPartList
{
public:
    CPartList() = default;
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
        for (std::size_t at = lowerBound(classId, lowestId); at < m_size && classOf(at) == classId;
             ++at)
            fn(m_parts[at].Get());
    }
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    void Clear();

private:
    static constexpr int lowestId = INT32_MIN;

    int classOf(std::size_t at) const;
    /// The first place whose (class, id) is not below (classId, id).
    std::size_t lowerBound(int classId, int id) const;

    std::unique_ptr<XPtr<CDataUnknown>[]> m_parts; ///< m_capacity places, m_size of them used
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};

} // namespace kvx
