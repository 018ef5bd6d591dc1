#pragma once
// CCFPropHelper: what a format sheet opened from the conditional formatting dialog hands its
// changes to. It gives the sheet a working list of the condition item's box-level properties
// of the kinds the sheet formats, and takes what the sheet applies into the item: every
// member the sheet changed becomes one the format sets, with the sheet's value. Nothing
// reaches the model; the item keeps the change until the dialog's caller saves it.

#include "Corvalin/Model/PropEvent.h"
#include "Smorvale/Model/XProperty.h"

#include <initializer_list>
#include <memory>

namespace kvx {

class CCFListItem;
class CStdPropList;

class CCFPropHelper final : public IXPropEvent
{
public:
    /// A working list of `item`'s box-level properties of `kinds` (those the item holds).
    CCFPropHelper(CCFListItem &item, std::initializer_list<EXProperty> kinds);
    ~CCFPropHelper();

    /// The list the sheet edits; its sink is this helper.
    CStdPropList &List() const { return *m_list; }
    /// Whether an apply took anything.
    bool Applied() const { return m_applied; }

    bool ApplyPropList(CStdPropList *list) override;

private:
    CCFListItem &m_item;
    std::unique_ptr<CStdPropList> m_list;
    bool m_applied = false;
};

} // namespace kvx
