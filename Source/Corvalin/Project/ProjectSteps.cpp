#include "Corvalin/Project/ProjectSteps.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Undo/Doing.h"

#include <QString>

namespace kvx {

CProjectSteps::CProjectSteps(CProject *project)
    : m_project(project)
    , m_update(project)
{}

int CProjectSteps::OpenStep(std::intptr_t code, int level, bool undoable)
{
    return m_project->OpenStep(code, level, undoable);
}

int CProjectSteps::BeginBatch()
{
    return m_project->BeginBatch();
}

int CProjectSteps::EndBatch()
{
    return m_project->EndBatch();
}

int CProjectSteps::CloseStep(int result, bool force)
{
    return m_project->CloseStep(result, force);
}

bool CProjectSteps::MergeIntoLastDoing(CDataUnknown *object, int tag, std::int32_t status,
                                       double value, double auxiliary)
{
    return m_project->MergeIntoLastDoing(object, tag, status, value, auxiliary);
}

bool CProjectSteps::GetTracking(XPtr<XChTracking> *out)
{
    return m_project->GetTracking(out);
}

bool CProjectSteps::IsTrackingOn()
{
    return m_project->IsTrackingOn();
}

XTrackingLog *CProjectSteps::TrackingLog() const
{
    return m_project->trackingLog();
}

CDoing *CProjectSteps::Recorder() const
{
    const bool off =
        m_mode.Has(EProjectMode::TemporaryWork) || m_mode.Has(EProjectMode::InternalUpdate);
    return off ? nullptr : m_history.Recorder();
}

bool CProjectSteps::IsRecording() const
{
    return m_history.GetStepDepth() == 0 || m_history.Recorder() != nullptr;
}

bool CProjectSteps::IsInUndoRedo() const
{
    return m_history.IsReplaying() || m_mode.Has(EProjectMode::InternalUpdate);
}

bool CProjectSteps::SetUndoEnabled(bool on)
{
    const bool was = m_history.IsUndoEnabled();
    m_history.SetUndoEnabled(on);
    return was;
}

bool CProjectSteps::SetStepTexts(const QString &name, const QString &description, bool overwrite)
{
    CDoing *doing = m_history.Recorder();
    if (!doing)
        return false;
    QString newName = QString::fromUtf16(doing->GetName());
    QString newDescription = QString::fromUtf16(doing->GetDescription());
    if (!name.isNull() && (overwrite || newName.isEmpty()))
        newName = name;
    if (!description.isNull() && (overwrite || newDescription.isEmpty()))
        newDescription = description;
    doing->SetTexts(newName, newDescription);
    return true;
}

int CProjectSteps::UndoRedo(int n)
{
    int result = 0;
    {
        CProjectModeGuard inUndo(m_mode, EProjectMode::InUndo);
        result = m_history.UndoRedo(n);
    }
    m_mode.Set(EProjectMode::UndoRan, true);
    return result;
}

void CProjectSteps::StopRecording()
{
    if (m_mode.Has(EProjectMode::Classifying))
        return; // the step has ended: nothing records, and the next step must not inherit it
    m_history.StopRecording();
}

} // namespace kvx
