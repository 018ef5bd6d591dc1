#pragma once

// CProjectSteps: the project's steps, batches and recording: the undo history with its nested
// steps, the update information of the running (or just finished) step, and the one mode
// state that batches, temporary work, undo and the end of a step switch.

#include "Corvalin/Project/ProjectMode.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Undo/UndoHistory.h"

#include <cstdint>

class QString;

namespace kvx {

class CDoing;
class CProject;

class CProjectSteps
{
public:
    explicit CProjectSteps(CProject *project);

    CUndoHistory &History() { return m_history; }
    const CUndoHistory &History() const { return m_history; }
    CUpdateInfo &Update() { return m_update; }
    CProjectMode &Mode() { return m_mode; }
    const CProjectMode &Mode() const { return m_mode; }

    /// The doing records go to: none while replaying, in temporary work or while the project
    /// updates its charts itself.
    CDoing *Recorder() const;
    /// Outside a step true; inside one, whether the step still records a doing.
    bool IsRecording() const;
    /// True while an undo or redo is played, or while the project updates its charts itself.
    bool IsInUndoRedo() const;
    /// Answers the previous switch.
    bool SetTemporaryWork(bool on) { return m_mode.Set(EProjectMode::TemporaryWork, on); }
    /// Answers the previous switch.
    bool SetUndoEnabled(bool on);
    /// Names the running doing; false without one.
    bool SetStepTexts(const QString &name, const QString &description, bool overwrite);
    /// Plays |n| steps back (n < 0) or forward (n > 0), refusing commands meanwhile.
    int UndoRedo(int n);
    /// The open step records nothing more (unless the step has already ended).
    void StopRecording();

private:
    CUndoHistory m_history;
    CUpdateInfo m_update;
    CProjectMode m_mode;
};

} // namespace kvx
