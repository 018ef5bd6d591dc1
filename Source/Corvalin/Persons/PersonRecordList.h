#pragma once

// CPersonRecordList: the records that show one person, in the order they linked it (a record
// linked twice is listed twice). Nearly every person is shown by one record, which the list
// keeps in place; a second takes a block of its own. Iterators and references go stale when
// the list changes, as a vector's do.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class XChRecord;

class CPersonRecordList
{
public:
    using value_type = XChRecord *;
    using const_iterator = XChRecord *const *;
    using iterator = const_iterator;

    CPersonRecordList() = default;
    ~CPersonRecordList();
    CPersonRecordList(const CPersonRecordList &) = delete;
    CPersonRecordList &operator=(const CPersonRecordList &) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    XChRecord *operator[](std::size_t at) const { return data()[at]; }
    XChRecord *front() const { return data()[0]; }
    XChRecord *back() const { return data()[m_size - 1]; }

    void push_back(XChRecord *record);
    /// Takes out every entry of `record`, the others keeping their order.
    void erase(const XChRecord *record);
    /// Takes out every entry, the list's block with them.
    void clear();

    /// The same records in the same order.
    bool operator==(const std::vector<XChRecord *> &other) const;

private:
    bool inBlock() const { return m_capacity > 1; }
    XChRecord *const *data() const { return inBlock() ? m_block : &m_one; }
    XChRecord **data() { return inBlock() ? m_block : &m_one; }

    union {
        XChRecord *m_one = nullptr;
        XChRecord **m_block; ///< while m_capacity is above one
    };
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 1;
};

} // namespace kvx
