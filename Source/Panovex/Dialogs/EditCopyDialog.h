#pragma once
// CEditCopyDialog: the base of the property sheets and option dialogs that edit a copy of what
// they show. The derived dialog takes a copy of the edited object's properties when it is
// made; its pages edit the copy only. Applying (OK, Apply, or another exit that keeps the
// edits) first asks the dialog whether the copy may be written (a page that refuses its
// values says why and keeps the dialog open), then writes the copy in one step of the
// dialog's action on the edit session of the edited project (CZTEditStep): one named undo
// step that marks the document modified and tells its observers once. Cancel writes nothing.
// A dialog without an edited project writes nothing and closes; its caller takes the copy.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Tessarin/Views/ZTEditSession.h"

namespace kvx {

class CZTEditStep;
class XProject;

/// What applying the copy came to.
enum class EEditCopyApply : int {
    Written,   ///< the copy written in one step (a step that changed nothing included)
    NoProject, ///< no project to write: nothing written
    Refused,   ///< the dialog refused the copy's values: nothing written, the dialog stays
    Failed,    ///< the write failed and was rolled back: the model as it was, the dialog stays
};

class CEditCopyDialog : public CZTDialog
{
public:
    CEditCopyDialog(EZTEditAction action, unsigned int templateId = 0, QWidget *parent = nullptr,
                    const QString &placementKey = {});
    ~CEditCopyDialog() override;

    /// The project the copy is written to (not counted; null: none).
    void SetEditedProject(XProject *project) { m_project = project; }
    XProject *EditedProject() const { return m_project; }
    EZTEditAction Action() const { return m_action; }

    /// Checks the copy and writes it in one step; the dialog stays open (Apply).
    EEditCopyApply Apply();
    /// Applies and closes the dialog with `result` when the copy was written or there was
    /// nothing to write it to (OK and the exits that keep the edits); false while it stays.
    bool ApplyAndClose(int result);
    /// What the last Apply came to (NoProject before any).
    EEditCopyApply LastApply() const { return m_last; }

protected:
    /// Whether the copy may be written: false refuses (the refusing page has said why).
    virtual bool CheckCopy() = 0;
    /// Writes the copy through `step`; false when a write failed (the step is rolled back).
    virtual bool WriteCopy(CZTEditStep &step) = 0;

private:
    EZTEditAction m_action;
    XProject *m_project = nullptr;
    EEditCopyApply m_last = EEditCopyApply::NoProject;
};

} // namespace kvx
