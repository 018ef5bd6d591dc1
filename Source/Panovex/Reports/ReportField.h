#pragma once
// Report::CFieldDef: a field of a report as the report views hand it out: a field definition
// of the chart (borrowed, it lives while its project keeps it), or, without one, only an id
// with a fixed meaning: -1 the report level, -2 the relationship column, -3 none, -4 and
// below a field that a predefined report names but the chart cannot supply.

#include <QtCore/QString>

#include <memory>

namespace kvx {
class XChFieldDef;
class XVariant;
} // namespace kvx

namespace Report {

class CFieldDef
{
public:
    /// Over `definition` (may be null: the field then has id -3).
    explicit CFieldDef(kvx::XChFieldDef *definition);
    /// A field without a definition, standing for `id`.
    explicit CFieldDef(long id);

    /// The definition's id, or the id given.
    long GetFieldDefId() const;
    /// The definition's field type; 1 (text) without a definition.
    int GetFieldType() const;
    /// Replaces `value` by its display text in the definition's formats; false (the value
    /// untouched) without a definition.
    bool FormatValue(kvx::XVariant &value) const;
    /// The definition's name; "--invalid name--" without a definition or without a name.
    void GetName(QString &out) const;
    /// Without a definition: the ids are equal; with one: both stand on the same definition.
    bool Eq(const CFieldDef &other) const;
    /// The definition; null for a field that is only an id.
    kvx::XChFieldDef *GetDefinition() const { return m_definition; }

private:
    kvx::XChFieldDef *m_definition = nullptr;
    long m_id = -3;
};

using FieldDefPtr = std::shared_ptr<CFieldDef>;

} // namespace Report
