#pragma once
// CSignDblEd: the numeric edit that also keeps negative numbers (the formulas sheet's minimum
// and maximum); everything else is the numeric edit's.

#include "Panovex/ValueEntry/DblEd.h"

namespace kvx {

class CSignDblEd final : public CDblEd
{
public:
    using CDblEd::CDblEd;
    int IsEnableMinus() const override { return 1; }
};

} // namespace kvx
