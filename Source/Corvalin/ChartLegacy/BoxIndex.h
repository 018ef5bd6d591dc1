#pragma once

// ZTX::CBoxIndex: the boxes of an older chart body's box group, indexed by their 16-bit
// numbers in the first pass: each box's header and branch records (pointers into the read's
// file image, valid while the read lasts) and its links to the boxes below it in file order.
// The same pass tests the lengths of the box records that the second pass reads
// (CheckBoxRecord), so that a broken record fails the read before any box is made.

#include <cstdint>
#include <memory>
#include <vector>

namespace ZTX {

class CLegacyRecordFields;

/// One box of the index. A link's low 16 bits are the number of a box below, its high 16 bits
/// the link kind.
struct CLegacyBoxEntry
{
    const char *header = nullptr;
    std::uint16_t headerLength = 0;
    const char *branch = nullptr; ///< null until the box's branch record is met
    std::uint16_t branchLength = 0;
    std::vector<std::uint32_t> links;

    static std::uint16_t LinkBox(std::uint32_t link) { return std::uint16_t(link & 0xFFFF); }
    static std::uint16_t LinkKind(std::uint32_t link) { return std::uint16_t(link >> 16); }
};

class CBoxIndex
{
public:
    /// Box numbers are 16-bit: this many boxes at most.
    static constexpr int boxLimit = 65536;
    /// The kind a link record gives its link before a link-kind record changes it.
    static constexpr std::uint16_t plainLinkKind = 3;

    CBoxIndex();
    ~CBoxIndex();
    CBoxIndex(const CBoxIndex &) = delete;
    CBoxIndex &operator=(const CBoxIndex &) = delete;

    /// One record or marker of the box group in the first pass; `groupTop` is the innermost
    /// open group. Fails the read with 136 on a duplicate box number, a link or branch
    /// outside a box, a link kind without its link, or a record too short for its reading.
    void OnIndexRecord(std::uint16_t tag, const CLegacyRecordFields &fields,
                       std::uint16_t groupTop);
    /// The length test of a box content record (tags the index does not take).
    static void CheckBoxRecord(std::uint16_t tag, const CLegacyRecordFields &fields,
                               std::uint16_t groupTop);

    /// The box of `number`; null when the index does not hold it.
    const CLegacyBoxEntry *Find(std::uint16_t number) const;
    bool Holds(std::uint16_t number) const { return Find(number) != nullptr; }
    int Count() const { return m_count; }

private:
    std::vector<std::unique_ptr<CLegacyBoxEntry>> m_entries; ///< by box number, made on demand
    CLegacyBoxEntry *m_current = nullptr;
    int m_count = 0;
};

} // namespace ZTX
