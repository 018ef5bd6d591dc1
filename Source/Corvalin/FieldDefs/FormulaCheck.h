#pragma once

// The checks a formula of a formula field goes through before it is stored or calculated:
// the fields it depends on (and whether it depends on its own field), whether its function,
// range and arguments fit together (repaired on request), the schema its field must have,
// and whether an older file version can hold it. None of them throws.

#include <cstdint>
#include <set>

namespace kvx {

class CFormula6;
class XChFieldDef;

/// Collects into `out` the fields `formula` reads through its condition and/or its
/// arguments, with `deep` also the fields their formulas read. False when `forbidden` is met
/// (the collection stops there). A null formula answers true.
bool XGetBasicFieldDefs(std::set<XChFieldDef *> &out, const CFormula6 *formula, bool withCondition,
                        bool withArguments, bool deep, const XChFieldDef *forbidden);

/// True when `formula` does not depend on `own`, its own field, directly or through others.
bool XValidateFormulaBasic(const CFormula6 *formula, const XChFieldDef *own);

/// True when the function, range and arguments of `formula` fit together. With `repair` the
/// formula is changed until they do (the answer still tells whether it was valid before).
bool XValidateFormulaTypes(CFormula6 *formula, bool repair);

/// The schema a formula field with `formula` must have, given its present `schema`.
std::int32_t XGetSchemaFormula(const CFormula6 *formula, std::int32_t schema);

/// Whether a chart file of `version` can hold `formula`.
bool XCompatibleFormula(const CFormula6 *formula, std::int32_t version);

} // namespace kvx
