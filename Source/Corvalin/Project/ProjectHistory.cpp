// The project's steps, batches and recording: steps nest by a counter, the outermost one
// commits its doing to the history or rolls it back, and every change is recorded into the
// running doing (and copied to the change tracking).

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/FieldValues/ValueFolds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Persons/PersonValueReports.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/AccessFilter/AccessFilter.h"
#include "Smorvale/Model/XIterator.h"

#include <deque>
#include <typeinfo>
#include <vector>

namespace kvx {

namespace {

// An iterator over a snapshot of one history list. It holds the doings and the project, so the
// doings it hands out stay valid while it lives.
class CDoingListIterator final : public CObj, public XIterator
{
public:
    CDoingListIterator(CProject *project, const std::deque<XPtr<CDoing>> &doings)
        : m_project(static_cast<XChProject *>(project))
        , m_doings(doings.begin(), doings.end())
    {}

    bool xiGetNext(XObj **out) override
    {
        if (m_position >= m_doings.size()) {
            *out = nullptr;
            return false;
        }
        XObj *doing = static_cast<XChDoing *>(m_doings[m_position++].Get());
        doing->AddRef();
        *out = doing;
        return true;
    }
    bool xiRestart() override
    {
        m_position = 0;
        return !m_doings.empty();
    }
    long xiGetSize() override { return static_cast<long>(m_doings.size()); }

private:
    XPtr<XChProject> m_project;
    std::vector<XPtr<CDoing>> m_doings;
    std::size_t m_position = 0;
};

} // namespace

int CProject::BeginBatch()
{
    if (m_impl->steps.Mode().EnterBatch() == 0)
        ClearHistory(true, true);
    m_impl->steps.History().BeginBatch();
    return OpenStep(0, 0, false);
}

int CProject::EndBatch()
{
    CProjectMode &mode = m_impl->steps.Mode();
    if (!mode.IsInBatch())
        return GetResult();
    if (mode.BatchDepth() == 1)
        m_impl->fields.SettleRecordFieldOwners();
    const int result = CloseStep(0, false);
    m_impl->steps.History().EndBatch();
    if (mode.LeaveBatch() == 0)
        SetResult(result, CUndoHistory::IsFailure(result));
    return GetResult();
}

// ---- steps and history ----

int CProject::OpenStep(std::intptr_t code, int level, bool undoable)
{
    CUndoHistory &history = m_impl->steps.History();
    CUpdateInfo &info = m_impl->steps.Update();
    CProjectMode &mode = m_impl->steps.Mode();
    const int depth = history.GetStepDepth();
    if (depth == 0) {
        // The previous step's information not reset yet: it is still being told of (an
        // observer opens this step), and stays as it is for those still to be told.
        if (m_impl->steps.IsMuted()) {
            m_impl->steps.ParkFinished();
            SetResult(0, true);
        }
        info.Begin(code, level);
        m_impl->personReports->Gather(true);
        mode.Set(EProjectMode::Undoable, undoable && !m_impl->steps.IsInBatch());
        info.SetUnchanged(true);
        mode.Set(EProjectMode::UndoRan, false);
    } else {
        info.MergeUpdateLevel(level);
        info.MergeStepCode(code);
    }
    history.OpenStep(code, undoable);
    return depth;
}

bool CProject::SetStepTexts(const QString &name, const QString &description, bool overwrite)
{
    return m_impl->steps.SetStepTexts(name, description, overwrite);
}

int CProject::CloseStep(int result, bool force)
{
    SetResult(result, force);
    XUpdator *update = FinishStep();
    if (!update)
        return 0;
    const int code = update->GetStatus();
    update->Reset();
    return code;
}

void CProject::SetUpdateLevel(int level, bool force)
{
    if (force)
        m_impl->steps.Update().SetUpdateLevel(level);
    else
        m_impl->steps.Update().MergeUpdateLevel(level);
}

XUpdator *CProject::FinishStep()
{
    CUndoHistory &history = m_impl->steps.History();
    CUpdateInfo &info = m_impl->steps.Update();
    CProjectMode &mode = m_impl->steps.Mode();
    const int depth = history.GetStepDepth();
    if (depth == 0)
        return nullptr; // a close without an open: nothing to finish
    if (depth > 1) {
        history.CloseStep(0);
        return nullptr;
    }
    if (mode.Has(EProjectMode::EndingStep))
        return nullptr; // a close without its open, from the end of the step itself
    // The persons whose values changed are reported before the step's follow-up work reads
    // what changed.
    CPersonValueReports &personReports = *m_impl->personReports;
    personReports.ReportAll();
    // The step's own follow-up work is recorded into its doing.
    if (!history.IsReplaying())
        m_impl->stepEnd.Run();
    CProjectModeGuard ending(mode, EProjectMode::EndingStep);
    // Still inside the step: doings the updates open only nest, and what they change is
    // part of the step (or goes with it when it is rolled back).
    runDeferredUpdates();
    if (Downloads().HasPendingDownloads())
        m_impl->pictures.OnDownloadsCompleted();
    CDoing *doing = history.Recorder();
    const bool hadDoing = doing != nullptr;
    const bool hadRecords = doing && doing->HasRecords();
    const int result = GetResult();
    const bool keep = mode.Has(EProjectMode::Undoable) && history.IsUndoEnabled();
    if (CUndoHistory::IsFailure(result)) {
        if (hadDoing) {
            // The replay's own notices are not the step's changes.
            {
                CProjectModeGuard muted(mode, EProjectMode::Muted);
                history.CloseStep(result);
                info.Discard();
                personReports.Forget(); // what the rollback changed back is no change
            }
            m_impl->steps.SetMuted(false);
            info.SetUpdateLevel(0);
            info.SetUnchanged(true);
        } else {
            history.CloseStep(result);
            info.SetUnchanged(false);
        }
        SetResult(result, true);
    } else {
        history.CloseStep(result);
        if (!hadDoing) {
            info.SetObjectFlags(this, ufEverything);
            info.SetUnchanged(false);
        } else if (hadRecords) {
            info.SetUnchanged(false);
        } else {
            info.SetUnchanged(keep ? !mode.Has(EProjectMode::UndoRan) : false);
        }
    }
    // Values the follow-up work changed.
    personReports.ReportAll();
    personReports.Gather(false);
    if (info.HasChanges() || (info.GetClassFlags(ciProject) & ufEverything))
        classifyChanges();
    // The step's records are kept or gone: value objects only the boxes hold go back into
    // their tables.
    m_impl->valueFolds->FoldAll(&info);
    info.MarkFinished();
    return &info;
}

void CProject::ClearHistory(bool undo, bool redo)
{
    m_impl->steps.History().ClearHistory(undo, redo);
    // Values the records held may go back into their boxes' tables now, and outside a step
    // so may the values made since the last one.
    m_impl->valueFolds->FoldWaiting();
    if (m_impl->steps.History().GetStepDepth() == 0)
        m_impl->valueFolds->FoldAll(&m_impl->steps.Update());
    if (CDataCacher *cache = GetCache())
        cache->PurgeUnused();
}

bool CProject::JoinNewestSteps()
{
    return m_impl->steps.History().JoinNewest();
}

bool CProject::GetUndoSteps(XPtr<XIterator> *out)
{
    if (!out)
        return !m_impl->steps.History().UndoList().empty();
    out->Assign(new CDoingListIterator(this, m_impl->steps.History().UndoList()));
    return true;
}

bool CProject::GetRedoSteps(XPtr<XIterator> *out)
{
    if (!out)
        return !m_impl->steps.History().RedoList().empty();
    out->Assign(new CDoingListIterator(this, m_impl->steps.History().RedoList()));
    return true;
}

bool CProject::SetTemporaryWork(bool on)
{
    return m_impl->steps.SetTemporaryWork(on);
}

bool CProject::SetUndoEnabled(bool on)
{
    return m_impl->steps.SetUndoEnabled(on);
}

int CProject::UndoRedo(int n)
{
    if (m_impl->steps.IsInBatch())
        return prRefused;
    const bool outsideSteps = m_impl->steps.History().GetStepDepth() == 0;
    // The persons whose values the replay changed are reported once each when it ends.
    const bool gathering = m_impl->personReports->Gather(true);
    const int result = m_impl->steps.UndoRedo(n);
    m_impl->personReports->ReportAll();
    m_impl->personReports->Gather(gathering);
    m_impl->pendingPlaces.clear(); // a place whose object did not come back has no use
    // Outside a step no step's end follows the replay until the next step: the computed
    // values of the charts the replay restructured are counted again now, so that they agree
    // with the tree the replay gave back. The changes stay reported for that next step.
    if (outsideSteps)
        recalcAfterReplay();
    return result;
}

// ---- recording ----

bool CProject::RecordFieldChange(CDataUnknown *object, int tag, const void *oldData,
                                 const void *newData, int oldCount, int newCount)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordValue(object, tag, oldData, oldCount, newData, newCount);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordFieldChange(object, tag, oldData, newData, oldCount, newCount);
    }
    return true;
}

