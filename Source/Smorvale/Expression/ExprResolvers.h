#pragma once

// The interfaces through which the formula engine reaches things it does not own: the field
// definitions and constants of a project while a stored expression is read, the mapping of
// field ids when an expression is copied into another project, and the named items of the
// editors that stand in for field definitions.

#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XProperty;
class XVariant;
} // namespace kvx

namespace expression {

/// An item with a name and a field id that stands in for a field definition (the edit copies
/// of field definitions implement it).
class INamed : public virtual kvx::XObj
{
public:
    virtual long getId() = 0;
    /// Fills `name` with the item's name as a text value.
    virtual void getName(kvx::XVariant &name) = 0;
    /// The field type (1 to 6 as for field definitions); `property` may receive the item's
    /// format property.
    virtual int GetFieldType(kvx::XProperty **property) = 0;
    virtual int GetValueType() = 0;
};

/// Resolves the ids of a stored expression against a project while it is read.
class IFieldDefHolder
{
public:
    /// The field definition with that id into `out` (one counted reference the caller owns);
    /// false and null when there is none.
    virtual bool LookupFieldDef(long id, kvx::XObj **out) = 0;
    /// The chart constant with that id, likewise.
    virtual bool LookupConstant(long id, kvx::XObj **out) = 0;

protected:
    virtual ~IFieldDefHolder() = default;
};

/// What type checking and conversion consult about the fields of a tree.
class ITypeHolder;
/// The position and options an expression is evaluated against.
class ICountContext;

} // namespace expression

/// Maps the field ids of a source project to those of a target project while expressions are
/// copied between them. The base mapping keeps every id.
class IXFieldAssigner
{
public:
    virtual long GetAssoc(long sourceId) { return sourceId; }

protected:
    virtual ~IXFieldAssigner() = default;
};
