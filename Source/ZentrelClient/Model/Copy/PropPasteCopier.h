#pragma once
// CPropPasteCopier: pastes the look of one object onto others without the links that tie a
// drawing or an auxiliary line to particular objects: a pasted format never moves a drawing's
// anchor and never reconnects an auxiliary line. Built on the stack with the caller's
// selector and field assigner (both may be null); used with propcpy and fullcpy.

#include "Corvalin/Copy/PropCopier.h"

namespace kvx {

class CPropPasteCopier final : public CPropCopier
{
public:
    /// Neither is owned; both may be null.
    CPropPasteCopier(IXPropSelector *selector, IXFieldAssigner *assigner);

    // IXPropSelector
    bool preAnalyze(XProperty *property) override;
};

} // namespace kvx
