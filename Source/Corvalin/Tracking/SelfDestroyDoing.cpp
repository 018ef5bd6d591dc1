#include "Corvalin/Tracking/SelfDestroyDoing.h"

#include "Corvalin/Undo/Doing.h"

namespace kvx {

namespace self_destroy_impl {
void releaseStep(CDoing *step)
{
    step->Execute(dmFree);
    step->Release();
}
} // namespace self_destroy_impl

CSelfDestroyDoing::CSelfDestroyDoing(CDoing *step)
{
    if (!step)
        return;
    step->AddRef();
    // Should the count block fail, the deleter still runs: the step is released before the
    // failure passes on.
    m_step = std::shared_ptr<CDoing>(step, &self_destroy_impl::releaseStep);
}

} // namespace kvx
