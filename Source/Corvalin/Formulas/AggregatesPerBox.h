#pragma once

// Formula fields whose value in a box comes from that box alone (or from its manager): a field
// as it stands (a reference), a value map applied to a field, and the text functions upper
// case, lower case, trimmed and length.
// Used by the chart's recalculation beside the aggregates over ranges.

#include <cstdint>

namespace kvx {
class CFieldDef;
class CFormula6;
class CPosition;
class CProjectServices;
class XVariant;
} // namespace kvx

namespace kvxutils {

/// Stores `value` as the formula field's value in `box` without recording it; an empty value
/// makes no value object where the box has none.
void StoreFormulaValue(kvx::CProjectServices &project, kvx::CPosition &box, kvx::CFieldDef &field,
                       const kvx::XVariant &value);

/// Whether a function's value in a box comes from one box.
bool IsPerBoxFunction(std::int32_t function);

/// Computes a per-box formula field for every box below `top`: over "slf" each box from
/// itself, over "mgr" each box from its manager (empty under the top).
void RunPerBoxFormula(kvx::CProjectServices &project, kvx::CFieldDef &field, const kvx::CFormula6 &formula,
                      kvx::CPosition &top);

} // namespace kvxutils
