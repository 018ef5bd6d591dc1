#include "Panovex/Staging/ItemBase.h"

#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/HolderContent.h"
#include "Panovex/Staging/OrphanContent.h"
#include "Panovex/Staging/StagingAreaContent.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProperty.h"

#include <algorithm>

namespace kvx::SAWrap {
namespace {


} // namespace

ItemBase::ItemBase(XChPerson *person, ItemBase *parent, HierarchyHolder *holder)
    : m_parent(parent)
    , m_holder(holder)
{
    m_content = std::make_shared<OrphanContent>(person, holder ? holder->Hierarchy() : nullptr,
                                                this);
    if (m_parent)
        m_parent->m_children.push_back(this);
}

ItemBase::ItemBase(XChStagingAreaItem *item, ItemBase *parent, HierarchyHolder *holder)
    : m_parent(parent)
    , m_holder(holder)
{
    m_content = std::make_shared<StagingAreaContent>(item, this);
    if (m_parent)
        m_parent->m_children.push_back(this);
}

ItemBase::ItemBase(HierarchyHolder *holder)
    : m_holder(holder)
{
    m_content = std::make_shared<HolderContent>(holder ? holder->Hierarchy() : nullptr, holder);
}

ItemBase::~ItemBase()
{
    while (!m_children.empty())
        delete m_children.front(); // leaves this node's children as it goes
    if (m_parent)
        m_parent->_removeFromChild(this);
}

ItemBase *ItemBase::TopMost()
{
    ItemBase *at = this;
    while (at->m_parent)
        at = at->m_parent;
    return at;
}

bool ItemBase::GetHierarchy(XPtr<XChHierarchy> *out) const
{
    return m_content && m_content->GetHierarchy(out);
}

bool ItemBase::GetPerson(XPtr<XChPerson> *out) const
{
    out->Release();
    return m_content && m_content->GetPerson(out) && *out;
}

XChStagingAreaItem *ItemBase::GetStagingAreaItem() const
{
    return m_content ? m_content->GetStagingAreaItem() : nullptr;
}

long ItemBase::GetStagingAreaItemId() const
{
    return m_content ? m_content->GetStagingAreaItemId() : -1;
}

bool ItemBase::CanConnectChild() const
{
    return m_content && m_content->CanConnectChild();
}

bool ItemBase::CanConnectBefore() const
{
    return m_parent && m_parent->CanConnectChild();
}

bool ItemBase::IsMyParent(const ItemBase *node) const
{
    for (const ItemBase *at = this; at; at = at->m_parent)
        if (at == node)
            return true;
    return false;
}

XProject *ItemBase::GetProject() const
{
    return m_content ? m_content->GetProject() : nullptr;
}

void ItemBase::_removeFromChild(ItemBase *node)
{
    const auto found = std::find(m_children.begin(), m_children.end(), node);
    if (found != m_children.end())
        m_children.erase(found);
}

void ItemBase::_setParent(ItemBase *parent)
{
    if (parent == this)
        return;
    if (m_parent)
        m_parent->_removeFromChild(this);
    m_parent = nullptr;
    ItemBase *target = parent ? parent : (m_holder ? m_holder->GetRootItemBase() : nullptr);
    if (!target || !m_content)
        return;
    bool attached = false;
    while (!(attached = m_content->AttachTo(target->m_content.get()))) {
        // An orphan first becomes a staging item under its new parent.
        m_parent = target;
        const bool transformed = _recursiveTransform();
        m_parent = nullptr;
        if (!transformed)
            break;
    }
    if (!attached)
        return;
    m_parent = target;
    target->m_children.push_back(this);
}

bool ItemBase::_recursiveTransform()
{
    if (!m_content || !m_parent)
        return false;
    if (!m_content->Transform(m_content.get(), m_parent->m_content.get()))
        return false;
    for (ItemBase *child : std::vector<ItemBase *>(m_children))
        if (!child->_recursiveTransform())
            return false;
    return true;
}

bool ItemBase::_setBefore(ItemBase *other)
{
    if (!other || other == this || !m_content || !other->m_content || !m_parent)
        return false;
    if (!m_content->SetBefore(other->m_content.get()))
        return false;
    m_parent->_removeFromChild(this);
    auto at = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), other);
    m_parent->m_children.insert(at, this);
    return true;
}

bool ItemBase::AddChildren(const std::vector<ItemBase *> &nodes)
{
    if (!CanConnectChild())
        return false;
    for (ItemBase *node : nodes)
        if (node && !IsMyParent(node))
            node->_setParent(this);
    return true;
}

bool ItemBase::InsertBeforeThis(const std::vector<ItemBase *> &nodes)
{
    if (!m_parent || !m_parent->AddChildren(nodes))
        return false;
    ItemBase *before = this;
    for (auto at = nodes.rbegin(); at != nodes.rend(); ++at) {
        ItemBase *node = *at;
        if (!node || node == this || IsMyParent(node) || node->m_parent != m_parent)
            continue;
        if (node->_setBefore(before))
            before = node;
    }
    return true;
}

void ItemBase::SetProperty(XProperty *property)
{
    XChStagingAreaItem *item = GetStagingAreaItem();
    if (!property || property->GetPropId() != xpStagingAreaItemStyle || !item)
        return;
    Utils::Execute(GetProject(), XCommand(static_cast<XObj *>(item), property));
}

bool ItemBase::GetProperty(XProperty *property) const
{
    XChStagingAreaItem *item = GetStagingAreaItem();
    CDataUnknown *data = item ? static_cast<XObj *>(item)->AsDataUnknown() : nullptr;
    if (!property || property->GetPropId() != xpStagingAreaItemStyle || !data)
        return false;
    return data->GetProp(property, false);
}

} // namespace kvx::SAWrap
