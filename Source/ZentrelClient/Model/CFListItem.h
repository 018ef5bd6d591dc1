#pragma once
// CCFListItem: the editable copy of one conditional format while the conditional formatting
// dialog works on it: the rule it stands for in the model (once there is one), the id of its
// condition, its name and condition and its formats (CCFItemFormats), whether it is enabled,
// whether the user removed it, and which parts of its format were changed. Items are made by
// a catcher, copied into the dialog, copied back on OK and written by Save, inside the step
// the caller has opened.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <memory>

namespace kvx {

class CCFItemFormats;
class CClampingItem;
class ICondCatcher;

class CCFListItem
{
public:
    /// The parts of a format, as the changed parts and the clear dialog name them.
    enum EPart : int {
        kBoxPart = 1,
        kConnectorPart = 2,
        kFieldPart = 4,
    };

    /// The item of the stored `rule` (its condition's id is the rule's).
    CCFListItem(ICondCatcher &catcher, CClampingItem &rule);
    /// A new item named `name` for the condition `conditionId` (-1: one made in the dialog).
    CCFListItem(ICondCatcher &catcher, const QString &name, int conditionId);
    virtual ~CCFListItem();

    virtual int IsProfileItem() const { return 0; }
    /// No rule in the model and a condition made in the dialog.
    bool IsNew() const;
    /// An item of the same rule, flags and condition id, its formats a copy (the condition's
    /// edit copy shared).
    virtual std::unique_ptr<CCFListItem> Clone() const;
    /// Writes the item into the model through the project's commands: a removed item deletes
    /// its rule, a new one gets its rule first, then its condition, its formats and its
    /// enabled flag follow. False when a command failed.
    virtual bool Save();

    QString GetName() const;
    CCFItemFormats *Formats() const { return m_formats.get(); }
    CClampingItem *Rule() const { return m_rule.Get(); }
    ICondCatcher &Catcher() const { return m_catcher; }
    int ConditionId() const { return m_conditionId; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    bool IsRemoved() const { return m_removed; }
    void MarkRemoved() { m_removed = true; }
    int ChangedParts() const { return m_changedParts; }
    void AddChangedParts(int parts) { m_changedParts |= parts; }

    /// Whether any property of the first layer sets a member.
    bool HasFormat() const;
    /// Empties the masks of the `parts` of the format (box: box, shadow and layout; connector:
    /// line and its shadow; fields: every field level); the changed parts become 0.
    bool ClearFormat(int parts);
    /// Takes `other`'s condition formula and merges its lists level by level into this
    /// item's (a kind this list lacks is added, a kind it has takes the other's values); a
    /// level only the other holds is not added. False when either lacks formats.
    bool CopyFormatsFrom(const CCFListItem &other, bool withCondition);

private:
    ICondCatcher &m_catcher;
    XPtr<CClampingItem> m_rule;
    bool m_removed = false;
    bool m_enabled = true;
    std::unique_ptr<CCFItemFormats> m_formats;
    int m_changedParts = 0;
    int m_conditionId = -1;
};

} // namespace kvx
