#pragma once

// XChTracking: the project's change tracking, as the project's commands reach it.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChTracking : public virtual XObj
{
public:
    /// Applies the tracking operation that `operation` selects to `targets` (one object or an
    /// iterator over objects).
    virtual void ApplyOperation(int operation, XObj *targets) = 0;
    /// Raises and lowers the nesting counter that structure changes hold while they run.
    virtual void RaiseNesting() = 0;
    virtual void LowerNesting() = 0;

    // Emptying the project
    /// Stops recording tracked changes until the matching ResumeTracking; the project holds
    /// tracking off this way while it takes its content apart. Calls nest. Tracking that keeps
    /// no record does nothing.
    virtual void SuspendTracking() {}
    virtual void ResumeTracking() {}
};

} // namespace kvx
