#pragma once

// XDataUnknown: the one interface through which the factory, the chart-file reader and writer,
// the undo machinery and the copy machinery reach every persistent chart object alike, whatever
// its class. The order of the operations below is the order every persistent class answers them
// in; keep it.

#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <map>
#include <memory>

namespace kvx {

class XIterator;
class XProperty;
class XRecache;
class XVariant;
class ITypeChange;

namespace nsField {
class Score;
}

/// The bits of a persistent object's state word.
enum EDataState : std::uint32_t {
    dsDeleted = 0x80000000u,   ///< not part of the chart (from construction until attached)
    dsAttached = 0x40000000u,  ///< joined the chart through its holder
    dsUnmarked = 0x20000000u,  ///< the object's mark is the complement of this bit
    dsFinalized = 0x10000000u, ///< Finalize has run; the last Release does not run it again
    dsNew = 0x08000000u,       ///< never attached yet: no ancestor list is kept
    dsLoadStateMask = 0x00FF0000u,
    dsAttributesNotLoaded = 0x00010000u, ///< attributes come on demand (watched value access)
    dsChildrenNotLoaded = 0x00020000u,   ///< children come on demand (watched child access)
    dsFlagsMask = 0x0000FF00u,           ///< the object flags of XObject
};

/// The state word of a freshly constructed persistent object: deleted and new.
inline constexpr std::uint32_t initialDataState = dsDeleted | dsNew;

/// The moments around which a class may need extra work done by a guard object.
enum EExtAction : int {
    eaCreate = 0, ///< around creation and attachment
    eaDelete = 1, ///< around deletion
};

// A guard that a class hands out for the duration of an operation; its destructor does the
// class's extra work.
class IExternAction
{
public:
    virtual ~IExternAction() = default;
};

class XDataUnknown : public virtual XObj
{
public:
    /// The load state: bits 16 to 23 of the state word, in place (bit 16: attributes not
    /// loaded, bit 17: children not loaded).
    virtual int GetLoadState() = 0;
    /// Replaces bits 16 to 23 of the state word by those of `state`.
    virtual void SetLoadState(int state) = 0;
    /// The class id: negative for the model's classes, 4005 to 4020 for a few others, the
    /// parameter id for parameters; -1 for none.
    virtual int GetClassId() = 0;
    /// The object's number within its class (its id group) in the project.
    virtual int GetId() = 0;
    /// Reports the object's content to an older-style iterator.
    virtual void DoEnum(XDataIterator &iterator) = 0;
    /// Drops what the object holds so that reference cycles break before destruction; run once
    /// by the last Release unless it ran before.
    virtual void Finalize() = 0;
    /// Fills the property; false when the object has none of that kind.
    virtual bool GetProp(XProperty *property, bool mode) = 0;
    /// Applies the members that the property names.
    virtual void SetProp(XProperty *property) = 0;
    /// The object's value (named objects: their name); false and an empty value when none.
    virtual bool GetValue(XVariant &out) = 0;
    virtual void SetValue(const XVariant &value) = 0;
    /// An iterator over the children of that class (never null after the call).
    virtual void GetChildren(int classId, XPtr<XIterator> *out) = 0;
    /// The child of that class and id; false and null when there is none.
    virtual bool FindChild(int classId, int id, XPtr<XObj> *out) = 0;
    /// The one input of attributes for reading, undo and redo, copies and setters. Answers a
    /// change mask: 0 nothing changed or tag unknown, 4 a format field, 8 a name.
    virtual int ExchAttr(int tag, const void *data, int count) = 0;
    /// Stores the number part of the object's 64-bit key.
    virtual void SetKeyNumber(int number) = 0;
    /// A guard kept across the operation `action` brackets; empty when the class has none.
    virtual std::unique_ptr<IExternAction> GetExternActionPtr(EExtAction action) = 0;
    /// True while the object is marked (the unmarked bit is clear).
    virtual bool IsMarked() = 0;
    /// Joins the chart through the holder; false when the holder refused.
    virtual bool Attach() = 0;
    /// Leaves the chart's indexes (its key); classes first unlink what belongs only to them.
    virtual void Detach() = 0;
    /// The holder's side of Attach: keeps the child; false refuses it.
    virtual bool AcceptChild(CDataUnknown *child) = 0;
    /// The holder's side of Delete: drops the child.
    virtual void RemoveChild(CDataUnknown *child) = 0;
    /// Delivers the object's stored content to the action.
    virtual void WriteFields(XAction &action) = 0;
    /// Replaces every object reference the object keeps by the mapper's answer.
    virtual void RemapRefs(XRecache &mapper) = 0;
    /// Notices about objects of watched classes.
    virtual void OnObjectDeleted(XDataUnknown *subject) = 0;
    virtual void OnObjectCreated(XDataUnknown *subject) = 0;
    /// Notices about field definitions changing type, kind or flags.
    virtual void OnFieldTypeChanging(XObj *fieldDef, int newType) = 0;
    virtual void OnFieldTypeChanged(XObj *fieldDef, int oldType) = 0;
    virtual void OnFieldKindChanging(XObj *fieldDef, int newKind) = 0;
    virtual void OnFieldKindChanged(XObj *fieldDef, int oldKind) = 0;
    virtual void OnFieldFlagChanging(XObj *fieldDef) = 0;
    virtual void OnFieldFlagChanged(XObj *fieldDef) = 0;
    /// Objects re-type the references in their formulas after field types changed.
    virtual void ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes) = 0;
    /// Value substitution for the field with that definition id.
    virtual void ApplyValueSubstitutions(int fieldDefId,
                                         std::shared_ptr<nsField::Score> substitutions) = 0;
};

} // namespace kvx
