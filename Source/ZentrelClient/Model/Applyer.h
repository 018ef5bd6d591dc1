#pragma once
// CApplyer: the applier of the main program's dialogs over a document's chart model: every
// step it begins is a transaction named after the applier; a restore undoes exactly the steps
// made since the saved position, in one step named "Delete Undo", and leaves nothing to redo.
// Each dialog's subclass supplies Apply.

#include "Widgora/Holders/IApplyer.h"

#include <QtCore/QString>

#include <memory>

namespace kvx {

class CZTModel;
class CZTTransaction;

class CApplyer : public IApplyer
{
public:
    /// The text of the restoring step.
    static const QString &RestoreStepName();

    CApplyer(CZTModel *model, const QString &stepName);
    ~CApplyer() override;
    CApplyer(const CApplyer &) = delete;
    CApplyer &operator=(const CApplyer &) = delete;

    /// The undo list's length becomes the saved position (kept as it was without a project).
    void SaveUndoPosition() override;
    /// Undoes the steps made since the saved position and clears the redo list; nothing
    /// without a saved position. The position is forgotten.
    void RestoreUndoPosition() override;
    /// Ends the step of the previous BeginStep, then opens a new one.
    void BeginStep() override;
    /// Ends the open step; the guard stays until the next BeginStep (ignored without one).
    void EndStep() override;
    /// Rolls the open step back (ignored without one).
    void CancelStep() override;

    /// The saved length of the undo list; -1 when no position is saved.
    int SavedUndoCount() const { return m_nSavedUndoCount; }

protected:
    CZTModel *Model() const { return m_pModel; }
    /// Ends the open step, if any, and forgets its guard.
    void DropStep();

private:
    CZTModel *m_pModel;
    std::unique_ptr<CZTTransaction> m_pStep;
    QString m_strStepName;
    int m_nSavedUndoCount = -1;
};

} // namespace kvx
