#pragma once

// CChartTreeDottedLines: a chart's rings of boxes joined by dotted lines. Each member knows the
// next box of its ring, so following the next boxes from any member runs once around the ring;
// every member carries the dotted-line mark, exactly one of them (the leader) the leader mark,
// and a box's clone partner carries the same marks. Rings are changed through the chart's
// fields 148 (the leader) and 150 (a box leaves its ring, or joins another box's), which record
// their old values so that undo relinks the ring. Rings read from a file wait as lists of record
// ids until the chart is complete and its boxes can be found.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CDataUnknown;
class CPosition;

class CChartTreeDottedLines
{
public:
    /// The chart's fields that reach the table.
    enum ETag : int {
        tagLeader = 148,
        tagLink = 150,
        tagPendingStart = 164,
        tagPendingAdd = 180,
        tagPendingEnd = 204,
    };
    /// The box marks the table keeps.
    static constexpr std::uint32_t memberFlag = 0x80;
    static constexpr std::uint32_t leaderFlag = 0x800000;

    explicit CChartTreeDottedLines(CDataUnknown *chart);

    /// Whether `tag` is one of the table's fields.
    static bool IsOwnTag(int tag);
    /// Applies one of the table's fields; a box id that names no box of the chart is ignored.
    void Apply(int tag, const void *data, int count);
    /// Links the rings read from a file, each from its first id that has a box in the chart;
    /// the pending rings are dropped.
    void LinkPending();
    /// Takes every box out of its ring: one recorded field write per box, or, with `quietly`
    /// (recording suspended, undo running), marks cleared and the table emptied at once.
    void Clear(bool quietly);
    /// Forgets every ring without touching the boxes (the chart is taken apart).
    void Forget();

    /// The next box of `box`'s ring; null for a box in no ring.
    CPosition *Next(CPosition *box) const;
    bool IsEmpty() const { return m_next.empty(); }
    /// The number of pending rings read so far.
    std::size_t PendingCount() const { return m_pending.size(); }
    /// This chart's box of the record with `id`; null when there is none.
    CPosition *BoxOf(int id) const;

private:
    struct Link
    {
        XPtr<CPosition> self; ///< keeps the key alive while it is in the table
        XPtr<CPosition> next;
    };

    void setLeader(CPosition *box);
    void leave(CPosition *box);
    void join(CPosition *after, CPosition *box);
    CPosition *predecessorOf(CPosition *box) const;
    CPosition *leaderOf(CPosition *box) const;
    void writeLink(int a, int b);
    void recordLink(std::int32_t oldA, std::int32_t oldB, std::int32_t newA, std::int32_t newB);
    void report(CPosition *box);
    static void mark(CPosition *box, std::uint32_t bits, bool on);

    CDataUnknown *m_chart; ///< not counted: the chart owns the table
    std::map<CPosition *, Link> m_next;
    std::map<int, std::vector<std::int32_t>> m_pending;
    int m_pendingNumber = 0;
};

} // namespace kvx
