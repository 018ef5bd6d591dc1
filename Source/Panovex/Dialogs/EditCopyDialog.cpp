#include "Panovex/Dialogs/EditCopyDialog.h"

#include "Tessarin/Views/ZTEditStep.h"

namespace kvx {

namespace {

/// The session's answer of a closed step: 0 to 9 success, any other a failure.
bool editStepFailed(int code)
{
    return code < 0 || code > 9;
}

} // namespace

CEditCopyDialog::CEditCopyDialog(EZTEditAction action, unsigned int templateId, QWidget *parent,
                                 const QString &placementKey)
    : CZTDialog(templateId, parent, placementKey)
    , m_action(action)
{
}

CEditCopyDialog::~CEditCopyDialog() = default;

EEditCopyApply CEditCopyDialog::Apply()
{
    if (!CheckCopy())
        return m_last = EEditCopyApply::Refused;
    if (!m_project)
        return m_last = EEditCopyApply::NoProject;
    CZTEditStep step(m_project, m_action, this);
    if (!WriteCopy(step)) {
        step.Cancel();
        return m_last = EEditCopyApply::Failed;
    }
    return m_last = editStepFailed(step.End()) ? EEditCopyApply::Failed
                                                : EEditCopyApply::Written;
}

bool CEditCopyDialog::ApplyAndClose(int result)
{
    const EEditCopyApply applied = Apply();
    if (applied != EEditCopyApply::Written && applied != EEditCopyApply::NoProject)
        return false;
    done(result);
    return true;
}

} // namespace kvx
