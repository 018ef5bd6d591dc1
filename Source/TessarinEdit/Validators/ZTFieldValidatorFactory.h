#pragma once

// CreateFieldValidator: the validator a field's in-place editor attaches, chosen by the
// field's value type: texts of the locale's own forms (sub-kinds 2 to 5), names, money,
// amounts and dates get one; every other field none.

namespace kvx {

class CZTEditValidator;
class XChField;
class XIFHolder;

/// A new validator the caller owns, or null.
CZTEditValidator *CreateFieldValidator(XChField *field, XIFHolder *host);

} // namespace kvx
