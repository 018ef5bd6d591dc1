#pragma once

// ZTX::EBoxCountLimit: the sub-chart needs more box numbers than the version 4.1 layout's 16
// bits hold (65,535 below its root). Written anyway, the numbers would wrap onto other boxes
// and the file would read back as a different tree; no change the save could make on its own
// would keep the chart, so the error cannot be solved and refuses the save.

#include "Corvalin/Boundary/SaveError.h"

namespace ZTX {

class EBoxCountLimit final : public CSaveError
{
public:
    static constexpr int kind = 145;

    explicit EBoxCountLimit(kvx::XProject *project)
        : CSaveError(project, kind)
    {}

private:
    ~EBoxCountLimit() override = default;
};

} // namespace ZTX
