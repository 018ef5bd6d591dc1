#pragma once
// CDragInfoRecord: the bytes a drag of the drag lists and trees carries, little-endian through
// the archive: a first value (a list's start row, a tree's time stamp; 32 bits, signed), the
// start item's data (32 bits), the start point x and y (32 bits each, signed), then the data of
// every dragged item as a counted array (the count in 16 bits, or 0xFFFF and the count in 32
// bits for 0xFFFF or more; then 32 bits per value). The block may be longer than that.
// The block comes from the drag and so from any process: a count the block cannot hold (fewer
// bytes left than the count's values need, or a count past what 32 bits can carry) refuses the
// whole block, and nothing is reserved for the values before they are known to be there.

#include <QtCore/QByteArray>
#include <QtCore/QPoint>

#include <cstdint>
#include <vector>

namespace kvx {

struct CDragInfoRecord
{
    std::int32_t first = -1;
    std::uint32_t startData = 0;
    QPoint start;
    std::vector<std::uint32_t> data;

    /// How reading a block ended.
    enum class ERead { Read, CutShort, CountTooLarge };

    QByteArray Write() const;
    /// Reads `block` into `record` (emptied first; left empty unless the answer is Read).
    static ERead Read(const QByteArray &block, CDragInfoRecord &record);

    bool operator==(const CDragInfoRecord &other) const = default;
};

} // namespace kvx
