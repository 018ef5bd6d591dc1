#pragma once
// CLevelRangeSet: the box levels a level criterion lets through, as an ordered list of
// inclusive ranges of positive levels that neither overlap nor touch; a range without an
// upper end ends at the largest level. The criteria editor reads level criteria that have no
// exact level text through it, and writes its ranges as a level text.

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace kvx {

class CLevelRangeSet
{
public:
    /// The largest level (the upper end of a range without one).
    static constexpr long long kNoEnd = 0x40000000;

    /// The levels one comparison lets through: `op` 0 "=", 1 "<>", 2 "<=", 3 "<", 4 ">=",
    /// 5 ">" with the level `level`. `exact` is cleared when the set only stands in for it.
    static CLevelRangeSet Of(int op, long long level, bool &exact);

    CLevelRangeSet Intersect(const CLevelRangeSet &other) const;
    CLevelRangeSet Unite(const CLevelRangeSet &other) const;
    /// Each range as its level, ">=" and its lower end (no upper end), its two levels joined
    /// by ", " (two adjacent levels) or its ends joined by "-"; the ranges joined by ", ".
    QString Text() const;
    bool IsEmpty() const { return m_ranges.empty(); }
    const std::vector<std::pair<long long, long long>> &Ranges() const { return m_ranges; }

private:
    void add(long long low, long long high);

    std::vector<std::pair<long long, long long>> m_ranges;
};

} // namespace kvx
