#include "Corvalin/Tracking/TrackRecorder.h"

#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/ZtStreamManager.h"

#include <utility>

namespace kvx {

CTrackRecorder::CTrackRecorder() = default;

CTrackRecorder::~CTrackRecorder() = default;

void CTrackRecorder::Restart()
{
    XPtr<CDoing> fresh;
    fresh.Assign(new CDoing());
    m_recording = std::move(fresh);
    if (!m_stream)
        m_stream = nmStream::AcquirePooledStream();
    m_stepKind = 0;
}

void CTrackRecorder::Discard()
{
    // A step's last reference frees the references its records hold.
    m_recording.Release();
    m_stream.Reset();
}

void CTrackRecorder::Flush()
{
    if (!m_recording)
        return;
    if (m_recording->Seal())
        m_pending.push_back({m_stepKind, CSelfDestroyDoing(m_recording.Get())});
    Restart();
}

std::vector<CTrackRecorder::PendingStep> CTrackRecorder::TakePending()
{
    std::vector<PendingStep> taken = std::move(m_pending);
    m_pending.clear();
    return taken;
}

void CTrackRecorder::DropPending()
{
    m_pending.clear();
}

} // namespace kvx
