#pragma once

// CZTBoxDottedRing: the dotted ring of a box's position (the positions that show the same
// record; the other members are the superiors the box also reports to): the walk around it,
// the list lines of its members and their alphabetical order. Made for the box by whoever
// asks; it keeps nothing itself.

#include <QtCore/QStringList>

#include <vector>

namespace kvx {

class CZTBox;
class XChPosition;

class CZTBoxDottedRing
{
public:
    explicit CZTBoxDottedRing(const CZTBox &box)
        : m_box(box)
    {}

    /// The n-th (from 0) other member of the ring that is not intermediate, or its clone
    /// partner when only that lies in the chart's sub-chart; null for none. A ring that breaks
    /// off or runs back into itself before it closes ends the walk there.
    XChPosition *GetNextDottedPosition(int n) const;
    /// The number of other members of the ring that are not intermediate.
    int GetAllDottedCount() const;
    /// Appends the list line of each other member of the ring, in ring order (only in a chart).
    void GetAllDottedPositions(QStringList &lines) const;
    /// The ring index of the i-th line in alphabetical order; i itself past the last line.
    int GetAlphabeticOrder(int i) const;
    /// Sorts `names` case-insensitively, equal names keeping their order; `order[k]` receives
    /// the index before sorting of the k-th name.
    static void SortStrings(QStringList &names, std::vector<int> &order);

private:
    /// What visitRing calls for a member and the clone partner of its step; true ends the
    /// walk there.
    using DottedRingVisit = bool (*)(XChPosition *member, XChPosition *partner, void *data);
    /// Calls `visit` with each other member of the ring that is not intermediate, in ring
    /// order, until it answers true (then answers true). Ends at the start, where the ring
    /// breaks off, or where it meets a member again.
    bool visitRing(DottedRingVisit visit, void *data) const;

    const CZTBox &m_box;
};

} // namespace kvx
