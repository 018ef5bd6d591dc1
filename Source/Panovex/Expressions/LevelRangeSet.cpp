#include "Panovex/Expressions/LevelRangeSet.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace kvx {

void CLevelRangeSet::add(long long low, long long high)
{
    low = std::max(low, 1LL);
    high = std::min(high, kNoEnd);
    if (low <= high)
        m_ranges.emplace_back(low, high);
}

CLevelRangeSet CLevelRangeSet::Of(int op, long long level, bool &exact)
{
    CLevelRangeSet set;
    const auto outOfRange = [&exact] { exact = false; };
    switch (op) {
    case 0:
        level >= 1 ? set.add(level, level) : outOfRange();
        break;
    case 1:
        if (level >= 1) {
            set.add(1, level - 1);
            set.add(level + 1, kNoEnd);
        } else {
            outOfRange();
        }
        break;
    case 2:
        level >= 1 ? set.add(1, level) : outOfRange();
        break;
    case 3:
        level >= 2 ? set.add(1, level - 1) : outOfRange();
        break;
    case 4:
        if (level >= 1) {
            set.add(level, kNoEnd);
        } else {
            set.add(1, kNoEnd);
            outOfRange();
        }
        break;
    case 5:
        if (level >= 0) {
            set.add(level + 1, kNoEnd);
        } else {
            set.add(1, kNoEnd);
            outOfRange();
        }
        break;
    default:
        outOfRange();
        break;
    }
    return set;
}

CLevelRangeSet CLevelRangeSet::Intersect(const CLevelRangeSet &other) const
{
    CLevelRangeSet out;
    for (const auto &[low, high] : m_ranges)
        for (const auto &[otherLow, otherHigh] : other.m_ranges)
            out.add(std::max(low, otherLow), std::min(high, otherHigh));
    std::sort(out.m_ranges.begin(), out.m_ranges.end());
    return out;
}

CLevelRangeSet CLevelRangeSet::Unite(const CLevelRangeSet &other) const
{
    std::vector<std::pair<long long, long long>> all = m_ranges;
    all.insert(all.end(), other.m_ranges.begin(), other.m_ranges.end());
    std::sort(all.begin(), all.end());
    CLevelRangeSet out;
    for (const auto &range : all) {
        // Ranges that overlap or touch merge into one.
        if (!out.m_ranges.empty() && range.first <= out.m_ranges.back().second + 1)
            out.m_ranges.back().second = std::max(out.m_ranges.back().second, range.second);
        else
            out.m_ranges.push_back(range);
    }
    return out;
}

QString CLevelRangeSet::Text() const
{
    QStringList parts;
    for (const auto &[low, high] : m_ranges) {
        if (low == high)
            parts << QString::number(low);
        else if (high == kNoEnd)
            parts << QStringLiteral(">=%1").arg(low);
        else if (high == low + 1)
            parts << QStringLiteral("%1, %2").arg(low).arg(high);
        else
            parts << QStringLiteral("%1-%2").arg(low).arg(high);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace kvx
