#pragma once

// CRecordMap: the persons that records read into the project are to show, by record id. Files
// older than the record's own person link keep that link in offices (one per record, with the
// record's id and the person's id); their reader files each office's pair here. Completing a
// record links it to the person filed for it, and completing its scenario empties the map, so
// that links filed for one scenario never reach the next one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace kvx {

class CRecordMap
{
public:
    /// Files `personId` (-1: the record is to show nobody) for the record `recordId`; an
    /// earlier entry of that record is replaced.
    void Set(std::int32_t recordId, std::int32_t personId);
    /// The person filed for the record; nothing when the record has no entry.
    std::optional<std::int32_t> Find(std::int32_t recordId) const;
    bool Contains(std::int32_t recordId) const { return m_persons.contains(recordId); }
    /// Drops the record's entry; false when it had none.
    bool Remove(std::int32_t recordId);
    void Clear() { m_persons.clear(); }
    bool IsEmpty() const { return m_persons.empty(); }
    std::size_t Size() const { return m_persons.size(); }

private:
    std::map<std::int32_t, std::int32_t> m_persons;
};

} // namespace kvx
