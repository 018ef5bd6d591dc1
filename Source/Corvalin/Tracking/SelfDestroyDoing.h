#pragma once

// CSelfDestroyDoing: a shared hold on an undo step (CDoing) whose last holder first releases
// the step's records (the references they hold) and then lets the step go. The tracking's
// queued steps and the undo keepers of tracked doings hold their steps this way, so that a
// step shared between them lives exactly as long as one of them needs it.

#include "Smorvale/Model/XPtr.h"

#include <memory>

namespace kvx {

class CDoing;

class CSelfDestroyDoing
{
public:
    CSelfDestroyDoing() = default;
    /// Holds `step` (one reference taken). When the shared count cannot be made, the step's
    /// records are released at once and std::bad_alloc passes on.
    explicit CSelfDestroyDoing(CDoing *step);

    CDoing *Get() const { return m_step.get(); }
    explicit operator bool() const { return m_step != nullptr; }
    /// This holder lets go (the step goes when it was the last).
    void Reset() { m_step.reset(); }

private:
    std::shared_ptr<CDoing> m_step;
};

} // namespace kvx
