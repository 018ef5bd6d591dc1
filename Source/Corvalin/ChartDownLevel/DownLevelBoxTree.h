#pragma once

// ZTX::CDownLevelBoxTree: the box group 0x4006 of the version 4.1 layout, written from one
// sub-chart, and the pre-pass that counts its boxes first.
//
// Every position that has boxes below it writes a box header 0x0041, a branch record 0x0042
// and a box group 0x4007 with one link record 0x0050 per box below, each followed by that
// box's records (CDownLevelBoxRecords); the boxes below then follow the same way, depth
// first. A box with assistants writes an assistant header first: its assistants and then its
// assistant group are linked there, and its boxes below are written under the number of the
// assistant group. The sub-chart's top position is the unseen root, box 0 with parent -1.
//
// Box numbers are 16-bit and given in link order (1, 2, 3 ...): a sub-chart that needs more
// than 65,535 of them cannot be written, and WriteBoxTree refuses the stream rather than let a
// number wrap onto another box. The save check reports such a sub-chart before anything is
// written (ZTX::EBoxCountLimit). Both walks keep their own stack: a deep chain never
// deepens the call stack.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kvx {
class XChPosition;
class XChSubChart;
} // namespace kvx

namespace ZTX {

class CDownLevelBoxRecords;
class CRecordStream;
class IDownLevelBoxTables;

class CDownLevelBoxTree
{
public:
    /// The highest box number; the root is 0.
    static constexpr int boxLimit = 65535;
    /// The parent number of the root (-1 in 16 bits).
    static constexpr std::uint16_t noParent = 0xFFFF;

    CDownLevelBoxTree(CRecordStream &stream, kvx::XChSubChart &subChart,
                      CDownLevelBoxRecords &records, IDownLevelBoxTables &tables);
    ~CDownLevelBoxTree();
    CDownLevelBoxTree(const CDownLevelBoxTree &) = delete;
    CDownLevelBoxTree &operator=(const CDownLevelBoxTree &) = delete;

    /// The pre-pass from `position` (null: the sub-chart's top position, the count starting at
    /// 0): adds the boxes below it to the box count and hands every box of position kinds 2 to
    /// 4 to the tables. Answers the box count as it then stands.
    long CollectForDownLevel(kvx::XChPosition *position = nullptr);
    /// The boxes below `position` (null: the sub-chart's top position as box 0 with parent
    /// -1, the running number starting at 0), the box group markers 0x4006 and 0x6006 left to
    /// the caller. False when a record did not reach the stream or the numbers ran out (the
    /// stream is then refused).
    bool WriteBoxTree(kvx::XChPosition *position = nullptr, std::uint16_t parent = noParent,
                      std::uint8_t flag = 0);

    /// The number of boxes the pre-pass counted, or the last number given while writing.
    long BoxCount() const { return m_boxCount; }
    /// The number given to `position`; -1 when it has none.
    int BoxNumberOf(kvx::XChPosition *position) const;
    /// The parent number given to `position` (0xFFFF for the root); -1 when it has none.
    int ParentNumberOf(kvx::XChPosition *position) const;

    /// How many box numbers the sub-chart `subChart` needs below its root.
    static long CountBoxNumbers(kvx::XChSubChart &subChart);

private:
    struct CStep;

    using CSteps = std::vector<CStep>;

    /// Writes one step of the walk and pushes the steps it leads to onto `pending`.
    bool writeStep(CStep &step, CSteps &pending);
    bool writeAssistants(CStep &step, int assistants, CSteps &pending);
    bool writeBelow(CStep &step, int below, CSteps &pending);
    /// Gives `position` the next number under `parent` and writes its link and records.
    bool linkBox(kvx::XChPosition *position, std::uint16_t parent, std::uint16_t linkKind);
    bool closeBoxGroup();

    CRecordStream &m_stream;
    kvx::XChSubChart &m_subChart;
    CDownLevelBoxRecords &m_records;
    IDownLevelBoxTables &m_tables;
    long m_boxCount = 0;
    std::unordered_map<kvx::XChPosition *, std::uint16_t> m_numbers;
    std::unordered_map<kvx::XChPosition *, std::uint16_t> m_parents;
};

} // namespace ZTX
