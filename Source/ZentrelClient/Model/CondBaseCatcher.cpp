#include "ZentrelClient/Model/CondBaseCatcher.h"

#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/CFListItem.h"
#include "ZentrelClient/Model/ResultCode.h"

namespace kvx {

CCondBaseCatcher::CCondBaseCatcher(XChPosition *position, XProject *project)
    : m_position(position)
    , m_project(project)
{}

CCondBaseCatcher::~CCondBaseCatcher() = default;

bool CCondBaseCatcher::FillItems(CondItemList &list)
{
    if (m_items.empty())
        return false;
    for (const auto &item : m_items)
        list.push_back(item->Clone());
    return true;
}

bool CCondBaseCatcher::SetItems(const CondItemList &list)
{
    m_items.clear();
    for (const auto &item : list)
        if (item)
            m_items.push_back(item->Clone());
    return true;
}

bool CCondBaseCatcher::Apply()
{
    if (!m_project)
        return false;
    bool ok = true;
    std::vector<CClampingItem *> order;
    for (const auto &item : m_items) {
        ok = item->Save() && ok;
        if (item->Rule())
            order.push_back(item->Rule());
    }
    // The rules take the items' order, ahead of any rule no item stands for.
    CClamping *rules = GetRuleList(0);
    CClampingItem *previous = nullptr;
    for (CClampingItem *rule : order) {
        if (!rules)
            break;
        CClampingItem *first = rules->Items().empty() ? nullptr : rules->Items().front().Get();
        auto *target = static_cast<XObject *>(rule);
        if (!previous && first && first != rule)
            ok = IsCommandDone(m_project->ExecuteCommand(
                     XCommand(ckMoveBefore, static_cast<XObject *>(first), target))) &&
                 ok;
        else if (previous && rules->Items().size() > 1) {
            // Only a rule out of place is moved.
            const auto &items = rules->Items();
            bool follows = false;
            for (std::size_t i = 1; i < items.size(); ++i)
                if (items[i].Get() == rule)
                    follows = items[i - 1].Get() == previous;
            if (!follows)
                ok = IsCommandDone(m_project->ExecuteCommand(
                         XCommand(ckMoveAfter, static_cast<XObject *>(previous), target))) &&
                     ok;
        }
        previous = rule;
    }
    return ok;
}

std::unique_ptr<CCFListItem> CCondBaseCatcher::NewItem(const QString &name, int conditionId)
{
    return std::make_unique<CCFListItem>(*this, name, conditionId);
}

int CCondBaseCatcher::GetRuleCount() const
{
    CClamping *rules = GetRuleList(0);
    return rules ? int(rules->Items().size()) : -1;
}

} // namespace kvx
