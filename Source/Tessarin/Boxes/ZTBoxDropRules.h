#pragma once

// CZTBoxDropRules: where an insertion next to a box may go and which insertion a point over
// the box means, from the kind of its position, its branch style and its place in a
// multi-record box. Asked by whoever inserts or drops at a box; it keeps nothing itself.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

class CZTBox;

class CZTBoxDropRules
{
public:
    /// Drop actions (what a drop or an insertion at a point over the box means).
    enum EDropAction : std::int32_t {
        daNone = 0,
        daChild = 1,
        daBeforeLeft = 2,
        daAfterRight = 3,
        daBeforeAbove = 4,
        daAfterBelow = 5,
        daNewRecord = 6,
        daBeforeUpper = 7,
        daAfterLower = 8,
    };

    explicit CZTBoxDropRules(const CZTBox &box)
        : m_box(box)
    {}

    bool IsInsertBeforeEnable() const;
    bool IsInsertAfterEnable() const;
    bool IsInsertMRBChildEnable() const;
    bool IsInsertAsChildEnable() const;
    /// Siblings stand beside each other in the box's branch style (before left, after right).
    bool IsHorizontalBeforeAfter() const;
    /// The drop action for a point in chart inches; `noRecords` leaves the record rules out.
    EDropAction GetDropAction(const CDPoint &point, bool noRecords) const;

private:
    const CZTBox &m_box;
};

} // namespace kvx
