#pragma once
// ICondCatcher: the go-between of the model and the conditional formatting dialog. A catcher
// knows one owner of conditional formats (the chart of the active view, or a profile), makes
// condition items (CCFListItem) from the owner's rules, keeps the items the dialog handed back
// on OK, and writes them into the model when asked, inside the caller's open step.

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace kvx {

class CCFListItem;
class CClamping;
class XChPosition;
class XObj;
class XProject;

using CondItemList = std::vector<std::unique_ptr<CCFListItem>>;

class ICondCatcher
{
public:
    /// Which owner a catcher serves, and so what the dialog offers.
    enum EMode : int {
        kChart = 0,          ///< the chart: sample and the four format buttons
        kProfile = 1,        ///< a profile: no box or connector format
        kCompositeProfile = 2, ///< a composite profile: the profiles to show
    };

    virtual ~ICondCatcher() = default;
    /// The dialog's caption when the owner has its own; false to keep the dialog's.
    virtual bool GetCaption(QString &out) const = 0;
    /// The box that was current when the catcher was made; null for none.
    virtual XChPosition *GetPosition() const = 0;
    virtual XProject *GetProject() const = 0;
    /// The owner of the rules; null for none.
    virtual XObj *GetOwner() const = 0;
    virtual int GetMode() const = 0;
    /// Appends the owner's items that `list` lacks (a rule already in it is not added again);
    /// false when there is nothing to take them from.
    virtual bool FillItems(CondItemList &list) = 0;
    /// Keeps copies of `list`'s items (the list stays the caller's).
    virtual bool SetItems(const CondItemList &list) = 0;
    /// Writes the kept items into the model, in their order; false without project.
    virtual bool Apply() = 0;
    /// A new item named `name` standing for the condition `conditionId` (-1: made here).
    virtual std::unique_ptr<CCFListItem> NewItem(const QString &name, int conditionId) = 0;
    /// The owner's rule set of `layer`; null for none.
    virtual CClamping *GetRuleList(int layer) const = 0;
    /// The number of rules of the layer-0 set; -1 without one.
    virtual int GetRuleCount() const = 0;
    /// The field definitions whose formats a rule may set, by id.
    virtual std::vector<long> GetFieldDefs() const = 0;

protected:
    ICondCatcher() = default;
};

} // namespace kvx
