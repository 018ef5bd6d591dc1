#pragma once

// CTrackRecorder: the change tracking's second recording of a tracked operation. The records
// the project forwards go into one running undo step; each end of a step closes it and, when
// it holds anything, queues it with the step's kind. The end of the operation takes the
// queued steps.

#include "Corvalin/Tracking/SelfDestroyDoing.h"
#include "Corvalin/Undo/ZtStream.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CDoing;

class CTrackRecorder
{
public:
    struct PendingStep
    {
        int kind;
        CSelfDestroyDoing step;
    };

    CTrackRecorder();
    ~CTrackRecorder();
    CTrackRecorder(const CTrackRecorder &) = delete;
    CTrackRecorder &operator=(const CTrackRecorder &) = delete;

    /// The running step; null while recording is discarded (tracking off).
    CDoing *Recording() const { return m_recording.Get(); }
    /// The stream from the thread's pool in which the stored forms of the closed steps are
    /// built (empty after each); null while discarded.
    nmStream::IZtStream *Stream() const { return m_stream.Get(); }
    /// Drops what the running step holds and starts an empty one.
    void Restart();
    /// Drops the running step; nothing is recorded until the next Restart.
    void Discard();
    /// Closes the running step: when it holds records it is queued with the current step
    /// kind. Then a fresh step runs and the step kind is 0 again. Nothing while discarded.
    void Flush();

    int StepKind() const { return m_stepKind; }
    void SetStepKind(int kind) { m_stepKind = kind; }

    bool HasPending() const { return !m_pending.empty(); }
    /// Hands the queued steps over, oldest first, and forgets them.
    std::vector<PendingStep> TakePending();
    /// Forgets the queued steps (their records are released).
    void DropPending();

private:
    XPtr<CDoing> m_recording;
    nmStream::CStreamHold m_stream;
    std::vector<PendingStep> m_pending;
    int m_stepKind = 0;
};

} // namespace kvx
