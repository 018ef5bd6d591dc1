#pragma once

// CHeldFieldDef: the field definition a field value or a field format belongs to, found by
// its id in the project's field definitions when the object is made and held for its whole
// life, with what both ask of it: its type, the kind of value it takes, its name.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CFieldDef;
class XChFieldDef;
class XObj;
class XVariant;

class CHeldFieldDef
{
public:
    /// The field definition with `id` in the project of `object`; none when there is none.
    CHeldFieldDef(CDataUnknown *object, int id);
    ~CHeldFieldDef();
    CHeldFieldDef(const CHeldFieldDef &) = delete;
    CHeldFieldDef &operator=(const CHeldFieldDef &) = delete;

    CFieldDef *Get() const { return m_fieldDef.Get(); }
    explicit operator bool() const { return m_fieldDef.Get() != nullptr; }
    CFieldDef *operator->() const { return m_fieldDef.Get(); }

    /// Whether `fieldDef` (a notice's subject) is the held definition.
    bool Is(XObj *fieldDef) const;
    /// The definition into `out` (a counted reference); false and null without one.
    bool Give(XPtr<XChFieldDef> *out) const;
    /// The whole schema word; 0 without a definition.
    std::int32_t Schema() const;
    /// The field type, the schema's low byte.
    int Type() const { return Schema() & 0xff; }
    /// The XVariant kind of the field's values: text for text, name and untyped fields, money,
    /// amount, picture reference or date; empty for a type above 6.
    int ValueKind() const;
    bool HasName() const;
    void DisplayName(XVariant &out) const;

private:
    XPtr<CFieldDef> m_fieldDef;
};

} // namespace kvx
