#pragma once

// CProjectSteps: the project's steps, batches and recording: the undo history with its nested
// steps, the update information of the running (or just finished) step, and the one mode
// state that batches, temporary work, undo and the end of a step switch.

#include "Corvalin/Model/IStepRecording.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Project/ChangeRecorder.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Undo/UndoHistory.h"

#include <cstdint>
#include <memory>
#include <vector>

class QString;

namespace kvx {

class CDoing;
class CProject;
class CProjectImpl;

class CProjectSteps final : public IStepRecording
{
public:
    CProjectSteps(CProject *project, CProjectImpl &impl);

    CUndoHistory &History() { return m_history; }
    const CUndoHistory &History() const { return m_history; }
    CUpdateInfo &Update() { return m_update; }
    CProjectMode &Mode() override { return m_mode; }
    const CProjectMode &Mode() const { return m_mode; }

    /// The doing records go to: none while replaying, in temporary work, while the project
    /// updates its charts itself or while the undo lock is set (CUndoLocker).
    CDoing *Recorder() const;
    /// Outside a step true; inside one, whether the step still records a doing.
    bool IsRecording() const override;
    /// The change recorder of the running step: only while the outermost step records a doing
    /// (not in a batch, temporary work or under the undo lock, and not once the step has
    /// ended); null otherwise.
    CChangeRecorder *ChangeRecorder();
    /// True while an undo or redo is played, or while the project updates its charts itself.
    bool IsInUndoRedo() const override;
    /// Answers the previous switch.
    bool SetTemporaryWork(bool on) override { return m_mode.Set(EProjectMode::TemporaryWork, on); }
    /// Answers the previous switch.
    bool SetUndoEnabled(bool on);
    /// Names the running doing; false without one.
    bool SetStepTexts(const QString &name, const QString &description, bool overwrite);
    /// Plays |n| steps back (n < 0) or forward (n > 0), refusing commands meanwhile.
    int UndoRedo(int n);
    /// The open step records nothing more (unless the step has already ended).
    void StopRecording() override;
    /// True while undo or redo runs; commands are refused meanwhile.
    bool IsInUndo() const { return m_mode.Has(EProjectMode::InUndo); }
    /// Whether notices are ignored (between the end of a step and the reset of its update
    /// information).
    bool IsMuted() const { return m_mode.Has(EProjectMode::Muted); }
    void SetMuted(bool muted) { m_mode.Set(EProjectMode::Muted, muted); }
    /// A step opened before the information of the step before was reset (an observer
    /// told of that step opens one of its own): that information is put aside, unchanged
    /// for the observers still to be told, and the update information starts empty.
    void ParkFinished();
    /// At the reset of the update information: the information put aside last comes back
    /// (still finished, until its own reset). Whether there was one.
    bool UnparkFinished();
    bool IsInBatch() const override { return m_mode.IsInBatch(); }
    /// Set by the copy machinery around a copy of marked objects: the visit then leaves out
    /// the cached formats, box layouts and layout roots.
    void SetMarkedCopyMode(bool on) { m_mode.Set(EProjectMode::MarkedCopy, on); }
    bool IsMarkedCopyMode() const { return m_mode.Has(EProjectMode::MarkedCopy); }
    int BeginBatch() override;
    int EndBatch() override;

    // Steps are opened and closed by the project, which ties the history to the update
    // information and the step-end work.
    int OpenStep(std::intptr_t code, int level, bool undoable) override;
    int CloseStep(int result, bool force) override;
    /// Keeps the first value computed for (object, tag): in the running step's doing, else in
    /// the newest doing of the undo list, so that undoing it restores the value; with neither,
    /// nothing. The model's change serial grows in every case (the caller changes the value).
    /// Answers true.
    bool MergeIntoLastDoing(CDataUnknown *object, int tag, std::int32_t status, double value,
                            double auxiliary) override;
    /// The change tracking into `out` (may be null); false when the project has none.
    bool GetTracking(XPtr<XChTracking> *out) override;
    /// True when the project has a change tracking and it tracks now.
    bool IsTrackingOn() override;
    /// The change tracking that receives a copy of every record, or null.
    XTrackingLog *TrackingLog() const override;

private:
    CProject *m_project;
    CProjectImpl &m_impl;
    CUndoHistory m_history;
    CUpdateInfo m_update;
    /// The information of steps being told of, put aside by the steps opened meanwhile.
    std::vector<std::unique_ptr<CUpdateInfo>> m_parked;
    CProjectMode m_mode;
    CChangeRecorder m_changeRecorder;
};

} // namespace kvx
