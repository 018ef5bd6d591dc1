#pragma once

// What type checking and conversion consult about the fields of a tree. A holder may override
// the field types of some field definitions, which lets a caller try out new field types (or
// the removal of a field) before anything changes.

#include "Smorvale/Expression/ExprTypes.h"

#include <cstdint>
#include <map>

namespace kvx {
class XObj;
} // namespace kvx

namespace expression {

class ITypeHolder
{
public:
    /// True, with `fieldType` filled, when the holder overrides the field type of `fieldDef`.
    virtual bool FindFieldType(kvx::XObj *fieldDef, int &fieldType) = 0;
    /// True, with `kind` set to a value kind, when the holder knows the variable with that id.
    virtual bool FindVariableKind(std::int32_t id, std::int32_t &kind) = 0;

    /// The value type of a field object: a field definition's (overridden) field type, an
    /// editor item's field type, text for anything else and for null. `holder` may be null,
    /// and then overrides nothing.
    static ERetValueType FieldValueType(ITypeHolder *holder, kvx::XObj *field);
    /// The value type of the kind the holder knows for a variable, else `fallback`. `holder`
    /// may be null.
    static ERetValueType VariableValueType(ITypeHolder *holder, std::int32_t id,
                                           ERetValueType fallback);

protected:
    virtual ~ITypeHolder() = default;
};

/// A holder that overrides field types by a map. It holds raw pointers: its owner keeps the
/// field definitions alive while the map is used. A field type 0 makes a field untyped.
class CFieldTypesMap : public ITypeHolder
{
public:
    CFieldTypesMap() = default;
    ~CFieldTypesMap() override = default;

    void Set(kvx::XObj *fieldDef, int fieldType) { m_types[fieldDef] = fieldType; }

    bool FindFieldType(kvx::XObj *fieldDef, int &fieldType) override;
    bool FindVariableKind(std::int32_t, std::int32_t &) override { return false; }

    std::map<kvx::XObj *, std::int32_t> m_types;
};

} // namespace expression
