#pragma once

// CChartRule: one rule of a hierarchy's chart rules as DoChartRules runs it: the condition a
// box must meet (none: every box meets it) and the group layout the rule gives the boxes it
// collects (an empty member mask when the rule's look holds no group layout).

#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>

class CExpression;

namespace kvx {
class CClampingItem;
class XChart;
class XChPosition;
} // namespace kvx

namespace kvxutils {

class CChartRule
{
public:
    /// The rule of `item`: its criteria's condition (dropped when empty) and the group layout
    /// of its look.
    explicit CChartRule(kvx::CClampingItem &item);
    ~CChartRule();
    CChartRule(CChartRule &&) noexcept;
    CChartRule &operator=(CChartRule &&) noexcept;

    bool HasCondition() const { return m_condition.Get() != nullptr; }
    /// Whether `box` meets the condition, read against the version-6 layout the box shows (for
    /// a box sharing its record place with its siblings, the second layout of the first such
    /// sibling). Collapsed boxes count as boxes without children while the test runs.
    bool Matches(kvx::XChart *chart, kvx::XChPosition *box) const;
    const kvx::CGroupLayoutProp &GroupLayout() const { return *m_layout; }
    kvx::CGroupLayoutProp &GroupLayout() { return *m_layout; }

private:
    kvx::XPtr<CExpression> m_condition;
    std::unique_ptr<kvx::XPropAuto<kvx::CGroupLayoutProp>> m_layout;
};

} // namespace kvxutils
