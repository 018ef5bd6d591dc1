#pragma once
// EditFieldSelector: one hit of a text search, a range of one field's text in one box (without
// a field: the whole box, a hit of Advanced Find's criteria, selected as a box). It
// holds its box and field (so a hit outlives no object it points to), selects itself in the
// view (the range marked, or the box added to a Find All's group) and replaces its range. A
// replacement first reads the field again: when the text there no longer matches (an
// overlapping hit whose characters an earlier replacement rewrote), it replaces nothing.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

namespace kvx {
class XChField;
class XChFieldDef;
class XChFieldVal;
class XChPosition;
class XIFHolder;
class XProject;
} // namespace kvx

namespace nsFind {

class IFindCallback;

class EditFieldSelector
{
public:
    EditFieldSelector(kvx::XChPosition *position, kvx::XChField *field, int start, int length);

    /// Search type 0 adds the box to the group selection; 1 selects the range.
    void Select(IFindCallback *callback, int searchType) const;
    /// Replaces the range by `with` as one step of `project`, when the field's text still
    /// holds `found` there (compared as `matchCase` says); answers whether it did.
    bool Replace(IFindCallback *callback, kvx::XProject *project, const QString &found,
                 const QString &with, bool matchCase) const;

    kvx::XChPosition *Position() const { return m_position.Get(); }
    kvx::XChField *Field() const { return m_field.Get(); }
    int Start() const { return m_start; }
    int Length() const { return m_length; }
    /// Moves the start back by `delta` (a replacement before it in the same field).
    void Shift(int delta) { m_start -= delta; }

    /// The field's value as its definition shows it (line breaks kept); empty without one.
    static QString FieldText(kvx::XChField *field);
    /// The text of `value` searched as a field of `definition` shows it (money and numbers
    /// in their edit form, by the locale of `host`); empty without either.
    static QString ValueText(kvx::XChFieldVal *value, kvx::XChFieldDef *definition,
                             kvx::XIFHolder *host);
    /// The field's definition's type (its schema's low byte), 0 without one.
    static int FieldType(kvx::XChField *field);
    /// The definition's type (its schema's low byte), 0 without one.
    static int FieldTypeOf(kvx::XChFieldDef *definition);

private:
    kvx::XPtr<kvx::XChPosition> m_position;
    kvx::XPtr<kvx::XChField> m_field;
    int m_start;
    int m_length;
};

} // namespace nsFind
