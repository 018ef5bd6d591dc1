#pragma once

// ZTX::CBoxRecordReader: the records of a box in an older chart body's box group, read in the
// second pass once the tree stands (ReadBoxRecord). A link record (0x50) inside a box's group
// selects the box it names; the records after it give that box its appearance (position
// layout flags and distances, box layout, fill), border, shadow, background picture and its
// own sub-chart, and the branch of the box being read its spacing and line shadow. The lines
// subgroup (0x400C) styles the branch's lines (ChartLegacy/BoxLineStyler.h).
//
// Every record is applied through the model's own commands, one undo command each. The
// formatting records change nothing without a selected box, or for a selected position that
// is the sub-chart's top or a group. Each field read is checked against its record's length:
// a record too short for its fields fails the read with 136.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>

namespace kvx {
class CDoingScope;
class CProject;
class XChPosition;
} // namespace kvx

namespace ZTX {

class CBoxLineStyler;
class CBoxPositionMap;
class CLegacyRecordFields;
class CReader;
struct CLegacyBoxEntry;

class CBoxRecordReader
{
public:
    CBoxRecordReader();
    ~CBoxRecordReader();
    CBoxRecordReader(const CBoxRecordReader &) = delete;
    CBoxRecordReader &operator=(const CBoxRecordReader &) = delete;

    /// One record or marker of box `entry` (null outside a box) in the second pass; answers
    /// false for a tag this reader does not take (the field values' records).
    bool ReadBoxRecord(CReader &reader, const CBoxPositionMap &positions,
                       const CLegacyBoxEntry *entry, std::uint16_t tag,
                       const CLegacyRecordFields &fields);
    /// No box selected, no line owner (a box header, the group's start and end).
    void Reset();
    /// The records of a group are one step of `project`: the model's upkeep runs once, when
    /// the group ends (CloseStep), not after each of its commands.
    void OpenStep(kvx::CProject *project);
    void CloseStep();

    /// The position the last link record selected; null when none.
    kvx::XChPosition *Current() const { return m_current.Get(); }
    std::uint16_t CurrentNumber() const { return m_currentNumber; }

private:
    /// The selected position when a formatting record may change it; null otherwise.
    kvx::XChPosition *formatted() const;
    void select(const CBoxPositionMap &positions, const CLegacyRecordFields &fields);
    void appearance(CReader &reader, const CLegacyRecordFields &fields);
    void boxLayout(CReader &reader, const CLegacyRecordFields &fields);
    void border(CReader &reader, const CLegacyRecordFields &fields);
    void spacing(CReader &reader, const CBoxPositionMap &positions, const CLegacyBoxEntry *entry,
                 const CLegacyRecordFields &fields);
    void layoutOption(CReader &reader, std::int32_t member, std::uint32_t option, bool on);
    void boxShadow(CReader &reader, const CLegacyRecordFields &fields);
    void branchShadow(CReader &reader, const CBoxPositionMap &positions,
                      const CLegacyBoxEntry *entry, const CLegacyRecordFields &fields);
    void picture(CReader &reader, const CLegacyRecordFields &fields);
    void ownSubChart(CReader &reader, const CLegacyRecordFields &fields);

    kvx::XPtr<kvx::XChPosition> m_current;
    std::uint16_t m_currentNumber = 0;
    std::unique_ptr<CBoxLineStyler> m_lines;
    std::unique_ptr<kvx::CDoingScope> m_step;
};

} // namespace ZTX
