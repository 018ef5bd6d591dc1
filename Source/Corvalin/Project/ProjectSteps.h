#pragma once

// CProjectSteps: the project's steps, batches and recording: the undo history with its nested
// steps, the update information of the running (or just finished) step, and the one mode
// state that batches, temporary work, undo and the end of a step switch.

#include "Corvalin/Model/IStepRecording.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Undo/UndoHistory.h"

#include <cstdint>

class QString;

namespace kvx {

class CDoing;
class CProject;

class CProjectSteps final : public IStepRecording
{
public:
    explicit CProjectSteps(CProject *project);

    CUndoHistory &History() { return m_history; }
    const CUndoHistory &History() const { return m_history; }
    CUpdateInfo &Update() { return m_update; }
    CProjectMode &Mode() override { return m_mode; }
    const CProjectMode &Mode() const { return m_mode; }

    /// The doing records go to: none while replaying, in temporary work or while the project
    /// updates its charts itself.
    CDoing *Recorder() const;
    /// Outside a step true; inside one, whether the step still records a doing.
    bool IsRecording() const override;
    /// True while an undo or redo is played, or while the project updates its charts itself.
    bool IsInUndoRedo() const override;
    /// Answers the previous switch.
    bool SetTemporaryWork(bool on) override
    {
        return m_mode.Set(EProjectMode::TemporaryWork, on);
    }
    /// Answers the previous switch.
    bool SetUndoEnabled(bool on);
    /// Names the running doing; false without one.
    bool SetStepTexts(const QString &name, const QString &description, bool overwrite);
    /// Plays |n| steps back (n < 0) or forward (n > 0), refusing commands meanwhile.
    int UndoRedo(int n);
    /// The open step records nothing more (unless the step has already ended).
    void StopRecording() override;
    bool IsInBatch() const override { return m_mode.IsInBatch(); }
    int BeginBatch() override;
    int EndBatch() override;

    // Steps are opened, closed and merged into by the project, which ties the history to the
    // update information and the step-end work.
    int OpenStep(std::intptr_t code, int level, bool undoable) override;
    int CloseStep(int result, bool force) override;
    bool MergeIntoLastDoing(CDataUnknown *object, int tag, std::int32_t status, double value,
                            double auxiliary) override;
    bool GetTracking(XPtr<XChTracking> *out) override;
    bool IsTrackingOn() override;
    XTrackingLog *TrackingLog() const override;

private:
    CProject *m_project;
    CUndoHistory m_history;
    CUpdateInfo m_update;
    CProjectMode m_mode;
};

} // namespace kvx
