#pragma once
// IApplyer: how a modal dialog makes its changes undoable one by one and takes them all back
// on request. Around every committed change of an item the dialog begins a step (BeginStep
// opens the caller's undo transaction), has the applier write its edit copies back to the
// project (Apply: a holder of named items saves itself) and ends the step (EndStep commits
// it); CancelStep rolls the open step back instead. Each change thus becomes one undo step.
// SaveUndoPosition and RestoreUndoPosition take back every step made since the position was
// saved. The manage dialogs of the common controls drive it; the main program implements it
// over a document's chart model (CApplyer).

namespace kvx {

class IApplyer
{
public:
    virtual ~IApplyer() = default;
    /// Writes the dialog's edit copies back to the project.
    virtual bool Apply() = 0;
    /// Remembers the length of the undo list.
    virtual void SaveUndoPosition() = 0;
    /// Takes back every step made since the remembered position.
    virtual void RestoreUndoPosition() = 0;
    /// Opens the named undo transaction (closing one still open).
    virtual void BeginStep() = 0;
    /// Commits the open transaction.
    virtual void EndStep() = 0;
    /// Rolls the open transaction back.
    virtual void CancelStep() = 0;
};

} // namespace kvx