bool CProject::RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordValue(object, tag, oldData, count, nullptr, 0);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordFieldOld(object, tag, oldData, count);
    }
    return true;
}

bool CProject::RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordValue(object, tag, nullptr, 0, newData, count);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordFieldNew(object, tag, newData, count);
    }
    return true;
}

bool CProject::RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                               CDataUnknown *newRef)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordReference(object, tag, oldRef, newRef);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordRefChange(object, tag, oldRef, newRef);
    }
    return true;
}

bool CProject::RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordReference(object, tag, oldRef, nullptr, drfOld);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordRefOld(object, tag, oldRef);
    }
    return true;
}

bool CProject::RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordReference(object, tag, nullptr, newRef, drfNew);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordRefNew(object, tag, newRef);
    }
    return true;
}

bool CProject::RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                       CDataUnknown *oldRef)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        doing->RecordReference(object, tag, oldRef, newRef);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordRefChangeReversed(object, tag, newRef, oldRef);
    }
    return true;
}

bool CProject::RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked, int state)
{
    if (CDoing *doing = m_impl->steps.Recorder()) {
        if (code == lcRuleLink)
            doing->RecordRuleLink(object, linked, state);
        else
            doing->RecordLife(object, code);
        if (XTrackingLog *log = m_impl->steps.TrackingLog())
            log->RecordChildChange(object, code, linked, state);
    }
    return true;
}

