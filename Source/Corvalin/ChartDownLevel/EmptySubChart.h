#pragma once

// ZTX::EEmptySubChart: the project gives no sub-chart to save. The version 4.1 layout holds
// exactly one chart, so there is nothing to write: the error cannot be solved and refuses the
// save.

#include "Corvalin/Boundary/SaveError.h"

namespace ZTX {

class EEmptySubChart final : public CSaveError
{
public:
    static constexpr int kind = 140;

    explicit EEmptySubChart(kvx::XProject *project)
        : CSaveError(project, kind)
    {}

private:
    ~EEmptySubChart() override = default;
};

} // namespace ZTX
