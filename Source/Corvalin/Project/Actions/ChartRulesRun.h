#pragma once

// CChartRulesRun: one run of a chart's rules: the rules of the chart's hierarchy that are on,
// in order, and for every group owner the boxes each rule collected below it. Collect walks
// the chart; Apply gives every owner's lists their rule's group layout through the project's
// commands.

#include "Corvalin/Project/Actions/ChartRule.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace kvx {
class CAutoStdListIterator;
class CPosition;
class XChart;
class XProject;
} // namespace kvx

namespace kvxutils {

class CChartRulesRun
{
public:
    CChartRulesRun(kvx::XChart &chart, kvx::XProject &project);
    ~CChartRulesRun();
    CChartRulesRun(const CChartRulesRun &) = delete;
    CChartRulesRun &operator=(const CChartRulesRun &) = delete;

    const std::vector<CChartRule> &Rules() const { return m_rules; }
    /// Walks every box of the chart (below collapsed boxes too) and puts each into the list of
    /// the last rule it meets, under its group owner. A box that meets no rule stays out, and
    /// so does a box without a group owner (the top of the tree): it forms no group.
    void Collect();
    /// The boxes rule `rule` collected under `owner`, in walk order; empty when none.
    std::vector<kvx::CPosition *> Collected(kvx::CPosition *owner, std::size_t rule) const;
    /// The group owners collected so far, in the order the walk met them.
    std::vector<kvx::CPosition *> Owners() const;
    /// Gives each owner's non-empty lists, rule by rule, their group layout, owner by owner in
    /// walk order; nothing is collected afterwards.
    void Apply();

    /// The box a group of `box` forms under: its nearest ancestor of kinds 1 to 4, or for a
    /// box sharing its record place the box's parent. Null for none.
    static kvx::CPosition *GroupOwnerOf(kvx::CPosition &box);

private:
    using BoxLists = std::vector<std::vector<kvx::CPosition *>>;

    void collectBox(kvx::CPosition &box);
    void applyList(CChartRule &rule, const std::vector<kvx::CPosition *> &boxes);
    /// Gives `style` to the boxes (peers under one owner), regrouping them as needed.
    void applyBranchStyle(std::int32_t style, const std::vector<kvx::CPosition *> &boxes);

    kvx::XChart &m_chart;
    kvx::XProject &m_project;
    std::vector<CChartRule> m_rules;
    /// The boxes are the chart's; none is counted (the run holds no edit of its own).
    std::vector<std::pair<kvx::CPosition *, BoxLists>> m_owners;
    std::unordered_map<kvx::CPosition *, std::size_t> m_ownerIndex; ///< into m_owners
};

} // namespace kvxutils
