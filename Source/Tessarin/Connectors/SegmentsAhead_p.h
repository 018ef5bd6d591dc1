#pragma once

// CSegmentsAhead: a connector's segments asked for ahead of the walks that write them in turn
// (the takings, the settling, the moves), shared by the connector's files; and the taken
// segment's state they all write (CZTConnector::takeKeptState, takeKeptNoted), inline in each.

#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"

#include <algorithm>

namespace kvx {

/// Segments of a list written in turn (a taking or a move writes a segment's first two lines),
/// asked for `ahead` before: the first `ahead` at once, each later one as the one `ahead` before
/// it is written.
class CSegmentsAhead
{
public:
    static constexpr int ahead = 8;

    CSegmentsAhead(CZTConnectorSegment *const *list, int count)
        : m_list(list)
        , m_count(count)
    {
        for (int i = 0; i < std::min(ahead, count); ++i)
            ask(i);
    }
    /// Segment `i` is written next.
    void Next(int i) const
    {
        if (i + ahead < m_count)
            ask(i + ahead);
    }

private:
    void ask(int i) const
    {
        const auto *segment = reinterpret_cast<const char *>(m_list[i]);
        __builtin_prefetch(segment, 1);
        __builtin_prefetch(segment + 64, 1);
    }

    CZTConnectorSegment *const *m_list;
    int m_count;
};

inline void CZTConnector::takeKeptState(CZTConnectorSegment *kept, IElementHost *chart)
{
    // The element's state as Remake leaves it; the rest is what the last making left.
    kept->CZTElement::SetSelect(false);
    kept->CZTElement::SetEditMode(false);
    kept->takenAsMade();
    kept->SetTessarin(chart);
}

inline bool CZTConnector::takeKeptNoted(CZTConnectorSegment *kept, IElementHost *chart,
                                        double &width)
{
    kept->CZTElement::SetSelect(false);
    kept->CZTElement::SetEditMode(false);
    kept->SetTessarin(chart);
    return kept->takenAsMadeNoted(width);
}

} // namespace kvx
