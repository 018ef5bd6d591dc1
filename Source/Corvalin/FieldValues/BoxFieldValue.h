#pragma once

// Where a box finds its value of a field: a field read from the box's record (field kinds 1
// and 2) is the value that the record's person holds; a formula field (kind 3) is the box's
// own value. Other kinds have no value.

namespace kvx {

class CFieldVal;
class XChFieldDef;
class XChPosition;

namespace box_field_value {

/// The value of `fieldDef` for `box` (not counted; the holder keeps it), the person's stand-in
/// for an empty person field; null when there is none.
CFieldVal *ValueOf(XChPosition *box, XChFieldDef *fieldDef);

} // namespace box_field_value
} // namespace kvx
