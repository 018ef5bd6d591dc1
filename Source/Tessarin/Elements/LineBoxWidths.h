#pragma once

// CLineBoxWidths: the line widths the boxes of one layout run give their connectors' lines,
// by box. A model connector's width is asked of its line's box alone, and the segments of a
// manager's lines (its children's incoming lines, its own stems and bars) share a few such
// boxes: the first segment of each asks the model, the others take the width noted here. A
// flat table of open addressing, emptied for each run with its room kept, before it the box
// last asked about.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CLineBoxWidths
{
public:
    /// The width noted for `box` in run `run`; false when none was (or `run` is not the
    /// table's).
    bool Find(std::uint32_t run, const void *box, double &width) const;
    /// Notes `width` for `box` in run `run`; the table starts over for a run of another number.
    void Note(std::uint32_t run, const void *box, double width);

private:
    struct SSlot
    {
        const void *box;
        double width;
    };
    std::size_t slotOf(const void *box) const;
    void grow();

    std::uint32_t m_run = 0;
    std::size_t m_count = 0;
    /// A power of two of slots (none before the first note); a slot of no box is free.
    std::vector<SSlot> m_slots;
    /// The box last noted or found in the run, and its width: the segments of a manager's
    /// lines come one after the other, so most questions end here, not in the slots.
    mutable SSlot m_last{nullptr, 0.0};
};

} // namespace kvx
