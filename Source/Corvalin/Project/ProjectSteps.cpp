#include "Corvalin/Project/ProjectSteps.h"

#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChTracking.h"

#include <QString>

#include <typeinfo>

namespace kvx {

CProjectSteps::CProjectSteps(CProject *project, CProjectImpl &impl)
    : m_project(project)
    , m_impl(impl)
    , m_update(project)
    , m_changeRecorder(m_update)
{}

void CProjectSteps::ParkFinished()
{
    m_parked.push_back(std::make_unique<CUpdateInfo>(m_project));
    m_update.SwapRecords(*m_parked.back());
    SetMuted(false);
}

bool CProjectSteps::UnparkFinished()
{
    if (m_parked.empty())
        return false;
    // The emptied information of the inner step goes with the entry.
    m_update.SwapRecords(*m_parked.back());
    m_parked.pop_back();
    return true;
}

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
    if (!object)
        return true;
    // The caller changes the value next, whether or not the change is kept for undo: readers
    // that cache what they read of the model must see a new serial.
    m_project->NoteModelChange();
    if (m_project->IsRecordingOff() || History().IsReplaying())
        return true;
    // Once the step has ended (its classification holds the depth, no doing is current) the
    // values belong to the committed step like any value computed after it.
    if (History().GetStepDepth() > 0 && !Mode().Has(EProjectMode::Classifying)) {
        // Inside a step only a recording doing keeps it (not temporary work).
        if (CDoing *doing = Recorder())
            doing->RecordComputed(object, tag, status, value, auxiliary);
    } else if (!History().UndoList().empty()) {
        // Values computed once a step has ended belong to that step.
        History().UndoList().front()->RememberComputed(object, tag, status, value, auxiliary);
    }
    return true;
}

bool CProjectSteps::GetTracking(XPtr<XChTracking> *out)
{
    CDataUnknown *tracking = m_impl.collections.Slot(CTopLevelCollections::slotTracking).Get();
    XPtr<XChTracking> found;
    QueryFrom(tracking, &found);
    const bool any = found != nullptr;
    if (out)
        *out = std::move(found);
    return any;
}

bool CProjectSteps::IsTrackingOn()
{
    XTrackingLog *log = TrackingLog();
    return log && log->IsActive();
}

XTrackingLog *CProjectSteps::TrackingLog() const
{
    CDataUnknown *tracking = m_impl.collections.Slot(CTopLevelCollections::slotTracking).Get();
    if (!tracking)
        return nullptr;
    // Asked for every record: the project's own tracking class is recognised by its exact
    // type before the cast that would find it too.
    if (typeid(*tracking) == typeid(CTracking))
        return static_cast<CTracking *>(tracking);
    return dynamic_cast<XTrackingLog *>(tracking);
}

CDoing *CProjectSteps::Recorder() const
{
    const bool off = m_mode.Has(EProjectMode::TemporaryWork) ||
                     m_mode.Has(EProjectMode::InternalUpdate) ||
                     m_mode.Has(EProjectMode::UndoLocked);
    return off ? nullptr : m_history.Recorder();
}

bool CProjectSteps::IsRecording() const
{
    return m_history.GetStepDepth() == 0 || m_history.Recorder() != nullptr;
}

CChangeRecorder *CProjectSteps::ChangeRecorder()
{
    if (m_history.GetStepDepth() == 0 || m_mode.Has(EProjectMode::Classifying) || !Recorder())
        return nullptr;
    return &m_changeRecorder;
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
    const std::uint64_t before = m_project->ChangeSerial();
    const std::uint64_t sizedBefore = m_project->BoxSizeChanges() + m_project->BoxSizingChanges();
    {
        CProjectModeGuard inUndo(m_mode, EProjectMode::InUndo);
        result = m_history.UndoRedo(n);
    }
    // The replay writes the objects without the recording fronts.
    const std::uint64_t replayed = m_project->ChangeSerial();
    m_project->NoteModelChange();
    // An undo or redo that gave boxes nothing but their sizes and sizing options back changes
    // nothing else: its own change counts with them.
    if (replayed != before && replayed - before == m_project->BoxSizeChanges() +
                                                       m_project->BoxSizingChanges() - sizedBefore)
        m_project->NoteBoxSizingChangesSince(replayed);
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
