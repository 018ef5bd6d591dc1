#pragma once

// CTrackBoxRemoval: what a box being deleted keeps open until it has left: one tracked removal
// for a box that shows a record (not a clone), and a step of removing a box for every box, so
// that the children, parts and record that go with it belong to that step.

#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/XDataUnknown.h"

#include <optional>

namespace kvx {

class CPosition;

class CTrackBoxRemoval final : public IExternAction
{
public:
    explicit CTrackBoxRemoval(CPosition &box);
    /// Closes the step, then the operation.
    ~CTrackBoxRemoval() override;

private:
    std::optional<CTrackOperationGuard> m_operation;
    std::optional<CTrackStepGuard> m_step;
};

} // namespace kvx
