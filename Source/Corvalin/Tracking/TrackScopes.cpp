#include "Corvalin/Tracking/TrackScopes.h"

#include "Corvalin/Tracking/Tracking.h"

namespace kvx {

// ---- operations ----

CTrackOperationGuard::CTrackOperationGuard(CDataUnknown *member, int kind)
    : CTrackOperationGuard(CTracking::Of(member), kind)
{}

// The bracket guards hold a tracking only while it is on: when it is off a bracket means
// nothing, and the edits that open them by the thousand stay cheap.

CTrackOperationGuard::CTrackOperationGuard(CTracking *tracking, int kind)
    : m_tracking(tracking && tracking->IsOn() ? tracking : nullptr)
{
    if (m_tracking)
        m_tracking->BeginOperation(kind & 0xFFFF);
}

CTrackOperationGuard::~CTrackOperationGuard()
{
    if (m_tracking)
        m_tracking->EndOperation();
}

// ---- steps ----

CTrackStepGuard::CTrackStepGuard(CDataUnknown *member, int kind)
    : CTrackStepGuard(CTracking::Of(member), kind)
{}

CTrackStepGuard::CTrackStepGuard(CTracking *tracking, int kind)
    : m_tracking(tracking && tracking->IsOn() ? tracking : nullptr)
{
    if (m_tracking)
        m_tracking->BeginStep(kind & 0xFFFF);
}

CTrackStepGuard::~CTrackStepGuard()
{
    if (m_tracking)
        m_tracking->EndStep();
}

// ---- suspension ----

CTrackSuspendGuard::CTrackSuspendGuard(CDataUnknown *member)
    : CTrackSuspendGuard(CTracking::Of(member))
{}

CTrackSuspendGuard::CTrackSuspendGuard(CTracking *tracking)
    : m_tracking(tracking)
{
    if (m_tracking)
        m_tracking->Suspend();
}

CTrackSuspendGuard::~CTrackSuspendGuard()
{
    if (m_tracking)
        m_tracking->Resume();
}

// ---- replay ----

CTrackReplayGuard::CTrackReplayGuard(CTracking *tracking)
    : m_tracking(tracking)
{
    if (m_tracking) {
        m_was = m_tracking->IsReplaying();
        m_tracking->SetReplay(true);
    }
}

CTrackReplayGuard::~CTrackReplayGuard()
{
    if (m_tracking)
        m_tracking->SetReplay(m_was);
}

// ---- box moves ----

// ---- reading ----

CTrackLoadingScope::CTrackLoadingScope(CDataUnknown *root)
    : m_root(root)
    , m_before(root ? CTracking::Of(root) : nullptr)
{
    if (m_before)
        m_before->SetLoading(true);
}

CTrackLoadingScope::~CTrackLoadingScope()
{
    XPtr<CTracking> after(m_root ? CTracking::Of(m_root) : nullptr);
    if (m_before && m_before.Get() != after.Get())
        m_before->SetLoading(false);
    if (after) {
        // A tracking made by the reader did not see reading begin.
        after->SetLoading(true);
        after->SetLoading(false);
    }
}

} // namespace kvx
