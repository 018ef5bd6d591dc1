#pragma once

// The look a new column or profile item of a field starts with: the default the project keeps
// for the field's category, of the property's kind.

namespace kvx {

class XChFieldDef;
class XProperty;

/// Fills `property` (of kind `kind`) with the default of that kind for items of `fieldDef`;
/// false, the property left empty, when the project keeps none, the kinds differ or an argument
/// is missing.
bool XGetItemDefaultStyle(XProperty *property, int kind, XChFieldDef *fieldDef);

} // namespace kvx
