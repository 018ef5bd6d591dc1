#pragma once
// SAWrap::ItemBase: one node of a hierarchy's staging tree: a staging-area item, a person
// without a box (an orphan) or the tree's root. A node owns its children, in the model's order;
// what it stands for is its content, which an orphan node trades for a staging item's when it
// is moved to another place of the tree. Moving nodes under another node or before a sibling
// changes the model first and follows it when the model agreed.
//
// A node's identifier names it to the staging view and in the data of its drags: the model
// class in the high 16 bits (0xFFF8 a person, 0x0FA8 a staging-area item) over the low 16 bits
// of the object's id. Two entries whose ids differ by a multiple of 65536 share one; the view
// refuses such an identifier rather than guess.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class XChHierarchy;
class XChPerson;
class XChStagingAreaItem;
class XProject;
class XProperty;

namespace SAWrap {

class HierarchyHolder;
class IContent;

class ItemBase
{
public:
    static constexpr std::uint32_t kPersonClass = 0xFFF8;
    static constexpr std::uint32_t kItemClass = 0x0FA8;
    /// The identifier of an object of the 16-bit class `classBits` with the model id `id`.
    static long MakeId(std::uint32_t classBits, int id)
    {
        return static_cast<std::int32_t>((classBits << 16) | (static_cast<std::uint32_t>(id) & 0xFFFFu));
    }

    /// An orphan node over `person`, last child of `parent` when one is given.
    ItemBase(XChPerson *person, ItemBase *parent, HierarchyHolder *holder);
    /// A staging node over `item`, last child of `parent` when one is given.
    ItemBase(XChStagingAreaItem *item, ItemBase *parent, HierarchyHolder *holder);
    /// The root node of `holder`'s tree.
    explicit ItemBase(HierarchyHolder *holder);
    /// Destroys the children first, then leaves the parent.
    virtual ~ItemBase();
    ItemBase(const ItemBase &) = delete;
    ItemBase &operator=(const ItemBase &) = delete;

    std::vector<ItemBase *> &GetChildren() { return m_children; }
    ItemBase *GetParent() const { return m_parent; }
    HierarchyHolder *Holder() const { return m_holder; }
    IContent *Content() const { return m_content.get(); }
    /// The top-most ancestor (the root for a node of a tree).
    ItemBase *TopMost();

    bool GetHierarchy(XPtr<XChHierarchy> *out) const;
    bool GetPerson(XPtr<XChPerson> *out) const;
    XChStagingAreaItem *GetStagingAreaItem() const;
    long GetStagingAreaItemId() const;
    bool CanConnectChild() const;
    bool CanConnectBefore() const;
    /// Whether `node` is this node or one of its ancestors.
    bool IsMyParent(const ItemBase *node) const;
    /// Every node of `nodes` that is neither this one nor an ancestor of it becomes a last
    /// child; false, nothing changed, when this node takes no children.
    bool AddChildren(const std::vector<ItemBase *> &nodes);
    /// The nodes become siblings of this node, immediately before it in their order.
    bool InsertBeforeThis(const std::vector<ItemBase *> &nodes);
    /// Applies a property of kind 62 to the node's staging item (one command); any other
    /// property or node is ignored.
    void SetProperty(XProperty *property);
    /// Fills a property of kind 62 from the node's staging item; false otherwise.
    bool GetProperty(XProperty *property) const;
    XProject *GetProject() const;

    /// The content standing for the node from now on (an orphan made a staging item).
    void ReplaceContent(std::shared_ptr<IContent> content) { m_content = std::move(content); }

protected:
    friend class HierarchyHolder;
    virtual void _removeFromChild(ItemBase *node);
    virtual void _setParent(ItemBase *parent);
    virtual bool _recursiveTransform();
    virtual bool _setBefore(ItemBase *other);

private:
    ItemBase *m_parent = nullptr;
    std::vector<ItemBase *> m_children;
    HierarchyHolder *m_holder = nullptr;
    std::shared_ptr<IContent> m_content;
};

} // namespace SAWrap
} // namespace kvx
