#pragma once

// CTracking::CItemInspector: looks at every item a tracked operation has just made, before the
// tracking goes on with it, so that the change list shows one item per user-level change:
// - a box add and the add of its record (in either order), or a box removal and the removal of
//   its record, become one item (CPositionRecordMerge, waiting in slot 0 for its partner);
// - a second edit of one field value, or a second move of one box, is folded into the first
//   (CEditMoveMerge): an edit back to the first value and a move back under the first manager
//   leave no item at all;
// - items about a position or record outside the followed hierarchy are dropped.
// It also keeps the branch style that new box move and removal doings record.

#include "Corvalin/Tracking/Tracking.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kvx {

class CTracking::CItemInspector
{
public:
    /// Answer bits of an inspector's DoInspect.
    enum EAnswer : std::uint16_t {
        iaRelease = 0x01, ///< release the inspector and empty its slot
        iaStop = 0x02,    ///< the later slots do not see the item
        iaMerged = 0x10,  ///< the result becomes the inspector's GetMerged
    };
    class IBitInspect
    {
    public:
        virtual ~IBitInspect() = default;
        virtual std::uint16_t DoInspect(CTrackItem *item) = 0;
        /// The item that stands for the inspection's result; null for none.
        virtual CTrackItem *GetMerged() = 0;
    };
    class CPositionRecordMergeCreator;
    class CPositionRecordMerge;
    class CEditMoveMerge;
    static constexpr std::size_t pendingSlot = 0;

    explicit CItemInspector(CTracking &tracking);
    ~CItemInspector();
    CItemInspector(const CItemInspector &) = delete;
    CItemInspector &operator=(const CItemInspector &) = delete;

    /// The item the tracking goes on with in place of `item`; null when there is none (it
    /// waits for a partner, was merged away or dropped).
    CTrackItem *Inspect(CTrackItem *item);
    /// The add or removal waiting for its partner; null when none.
    CTrackItem *Pending() const;
    /// Fills `slot` with `inspector` when it is empty; answers whether it did.
    bool Fill(std::size_t slot, std::unique_ptr<IBitInspect> inspector);
    /// Empties the pending slot and answers the item that waited there (null when none).
    XPtr<CTrackItem> TakePending();
    /// Forgets the item waiting for its partner (the tracking ends or is emptied).
    void DropPending() { m_slots[pendingSlot].reset(); }

    std::int32_t StyleValue() const { return m_styleValue; }
    void SetStyleValue(std::int32_t value) { m_styleValue = value; }
    CTracking &Tracking() const { return m_tracking; }

private:
    /// Whether `item` is about something of the followed hierarchy (or about nothing found).
    bool inScope(CTrackItem &item) const;

    std::array<std::unique_ptr<IBitInspect>, 3> m_slots;
    CTracking &m_tracking;
    std::int32_t m_styleValue = 0;
};

} // namespace kvx
