#pragma once
// SAWrap::HierarchyHolder: one hierarchy's staging area as a tree of nodes (ItemBase) under
// one root: the hierarchy's staging-area items first, in the model's order, then the people of
// its scenario who have no box in its chart, each with the people who report to it below it.
// The tree is read again from the model by every RebuildTree; the operations below change the
// model and keep the tree in step as far as they go. Every operation runs inside the step the
// caller (the main program's staging edit) holds open on the chart's model, so one user action
// is one undo step.
//
// The operations answer whether they changed anything; a missing argument, a parent that
// takes no children or a box that refuses the new box changes nothing.

#include "Panovex/Staging/SAContent.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <vector>

namespace kvx {

class XChHierarchy;
class XChPerson;
class XChPosition;
class XChStagingAreaItem;

namespace SAWrap {

class ItemBase;

class HierarchyHolder
{
public:
    /// A holder of `hierarchy` (may be null) with an empty tree; nothing is read yet.
    explicit HierarchyHolder(XChHierarchy *hierarchy);
    virtual ~HierarchyHolder();
    HierarchyHolder(const HierarchyHolder &) = delete;
    HierarchyHolder &operator=(const HierarchyHolder &) = delete;

    XChHierarchy *Hierarchy() const { return m_hierarchy; }
    ItemBase *GetRootItemBase() const { return m_root.get(); }
    std::vector<ItemBase *> &GetRootItems();

    /// Reads the whole staging tree of the hierarchy from the model.
    void RebuildTree();
    /// The first node in pre-order whose person is `person`; null for none.
    ItemBase *FindItemByPerson(XChPerson *person) const;

    // ---- boxes and people into the staging area ----
    /// The boxes with their branches leave the chart as last children of `parent` (the root
    /// when null).
    bool MovePositionsToItems(ItemBase *parent, std::vector<XChPosition *> &boxes);
    /// The same, immediately before `node` among its siblings.
    bool InsertPositionsToItems(ItemBase *node, std::vector<XChPosition *> &boxes);
    /// The boxes of the given people leave the chart as MovePositionsToItems; the people
    /// found are erased from the vector, those without a record stay in it.
    bool MovePersonsToItems(ItemBase *parent, std::vector<XPtr<XChPerson>> &people);
    bool InsertPersonsToItems(ItemBase *node, std::vector<XPtr<XChPerson>> &people);

    // ---- inside the staging area ----
    bool MoveItems(ItemBase *parent, std::vector<ItemBase *> &nodes);
    bool InsertItems(ItemBase *node, std::vector<ItemBase *> &nodes);
    /// Deletes the entries; their children move up into their place.
    bool DeleteItems(std::vector<ItemBase *> &nodes);
    /// A new blank entry with a new person, last child of `parent` (the root when null); the
    /// new node, null when none was made (below an orphan).
    ItemBase *AddNewItem(ItemBase *parent);
    /// Gives the node's staging item a new person.
    bool AddNewPerson(ItemBase *node);

    // ---- out of the staging area into the chart ----
    /// The entries with their branches become boxes at `target` and leave the staging area.
    bool MoveItemsToHierarchy(XChPosition *target, EStagingPosInsert placement,
                              std::vector<ItemBase *> &nodes);
    /// Copies of the entries become boxes at `target`; the staging area keeps them.
    bool CopyItemsToHierarchy(XChPosition *target, EStagingPosInsert placement,
                              std::vector<ItemBase *> &nodes);

protected:
    virtual void _setParent(ItemBase *) {}
    void ClearTree();
    ItemBase *RecursiveSAItemRead(XChStagingAreaItem *item, ItemBase *parent);
    ItemBase *RecursiveSAItemRead(XChPerson *person, ItemBase *parent);

private:
    friend class ItemBase;
    bool movePositions(ItemBase *parent, ItemBase *before, std::vector<XChPosition *> &boxes);
    ItemBase *takeBranch(XChPosition *box, ItemBase *parent, std::vector<XPtr<XChPosition>> &removed);
    bool fillFromBox(XChPosition *box, ItemBase *node, std::vector<XPtr<XChPosition>> &removed);
    bool placeNode(ItemBase *node, XChPosition *target, EStagingPosInsert placement, bool copy);
    bool placeNodes(XChPosition *target, EStagingPosInsert placement,
                    std::vector<ItemBase *> &nodes, bool copy);
    std::vector<XChPosition *> boxesOfPeople(std::vector<XPtr<XChPerson>> &people);

    XChHierarchy *m_hierarchy;
    std::shared_ptr<ItemBase> m_root;
    /// While the tree is read: the orphans of the chart, the only people shown.
    std::vector<XChPerson *> m_orphans;
};

} // namespace SAWrap
} // namespace kvx
