#pragma once

// CLineBoxWidths: the line widths the boxes give their connectors' lines in one segments epoch
// (a box's line is a style of the segments, so its width holds while the epoch does, across
// the runs of resizing value edits and of steps that only size boxes), by box. A model connector's
// width is asked of its line's box alone, and the segments of a manager's lines (its children's
// incoming lines, its own stems and bars) share a few such boxes: the first segment of each asks
// the model, the others take the width noted here. A flat table of open addressing, emptied for
// each epoch with its room kept, before it the box last asked about.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CLineBoxWidths
{
public:
    /// The width noted for `box` in segments epoch `epoch`; false when none was (or `epoch` is
    /// not the table's).
    bool Find(std::uint32_t epoch, const void *box, double &width) const;
    /// Notes `width` for `box` in segments epoch `epoch`; the table starts over for an epoch of
    /// another number.
    void Note(std::uint32_t epoch, const void *box, double width);
    /// The segments epoch of the widths noted (0 before the first note).
    std::uint32_t Epoch() const { return m_epoch; }

private:
    struct SSlot
    {
        const void *box;
        double width;
    };
    std::size_t slotOf(const void *box) const;
    void grow();

    std::uint32_t m_epoch = 0;
    std::size_t m_count = 0;
    /// A power of two of slots (none before the first note); a slot of no box is free.
    std::vector<SSlot> m_slots;
    /// The box last noted or found in the epoch, and its width: the segments of a manager's
    /// lines come one after the other, so most questions end here, not in the slots.
    mutable SSlot m_last{nullptr, 0.0};
};

} // namespace kvx
