#pragma once
// CChartRuleEntry: the edit copy of one chart rule of a box hierarchy, as the chart rules
// dialog keeps it while it is open: the rule's name and condition (an edit copy of its
// criteria), its chart style, group action and demote levels, and whether it is on. A stored
// rule keeps its rule item; a rule made in the dialog has none until it is written. Commit
// writes the copy into the hierarchy's rules through the project's commands, inside the
// caller's open step: a deleted stored rule goes with its criteria, a new one is made (its
// criteria first, which gives every rule set its rule), then the name, condition, layout and
// the on flag follow.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CClamping;
class CClampingItem;
class XChHierarchy;
class XGroup;
class XProject;

class CChartRuleEntry
{
public:
    /// The branch style of a rule that sets none.
    static constexpr std::int32_t kNoStyle = 256;

    /// A copy of the stored rule `item`; it is on as the item is.
    static std::unique_ptr<CChartRuleEntry> FromItem(CClampingItem &item);
    /// A new rule named `name`: no condition, no chart style, no action, on.
    static std::unique_ptr<CChartRuleEntry> NewRule(const QString &name);
    /// A new rule named `name` with this rule's condition, style, action, levels and on flag.
    std::unique_ptr<CChartRuleEntry> Copy(const QString &name) const;
    ~CChartRuleEntry();

    /// The edited name and condition (the group editor's copy).
    XGroup &Group() const { return *m_group; }
    QString Name() const;
    CClampingItem *Item() const { return m_item.Get(); }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool IsDeleted() const { return m_deleted; }
    void MarkDeleted() { m_deleted = true; }

    std::int32_t Style() const { return m_style; }
    std::int32_t Action() const { return m_action; }
    std::int32_t Levels() const { return m_levels; }
    /// Gives the rule `style`; an action the style cannot go with is dropped (action 0,
    /// levels 1). True when an action was dropped.
    bool SetStyle(std::int32_t style);
    /// Gives the rule `action` with `levels` (at least 1).
    void SetAction(std::int32_t action, std::int32_t levels);
    /// No chart style, no action, levels 1.
    void Clear();
    /// Whether the rule's style may go with a group action (the tree, column and list styles;
    /// not the assistant, co-manager and advanced ones).
    bool StyleAllowsActions() const;

    /// Writes the rule into `rules` (the rule set of its hierarchy) through `project`'s
    /// commands; false when a command failed.
    bool Commit(XProject &project, CClamping &rules);

    /// Places the stored rules of `order` in that order in `rules`, ahead of any other;
    /// false when a command failed.
    static bool Place(XProject &project, CClamping &rules,
                      const std::vector<CChartRuleEntry *> &order);
    /// The rule set of `hierarchy`'s chart rules; null when it has none.
    static CClamping *RulesOf(XChHierarchy &hierarchy);

private:
    CChartRuleEntry();

    XPtr<XGroup> m_group;
    XPtr<CClampingItem> m_item;
    bool m_enabled = true;
    bool m_deleted = false;
    std::int32_t m_members = 0;
    std::int32_t m_style = kNoStyle;
    std::int32_t m_action = 0;
    std::int32_t m_levels = 1;
};

} // namespace kvx
