#pragma once

// IStepRecording: the project's steps as model objects use them: opening and closing a step,
// whether a change is recorded now, whether the history is being played, and the switches
// (batches, temporary work, replays) that say how the project works at the moment.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CProjectMode;
class XChTracking;
class XTrackingLog;

class IStepRecording
{
public:
    /// Opens a step (nested steps count); answers the depth before it.
    virtual int OpenStep(std::intptr_t code, int level, bool undoable) = 0;
    /// Closes the innermost step; at the outermost close answers the step's result, else 0.
    virtual int CloseStep(int result, bool force) = 0;
    /// Outside a step true; inside one, whether the step still records a doing.
    virtual bool IsRecording() const = 0;
    virtual bool IsInBatch() const = 0;
    /// Bulk work without history; answers the step depth before the batch's step.
    virtual int BeginBatch() = 0;
    /// Answers the result code; a failure of the batch is kept when the last batch ends.
    virtual int EndBatch() = 0;
    /// True while an undo or redo is being played, or while the project itself updates its
    /// charts once a step has ended.
    virtual bool IsInUndoRedo() const = 0;
    /// The open step records nothing more (see CProject::StopRecording).
    virtual void StopRecording() = 0;
    /// Answers the previous switch.
    virtual bool SetTemporaryWork(bool on) = 0;
    /// Keeps the first value computed for (object, tag) in the running or newest doing.
    virtual bool MergeIntoLastDoing(CDataUnknown *object, int tag, std::int32_t status,
                                    double value, double auxiliary) = 0;
    /// How the project works now; scoped changes through CProjectModeGuard.
    virtual CProjectMode &Mode() = 0;
    /// The change tracking into `out` (may be null); false when the project has none.
    virtual bool GetTracking(XPtr<XChTracking> *out) = 0;
    /// True when the project has a change tracking and it tracks now.
    virtual bool IsTrackingOn() = 0;
    /// The change tracking that receives a copy of every record, or null.
    virtual XTrackingLog *TrackingLog() const = 0;

protected:
    ~IStepRecording() = default;
};

} // namespace kvx
