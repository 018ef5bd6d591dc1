#pragma once

// ZTX::CBoxGroup: the handler of an older chart body's box group (0x4006). The first pass
// indexes the boxes, their links and checks the box records' lengths (ChartLegacy/BoxIndex.h);
// the second builds, at the group's start, the position tree of the current sub-chart from the
// index (ChartLegacy/BoxTreeBuilder.h) and hands every content record of a box to the box
// records' reader with the box it belongs to. The last pass does nothing here.
//
// The other groups of the body ask this one for the position made for a box number
// (Positions), which is why the box group is read before them.

#include "Corvalin/ChartFile/GroupHandler.h"

#include <cstdint>
#include <memory>

namespace ZTX {

class CBoxFieldValues;
class CBoxIndex;
class CBoxPositionMap;
class CBoxRecordReader;
struct CLegacyBoxEntry;

class CBoxGroup final : public IGroupHandler
{
public:
    static constexpr std::uint16_t group = 0x4006;

    CBoxGroup();
    ~CBoxGroup() override;

    void OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                  const char *data) override;
    /// The group's handling of one record (the reader's dispatch calls it through OnRecord).
    void OnBoxGroup(CReader &reader, std::uint16_t tag, std::uint16_t length, const char *data);

    const CBoxIndex &Index() const { return *m_index; }
    /// The positions made for the box numbers (filled when the second pass starts the group).
    const CBoxPositionMap &Positions() const { return *m_positions; }
    /// The box whose records are being read; null outside a box.
    const CLegacyBoxEntry *CurrentEntry() const { return m_current; }
    /// The number of the sub-chart's root box that the tree was built from.
    std::uint16_t RootNumber() const { return m_root; }
    /// The reader of the boxes' own records (the box selected, the branch's line owner).
    const CBoxRecordReader &Records() const { return *m_records; }

    /// This read's box group handler; null when the read has none.
    static CBoxGroup *Of(CReader &reader);

private:
    void startTree(CReader &reader);

    std::unique_ptr<CBoxIndex> m_index;
    std::unique_ptr<CBoxPositionMap> m_positions;
    std::unique_ptr<CBoxRecordReader> m_records; ///< the boxes' records of the second pass
    std::unique_ptr<CBoxFieldValues> m_fieldValues;
    const CLegacyBoxEntry *m_current = nullptr;
    std::uint16_t m_root = 0;
};

} // namespace ZTX