bool CProject::RecordCallback(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                              std::intptr_t data)
{
    if (CDoing *doing = m_impl->steps.Recorder())
        doing->RecordAction(object, context, fn, data);
    return true;
}

bool CProject::DoFinalize(CDataUnknown *object, const XVariant &value, bool removed)
{
    if (!object)
        return true;
    const CTypeChange &change = m_impl->steps.Update().TypeChanges().Record(object, value, removed);
    // While the project updates its charts itself the change waits for the observers alone.
    if (!m_impl->steps.Mode().Has(EProjectMode::InternalUpdate))
        CTypeChangeLog::Broadcast(*this, object, change);
    return true;
}

bool CProject::DoFinalizeJoined(CDataUnknown *object)
{
    // Charts, field definitions and reports answer a change of an object their expressions
    // hold; none holds one that only now joins the project: the observers alone learn of it,
    // without a walk of every chart.
    if (object)
        m_impl->steps.Update().TypeChanges().Record(object, XVariant(), false);
    return true;
}

void CProject::NotifyCreated(CDataUnknown *object)
{
    NoteAttached(object);
    if (!m_impl->steps.IsMuted())
        m_impl->steps.Update().RecordCreated(object);
}

void CProject::NotifyDeleted(CDataUnknown *object)
{
    NoteDetaching(object);
    if (!m_impl->steps.IsMuted())
        m_impl->steps.Update().RecordDeleted(object);
}

void CProject::NotifyDeletedUnfiled(CDataUnknown *object)
{
    NoteDetaching(object);
    if (!m_impl->steps.IsMuted())
        m_impl->steps.Update().RecordDeletedUnfiled(object);
}

void CProject::NotifyDeletedLater(CDataUnknown *holder, int classId, int count,
                                  DeletedLaterFn list)
{
    // No record of their own: the holder's brings them back.
    NoteModelChange();
    if (!m_impl->steps.IsMuted())
        m_impl->steps.Update().RecordDeletedLater(holder, classId, count, list);
}

void CProject::NotifyChanged(CDataUnknown *object, int mask)
{
    NotifyChangedKept(object, mask);
}

bool CProject::NotifyChangedKept(CDataUnknown *object, int mask)
{
    NoteModelChange();
    if (m_impl->steps.IsMuted())
        return false;
    m_impl->steps.Update().AddObjectFlags(object, mask);
    return true;
}

CDoing *CProject::DeferringDoing()
{
    return m_impl->steps.Recorder();
}

// ---- the state the steps keep ----

int CProject::GetStepDepth()
{
    return m_impl->steps.History().GetStepDepth();
}

CProjectSteps &CProject::Steps()
{
    return m_impl->steps;
}

} // namespace kvx
