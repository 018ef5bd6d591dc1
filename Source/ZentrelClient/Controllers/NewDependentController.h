#pragma once
// CNewDependentController: the assistant and the subordinate tools (14, 15). Besides the
// relation's own rule they refuse a box without a position and a box that opens a sub-chart
// of its own (its boxes below lie there).

#include "ZentrelClient/Controllers/NewPositionController.h"

namespace kvx {

class CNewDependentController final : public CNewPositionController
{
public:
    using CNewPositionController::CNewPositionController;

    bool IsAllowedFor(CZTGroupBox *box) override;
};

} // namespace kvx
