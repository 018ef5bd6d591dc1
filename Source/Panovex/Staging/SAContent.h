#pragma once
// SAWrap::IContent and SAWrap::BaseContent: what one entry of the staging tree stands for. An
// entry is a person without a box in the chart (an orphan), a staging-area item (a blank box
// kept outside the chart, which may hold one person and child items) or the root of one
// hierarchy's staging tree. The contents keep no data beyond their links into the model; every
// change they make is a command of the project or an operation of the staging-area item, made
// inside the step the caller holds open on the chart's model.
//
// BaseContent adds what places an entry into the chart: a new box beside or below a target
// box, and the entry's person moved (or copied) into it.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChHierarchy;
class XChPerson;
class XChPosition;
class XChStagingAreaItem;
class XProject;

namespace SAWrap {

class ItemBase;

/// Where an entry goes relative to a target box when it is placed into the chart.
enum EStagingPosInsert : int {
    spSubordinate = 0, ///< a subordinate of the target
    spCoWorker = 1,    ///< a co-worker beside the target
    spCoWorkerOther = 2, ///< a co-worker on the target's other side
};

class IContent
{
public:
    virtual ~IContent() = default;
    /// Makes `child` a child item of this entry in the model; false when this entry takes none.
    virtual bool AdoptChild(XChStagingAreaItem *child) = 0;
    /// Moves `item` before this entry's item among their siblings in the model.
    virtual bool AdoptBefore(XChStagingAreaItem *item) = 0;
    /// The entry lets its person go (a staging item no longer holds it).
    virtual void ReleasePerson() = 0;
    virtual bool GetHierarchy(XPtr<XChHierarchy> *out) = 0;
    virtual bool GetPerson(XPtr<XChPerson> *out) = 0;
    virtual XChStagingAreaItem *GetStagingAreaItem() = 0;
    virtual XProject *GetProject() = 0;
    /// The entry's identifier: the model class (16 bits) over the low 16 bits of the object's
    /// id; 0 for the root, -1 without an object.
    virtual long GetStagingAreaItemId() = 0;
    virtual bool CanConnectChild() = 0;
    virtual XChPosition *CreatePosition(XChPosition *target, EStagingPosInsert placement) = 0;
    virtual void MoveToPosition(XChPosition *made, XChPosition *target) = 0;
    virtual void CopyToPosition(XChPosition *made, XChPosition *target) = 0;
    /// A new blank child item at the end, with its node under the owning node; null for none.
    virtual ItemBase *AddNewChild() = 0;
    /// Asks `other` to take this entry's item before its own.
    virtual bool SetBefore(IContent *other) = 0;
    /// Turns an orphan into a staging item under `parent`; false for every other content.
    virtual bool Transform(IContent *self, IContent *parent) = 0;
    /// Removes the entry's object from the model.
    virtual void Remove() = 0;
    /// Makes this entry's item a child of `parent` in the model.
    virtual bool AttachTo(IContent *parent) = 0;
};

class BaseContent : public IContent
{
public:
    /// A new box made by `target` for `placement`, with the application's automatic new person
    /// switched off meanwhile; null when the target refuses it or the placement is unknown.
    XChPosition *CreatePosition(XChPosition *target, EStagingPosInsert placement) override;
    /// The entry's person goes into `made` (the item lets it go), and `made` inherits the
    /// values a new subordinate of `target` inherits.
    void MoveToPosition(XChPosition *made, XChPosition *target) override;
    /// A new person with the entry's person's values goes into `made`; the entry keeps its own.
    void CopyToPosition(XChPosition *made, XChPosition *target) override;
};

} // namespace SAWrap
} // namespace kvx
