#pragma once

// Where a box finds its value of a field: a field read from the box's record (field kinds 1
// and 2) is the value that the record's person holds; a formula field (kind 3) is the box's
// own value, which the box may keep in its value table. Other kinds have no value.
//
// Declared here for the values' own rules (a rule reading another field of the same box);
// answered by the boxes' folder (Position/BoxFieldValue.cpp), which knows boxes, records and
// persons.

namespace kvx {

class CFieldVal;
class XChFieldDef;
class XChPosition;
class XVariant;

namespace box_field_value {

/// The value of `fieldDef` for `box`, the person's stand-in for an empty person field; null
/// when there is none. Not counted: the holder keeps it while the running step lasts, and an
/// object nobody else holds goes back into its holder's value table when the outermost step
/// closes (or once the history lets it go), so a caller that keeps it across steps holds it
/// counted.
CFieldVal *ValueOf(XChPosition *box, XChFieldDef *fieldDef);

/// The stored value of `fieldDef` for `box` (no rule applied, no empty-value replacement),
/// without making a value object: a box's value kept in its table is put into `scratch`. Null
/// when there is none.
const XVariant *StoredValueOf(XChPosition *box, XChFieldDef *fieldDef, XVariant &scratch);
/// StoredValueOf as a calculation reads it: the same value, but no stand-in is made for an
/// empty person field (null stands for the empty value there).
const XVariant *KeptValueOf(XChPosition *box, XChFieldDef *fieldDef, XVariant &scratch);

/// Into `out`, what ValueOf's value reads (its GetValue: the field's own rule applied, the
/// empty value of its type), without making a value object where that changes nothing: a
/// person's value kept in its table, not empty, of a field without rules of its own, is read
/// where it is. False when there is no value.
bool ShownValueOf(XChPosition *box, XChFieldDef *fieldDef, XVariant &out);

} // namespace box_field_value
} // namespace kvx
