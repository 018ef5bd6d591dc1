#include "Corvalin/Hierarchy/AttachPlan.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>

namespace kvx {

namespace {

/// A flagged position: the attach command does not enter its subtree.
bool isFlagged(XChPosition *position)
{
    return (position->GetPositionState() & 1) != 0;
}

bool isLinked(XChPosition *position)
{
    return (position->GetFlags(false) & pfLinked) != 0;
}

} // namespace

// ---- the ordered map ----

std::int32_t &CAttachPlan::COrderedMap::operator[](XChPosition *key)
{
    auto [it, inserted] = m_values.try_emplace(key, 0);
    if (inserted)
        m_keys.push_back(key);
    return it->second;
}

void CAttachPlan::COrderedMap::Clear()
{
    m_values.clear();
    m_keys.clear();
}

XChPosition *CAttachPlan::COrderedMap::First() const
{
    for (XChPosition *key : m_keys) {
        if (m_values.count(key))
            return key;
    }
    return nullptr;
}

std::vector<XChPosition *> CAttachPlan::COrderedMap::Keys() const
{
    // A key erased and added again counts from its last addition.
    std::vector<XChPosition *> keys;
    std::unordered_map<XChPosition *, bool> taken;
    for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it) {
        if (m_values.count(*it) && !taken[*it]) {
            taken[*it] = true;
            keys.push_back(*it);
        }
    }
    std::reverse(keys.begin(), keys.end());
    return keys;
}

// ---- the plan ----

CAttachPlan::CAttachPlan(XObj *subChart, bool referenceFlag)
    : m_subChart(subChart)
    , m_referenceFlag(referenceFlag)
{}

CAttachPlan::~CAttachPlan() = default;

bool CAttachPlan::isValid(XChPosition *position) const
{
    if (!position || !position->IsAttachable() || isLinked(position))
        return false;
    XPtr<XObj> subChart;
    position->GetSubChart(&subChart);
    return subChart.Get() == m_subChart.Get();
}

void CAttachPlan::Add(XChPosition *target)
{
    if (m_error != 0)
        return;
    if (!isValid(target)) {
        m_error = prRefused;
        return;
    }
    addPosition(target, true);
}

void CAttachPlan::addPosition(XChPosition *position, bool appendToOrder)
{
    const bool known = m_seen.Contains(position);
    // A target met twice is attached once.
    if (appendToOrder && !(known && m_seen[position] == 1)) {
        m_order.emplace_back(position);
        m_removed.push_back(false);
    }
    if (!known) {
        m_tops[position] = 1;
        walkBelow(position);
    }
    m_seen[position] = 1;
}

void CAttachPlan::walkBelow(XChPosition *position)
{
    if (isFlagged(position))
        return;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position)) {
        if (!child->IsAttachable()) {
            walkBelow(child.Get()); // passes through positions that cannot be attached
        } else if (!m_seen.Contains(child.Get())) {
            m_seen[child.Get()] = 0;
            walkBelow(child.Get());
        } else {
            m_tops.Erase(child.Get()); // covered by this position now
        }
    }
}

CAttachPlan::ECase CAttachPlan::Classify()
{
    if (m_error != 0 || m_seen.Empty() || m_tops.Empty())
        return acNothing;
    if (m_referenceFlag)
        return acEach;
    for (XChPosition *position : m_seen.Keys()) {
        if (m_seen[position] == 0)
            return acEach;
    }
    if (m_tops.Size() == 1)
        return acSingle;

    // Do the tops make up their parent's whole group? Add the parent and look again.
    XPtr<XChPosition> parent;
    if (!m_tops.First()->GetParent(&parent) || !parent)
        return acEach;
    if (isLinked(parent.Get())) {
        XPtr<XChPosition> grandParent;
        if (!parent->GetParent(&grandParent) || !grandParent)
            return acEach;
        parent = grandParent;
    }
    if (!isValid(parent.Get()))
        return acEach;
    addPosition(parent.Get(), false);
    for (XChPosition *position : m_seen.Keys()) {
        if (m_seen[position] != 1)
            return acEach;
    }
    return m_tops.Size() == 1 ? acGroup : acEach;
}

std::int32_t CAttachPlan::valueOf(XChPosition *position)
{
    if (m_tops.Contains(position))
        return m_tops[position];
    std::int32_t value;
    if (position->IsAttachable() && !(m_seen.Contains(position) && m_seen[position] == 1))
        value = 0; // not selected
    else if (isFlagged(position))
        value = 1;
    else
        value = valueOfChildren(position);
    m_tops[position] = value;
    return value;
}

// A position carries its branch (1) only when every child walked carries its own: a child
// that is not selected, or that leaves selected positions to be attached on their own, makes
// the position leave them too (0).
std::int32_t CAttachPlan::valueOfChildren(XChPosition *position)
{
    std::int32_t value = 1;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position)) {
        std::int32_t childValue;
        if (child->IsAttachable())
            childValue = valueOf(child.Get());
        else
            childValue = isFlagged(child.Get()) ? 1 : valueOfChildren(child.Get());
        if (childValue == 0)
            value = 0;
    }
    return value;
}

void CAttachPlan::removeCarried(XChPosition *position)
{
    if (isFlagged(position))
        return;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(position)) {
        if (!child->IsAttachable()) {
            removeCarried(child.Get());
            continue;
        }
        if (!m_tops.Contains(child.Get()))
            continue; // not carried: the walk stops here
        m_tops.Erase(child.Get());
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            if (m_order[i].Get() == child.Get())
                m_removed[i] = true;
        }
        removeCarried(child.Get());
    }
}

void CAttachPlan::Apply(ECase which, XChHierarchyEdit *hierarchy, XChPosition *reference, int mode)
{
    if (!hierarchy || !reference)
        return;
    switch (which) {
    case acSingle:
        hierarchy->AttachPosition(m_tops.First(), reference, mode);
        break;
    case acGroup:
        hierarchy->AttachGroup(m_tops.First(), reference, mode);
        break;
    case acEach: {
        m_tops.Clear();
        for (const XPtr<XChPosition> &position : m_order)
            valueOf(position.Get());
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            if (m_removed[i])
                continue;
            XChPosition *position = m_order[i].Get();
            if (!m_tops.Contains(position) || m_tops[position] == 0)
                continue;
            m_tops.Erase(position); // it stays in the order and carries what it covers
            removeCarried(position);
        }
        std::vector<XChPosition *> order = Order();
        if (mode == 1 || mode == 2)
            std::reverse(order.begin(), order.end());
        for (XChPosition *position : order)
            hierarchy->AttachPosition(position, reference, mode);
        break;
    }
    case acNothing:
        break;
    }
}

std::vector<XChPosition *> CAttachPlan::Order() const
{
    std::vector<XChPosition *> order;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (!m_removed[i])
            order.push_back(m_order[i].Get());
    }
    return order;
}

std::vector<XChPosition *> CAttachPlan::Tops() const
{
    return m_tops.Keys();
}

} // namespace kvx
