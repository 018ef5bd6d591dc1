#pragma once

// The formula of a field for the engine's callers: the earlier formula form converted into the
// version-6 one, and the formula's function, range and arguments in their stored binary form
// (FormulaFunctionForm.h), written by size first and write second, and read back.

namespace kvx {

class CFormula6;
class CFormulaStyle;
class XProject;

/// Makes `target` the version-6 form of the earlier formula `source`: each group of members
/// the source defines becomes its counterpart. False only for a null argument.
bool XConvertFormula(CFormula6 *target, const CFormulaStyle *source);

/// With `size` 0, writes the binary form of the formula's function, range and arguments into
/// `buffer` (when not null) and answers its length in bytes: call it with a null buffer to learn
/// the size, then with a buffer of that size. With `size` > 0, reads `size` bytes of `buffer`
/// into the formula (its codes set, the arguments appended), fields and constants resolved in
/// `project`, and answers the bytes left unread; reading stops at an argument naming a field or
/// constant the project lacks (kept with its operator and an empty value), answering the bytes
/// after its reference. A blob cut short or forged is refused whole: -1, formula unchanged.
int XSerializeFormula(CFormula6 *formula, char *buffer, int size, XProject *project);

} // namespace kvx
