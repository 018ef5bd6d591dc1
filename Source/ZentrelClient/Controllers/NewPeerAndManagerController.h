#pragma once
// CNewPeerAndManagerController: the manager and the co-worker tools (13, 16, 17). Besides the
// relation's own rule they refuse a clone box and, while the chart shows a single branch,
// that branch's root box.

#include "ZentrelClient/Controllers/NewPositionController.h"

namespace kvx {

class CNewPeerAndManagerController final : public CNewPositionController
{
public:
    using CNewPositionController::CNewPositionController;

    bool IsAllowedFor(CZTGroupBox *box) override;
};

} // namespace kvx
