#pragma once

// Formulas of one shared walk of a chart that would leave every box as it is: formulas whose
// boxes' values come from their arguments alone (CFun::StoresNothingWithoutValues), none of
// whose fields holds a value in any box or person below the walk's top, and whose own field
// holds none either. Fields made a moment ago (Map Fields' new fields and the formulas over
// them) are such: their walk writes nothing and is left out, with the same result.

#include <vector>

namespace kvx {
class CPosition;
} // namespace kvx

namespace kvxutils::formula {

class CFun;

/// `functions` without those that would leave every box below `top` as it is, in order.
std::vector<CFun *> WithoutIdleFormulas(const std::vector<CFun *> &functions, kvx::CPosition &top);

} // namespace kvxutils::formula
