#pragma once

// Copies of whole persistent objects. A source object writes its stored content into a copy
// action (its WriteFields), and the action writes the same attributes into a target object,
// finding or making the target's counterpart of every child and copying into it in turn.
//
// CFullCopy copies everything; CMarkedCopy copies the content (attributes and children) of
// marked objects only, so that an unmarked child is still found or made in the target but
// stays empty. The actions live for one copy, on the caller's stack.

#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <vector>

namespace kvx {

class CCopyPersonValues;
class CCopyRemap;
class CDataUnknown;
class CPerson;

class CFullCopy : public XAction, public XHeldValuesWalk
{
public:
    /// Copies into `target` (null: every copy does nothing).
    explicit CFullCopy(XObj *target);
    virtual ~CFullCopy();
    CFullCopy(const CFullCopy &) = delete;
    CFullCopy &operator=(const CFullCopy &) = delete;

    /// Lets `source` write itself into this action. Notes whether source and target belong to
    /// different projects; a chart (-42), a box-layout root (4010) or a tracking object (-6)
    /// is filled between the target factory's BeginObjectCopy and EndObjectCopy. A source
    /// that is the target or holds it (a copy into itself would never end) copies nothing.
    void CopyFrom(XObj *source);

    CDataUnknown *GetTarget() const { return m_target.Get(); }
    /// True when the last copy run went from one project into another.
    bool IsOtherProject() const { return m_otherProject; }
    /// Collects what a copy between projects or scenarios brings along and makes (null:
    /// nothing is collected); every nested copy of this action shares it, and so does every
    /// copy given the same remap the passing values persons' values are filed through.
    void SetRemap(CCopyRemap *remap);
    CCopyRemap *GetRemap() const { return m_remap; }
    /// Whether persons hand this copy their held values only, leaving their empty fields
    /// unvisited (false unless set): for a copy of a whole project into an emptied one, where
    /// every field definition comes with the project.
    void SetHeldValuesOnly(bool only) { m_heldValuesOnly = only; }
    bool TakesHeldValuesOnly() const override { return m_heldValuesOnly; }
    /// An entry of a source person's table goes into the target person's table straight,
    /// through the records its value object would write, without that object; with a remap
    /// its field definition is brought along first (FullCopyPersonValues.cpp).
    bool WritesTableEntry(CDataUnknown &holder, const CBoxValueTable &table,
                          std::size_t at) override;
    /// An empty field of a source person stays empty in a target that holds no value of it,
    /// as its stand-in would leave it, without the stand-in; with a remap its field definition
    /// is brought along for the values after it (FullCopyPersonValues.cpp).
    bool PassesEmptyField(CDataUnknown &holder, int fieldDefId) override;

    // XAction
    /// References are not copied: the target keeps its own. With a remap, the referenced
    /// object's counterpart is found or brought into the target first, so the fields that
    /// follow name an object the target has.
    void OnReference(XObj *object) override;
    /// Every attribute goes into the target, except the end mark and, inside one project, the
    /// key number (tag 10), which the target keeps.
    void OnField(int tag, const void *data, int count) override;
    /// The part delivers itself into this action at once.
    void OnLazyValue(XOnDmnd *part) override;
    /// Finds or makes the target's counterpart of `child` and copies into it; a child the
    /// target can neither find nor make is passed over with everything below it.
    void OnChild(XObj *child) override;
    /// The current version.
    const int *GetVersion() override;

protected:
    /// Adjusts a counterpart just found or made: an expression group takes the place of its
    /// source in its holder's list of expression groups.
    virtual void CopyInto(CDataUnknown *newChild, XObj *sourceChild);
    /// Copies `sourceChild` into its counterpart: a full copy.
    virtual void CopyChild(CDataUnknown *newChild, XObj *sourceChild);

    /// The target's child of the class and id of `child` (the special cases of sub-charts,
    /// chart box designs and report items applied), found or made into `out`; false when
    /// there is none.
    bool CounterpartOf(XObj *child, XPtr<CDataUnknown> *out);

    /// A nested copy over `newChild` shares this action's remap, its take on persons'
    /// empty fields and the passing values persons' values are filed through.
    void ShareRemap(CFullCopy &nested) const
    {
        nested.m_remap = m_remap;
        nested.m_heldValuesOnly = m_heldValuesOnly;
        nested.m_personValues = m_personValues;
    }

private:
    /// A value `person`'s source keeps in its table (`source`, made for the walk) goes into
    /// `person`'s table, its records taken by a value object that is never attached; false,
    /// and nothing filed, when it must be copied into an object (FullCopyPersonValues.cpp).
    bool copyValueIntoTable(CPerson &person, CDataUnknown &source);
    /// Files `person`'s value of `fieldDefId` in its table through a passing value, which
    /// takes the records of `source` (or, without one, of `table`'s entry at `at`); false, and
    /// nothing filed, when the person cannot take it so. An entry of a field of `sourceType`
    /// (-1: not known) that the target's field shares, for a field the person holds nothing
    /// of, is filed as the passing value would keep it, without the passing value.
    bool fileThroughPassing(CPerson &person, int fieldDefId, CDataUnknown *source,
                            const CBoxValueTable *table, std::size_t at, int sourceType = -1);
    /// The target's field id of a person's value of source field `sourceId`: the remap's
    /// field assigner decides (-1: the value is left out); the same id without one.
    long targetFieldId(long sourceId) const;
    /// The copy fills something other than a person or a value it files: the design's answer
    /// on new values' links is asked again.
    void forgetDesignLink() const;

    XPtr<CDataUnknown> m_target;
    /// The outermost copy's passing values (made when the first value is filed), shared by
    /// every nested copy through this slot.
    std::unique_ptr<CCopyPersonValues> m_ownPersonValues;
    std::unique_ptr<CCopyPersonValues> *m_personValues = &m_ownPersonValues;
    CCopyRemap *m_remap = nullptr;
    bool m_otherProject = false;
    bool m_heldValuesOnly = false;
    bool m_intoPassing = false; ///< the target is a passing value (its records change no design)
};

class CMarkedCopy : public CFullCopy
{
public:
    explicit CMarkedCopy(XObj *target);

    /// CopyFrom (source) when `source` is marked; nothing otherwise.
    void CopyIfMarked(XObj *source);

protected:
    /// A marked copy of the child: its content comes over only when it is marked.
    void CopyChild(CDataUnknown *newChild, XObj *sourceChild) override;
};

/// The child of `parent` of that class and id into `out`, by the parent's child look-up;
/// false (and null) when there is none.
bool FindChildObject(CDataUnknown *parent, int classId, int id, XPtr<CDataUnknown> *out);
/// A new child of `parent` of that class made by the factory (id -1: the class's next free
/// id) into `out`; false (and null) when nothing was made.
bool CreateChildObject(CDataUnknown *parent, int classId, XPtr<CDataUnknown> *out, int id);
/// The children of `holder` of that class, in its order (none for null).
std::vector<XPtr<CDataUnknown>> ChildObjectsOf(CDataUnknown *holder, int classId);
/// Lets `holder` make the children it makes itself before a copy or a reader looks for one of
/// that class and id: a chart the box design of a level it lacks, a report its items of
/// negative ids, a drawing table a stored cell of its grid.
void PrepareOwnChild(CDataUnknown *holder, int classId, int id);

} // namespace kvx
