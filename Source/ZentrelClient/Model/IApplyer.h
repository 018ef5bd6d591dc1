#pragma once
// IApplyer: how a modal dialog makes its changes undoable one by one and takes them all back
// on request. For every single change of an item the dialog begins a step, changes its edit
// copy, has the applier write the copy back to the project (Apply) and ends the step; each
// change thus becomes one undo step. SaveUndoPosition and RestoreUndoPosition take back every
// step made since the position was saved.

namespace kvx {

class IApplyer
{
public:
    virtual ~IApplyer() = default;
    /// Writes the dialog's edit copy back to the project.
    virtual bool Apply() = 0;
    virtual void SaveUndoPosition() = 0;
    virtual void RestoreUndoPosition() = 0;
    virtual void BeginStep() = 0;
    virtual void EndStep() = 0;
    virtual void CancelStep() = 0;
};

} // namespace kvx
