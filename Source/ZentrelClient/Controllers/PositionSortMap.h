#pragma once
// CPositionSortMap: the positions a sort takes, grouped under their managers in the order the
// managers were first met. A position without a manager (a root: a top box, whose holder is
// the chart's hidden main root) is never taken: roots are not moved. A position added twice is listed twice. It lives for one command.

#include "Smorvale/Model/XPtr.h"

#include <utility>
#include <vector>

namespace kvx {

class XChPosition;

class CPositionSortMap
{
public:
    /// Puts `position` under its manager; false for none and for a position without one.
    bool Add(XChPosition *position);
    bool IsEmpty() const { return m_groups.empty(); }
    /// The managers and their positions, in the order the managers were first met.
    const std::vector<std::pair<XPtr<XChPosition>, std::vector<XPtr<XChPosition>>>> &
    Groups() const
    {
        return m_groups;
    }

private:
    std::vector<std::pair<XPtr<XChPosition>, std::vector<XPtr<XChPosition>>>> m_groups;
};

} // namespace kvx
