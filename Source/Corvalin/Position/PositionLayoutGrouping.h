#pragma once

// The children of a box as the layout draws them: the boxes of one multi-record group stand
// as one drawn box, keyed by the first of them, and the assistant group and the co-manager box
// lead the list. Built for one query and dropped after use; it holds no references.

#include <utility>
#include <vector>

namespace kvx {

class CPosition;

class CPositionLayoutGrouping
{
public:
    /// Groups the children of `parent` that the chart's present view shows.
    explicit CPositionLayoutGrouping(const CPosition &parent);

    /// The drawn children: assistant group, co-manager box (with two or more others), then the
    /// other children, one key box for each multi-record group.
    const std::vector<CPosition *> &MainList() const { return m_main; }
    /// The other members of the group `key` leads; null when `key` is no key.
    const std::vector<CPosition *> *MembersOf(const CPosition *key) const;
    /// The children of the members of the group `key` leads, in group order, the first shown
    /// assistant group of a member in front; empty when `key` is no key.
    std::vector<CPosition *> MergedChildren(const CPosition *key) const;

private:
    std::vector<CPosition *> m_main;
    std::vector<std::pair<CPosition *, std::vector<CPosition *>>> m_groups; ///< in key order
    bool m_plainView = true;
};

} // namespace kvx
