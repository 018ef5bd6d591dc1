#pragma once

// The brackets that model code puts around what it changes, each a scope on the change
// tracking of the project the given object belongs to. None of them does anything when that
// project has no change tracking, and each restores its state however the scope ends.
//   CTrackOperationGuard: one user operation; its changes become one tracked change.
//   CTrackStepGuard:      one step of an operation; its changes become one tracked doing.
//   CTrackSuspendGuard:   nothing is tracked (engine work, replays, side effects).
//   CTrackReplayGuard:    the tracking replays tracked changes.
//   CTrackLoadingScope:   a stored project is read; at its end the tracking read with it
//                         brings back what its deletions took away and replays them.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;
class CTracking;

class CTrackOperationGuard
{
public:
    /// `kind`: an operation kind (track_kind); only its low 16 bits count.
    CTrackOperationGuard(CDataUnknown *member, int kind);
    CTrackOperationGuard(CTracking *tracking, int kind);
    ~CTrackOperationGuard();
    CTrackOperationGuard(const CTrackOperationGuard &) = delete;
    CTrackOperationGuard &operator=(const CTrackOperationGuard &) = delete;

private:
    XPtr<CTracking> m_tracking;
};

class CTrackStepGuard
{
public:
    CTrackStepGuard(CDataUnknown *member, int kind);
    CTrackStepGuard(CTracking *tracking, int kind);
    ~CTrackStepGuard();
    CTrackStepGuard(const CTrackStepGuard &) = delete;
    CTrackStepGuard &operator=(const CTrackStepGuard &) = delete;

private:
    XPtr<CTracking> m_tracking;
};

class CTrackSuspendGuard
{
public:
    explicit CTrackSuspendGuard(CDataUnknown *member);
    explicit CTrackSuspendGuard(CTracking *tracking);
    ~CTrackSuspendGuard();
    CTrackSuspendGuard(const CTrackSuspendGuard &) = delete;
    CTrackSuspendGuard &operator=(const CTrackSuspendGuard &) = delete;

private:
    XPtr<CTracking> m_tracking;
};

class CTrackReplayGuard
{
public:
    explicit CTrackReplayGuard(CTracking *tracking);
    ~CTrackReplayGuard();
    CTrackReplayGuard(const CTrackReplayGuard &) = delete;
    CTrackReplayGuard &operator=(const CTrackReplayGuard &) = delete;

private:
    XPtr<CTracking> m_tracking;
    bool m_was = false;
};

/// Held by a reader around the reading of a project (`root`): the tracking the project has then
/// is told that reading begins, and the one it has at the end that reading ended.
class CTrackLoadingScope
{
public:
    explicit CTrackLoadingScope(CDataUnknown *root);
    ~CTrackLoadingScope();
    CTrackLoadingScope(const CTrackLoadingScope &) = delete;
    CTrackLoadingScope &operator=(const CTrackLoadingScope &) = delete;

private:
    CDataUnknown *m_root;
    XPtr<CTracking> m_before;
};

} // namespace kvx
