// The tracking at work: the brackets of tracked operations and steps, the copy of the
// project's records into the running step, the tracked changes made at an operation's end,
// accepting them, and the replay when a stored tracking has been read.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Tracking/ItemInspector.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/DeleteItemPostStep.h"
#include "Corvalin/Tracking/ResurectHandler.h"
#include "Corvalin/Tracking/Undoer.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <new>

namespace kvx {

namespace tracking_ops_impl {

/// Hands every object a step's records name to the tracking to keep.
class CKeptObjectCollector final : public IBufObjEnumer
{
public:
    explicit CKeptObjectCollector(CTracking &tracking)
        : m_tracking(tracking)
    {}
    std::uint32_t GetMask() override { return 0xFFFFFFFFu; }
    bool Visit(CDataUnknown **slot, int, std::uint32_t, int) override
    {
        if (slot && *slot)
            m_tracking.KeepObject(*slot);
        return true;
    }

private:
    CTracking &m_tracking;
};

} // namespace tracking_ops_impl

// ---- brackets ----

void CTracking::BeginOperation(int kind)
{
    if (!IsOn() || IsSuspended())
        return;
    if (m_operationDepth == 0) {
        m_operationKind = static_cast<std::uint16_t>(kind & 0xFFFF);
        if (!m_recorder.Recording())
            m_recorder.Restart();
    }
    ++m_operationDepth;
}

void CTracking::EndOperation()
{
    if (!IsOn() || IsSuspended() || m_operationDepth == 0)
        return;
    if (--m_operationDepth > 0)
        return;
    m_recorder.Flush();
    m_stepDepth = 0;
    if (m_recorder.HasPending())
        makeItem();
}

void CTracking::BeginStep(int kind)
{
    if (IsSuspended() || m_operationDepth == 0)
        return;
    // A step inside a step belongs to the outer one: only the outermost gives the kind and
    // closes the step, so that every end matches its begin.
    if (m_stepDepth == 0) {
        m_recorder.Flush();
        m_recorder.SetStepKind(kind);
    }
    ++m_stepDepth;
}

void CTracking::EndStep()
{
    if (IsSuspended() || m_operationDepth == 0 || m_stepDepth == 0)
        return;
    if (--m_stepDepth == 0)
        m_recorder.Flush();
}

// ---- the project's records ----

bool CTracking::IsActive()
{
    return IsOn() && !IsSuspended();
}

namespace tracking_ops_impl {
CDoing *trackedStepOf(CTracking &tracking, CDoing *recording)
{
    return tracking.IsActive() && tracking.OperationDepth() > 0 ? recording : nullptr;
}
} // namespace tracking_ops_impl

void CTracking::RecordFieldChange(CDataUnknown *object, int tag, const void *oldData,
                                  const void *newData, int oldCount, int newCount)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordValue(object, tag, oldData, oldCount, newData, newCount);
}

void CTracking::RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordValue(object, tag, oldData, count, nullptr, 0);
}

void CTracking::RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordValue(object, tag, nullptr, 0, newData, count);
}

void CTracking::RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                                CDataUnknown *newRef)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordReference(object, tag, oldRef, newRef);
}

void CTracking::RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordReference(object, tag, oldRef, nullptr, drfOld);
}

void CTracking::RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordReference(object, tag, nullptr, newRef, drfNew);
}

void CTracking::RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                        CDataUnknown *oldRef)
{
    if (CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording()))
        step->RecordReference(object, tag, oldRef, newRef);
}

void CTracking::RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked, int state)
{
    CDoing *step = tracking_ops_impl::trackedStepOf(*this, m_recorder.Recording());
    if (!step)
        return;
    if (code == lcRuleLink)
        step->RecordRuleLink(object, linked, state);
    else
        step->RecordLife(object, code);
}

// ---- tracked changes ----

void CTracking::makeItem()
{
    std::vector<CTrackRecorder::PendingStep> steps = m_recorder.TakePending();
    CTrackSuspendGuard untracked(this);
    // Part of the step that made the changes; a step of its own when the operation outlived it.
    CDoingScope step(ProjectOf(this));
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!factory || foldRecordedEdit(steps))
        return;
    XPtr<CDataUnknown> made =
        factory->CreateObject(this, ciTrackItem, factory->NextId(ciTrackItem), nullptr);
    CTrackItem *item = made ? made->AsTrackItem() : nullptr;
    if (!item || item->IsDeleted())
        return; // the steps are dropped with the failed change
    // The newest change stands first.
    CDataUnknown *pair[2] = {item, m_items.front().Get()};
    SetFieldValue(tagPlaceBefore, pair, ciTrackItem);
    const std::uint16_t kind = m_operationKind;
    item->SetFieldValue(CTrackItem::tagFlags, &kind, 0);
    // Each doing is filed under the newest item, the one just made.
    for (const CTrackRecorder::PendingStep &pending : steps) {
        XPtr<CTrackDoing> doing;
        CreateDoing(&doing, pending.kind, pending.step);
    }
    // A deletion captures what it took away while that can still be seen: the change the
    // tracking goes on with (the one handed on when the new one waits for its partner, or the
    // pair a partner completed), and a deletion that now waits for its partner, so that a
    // chart saved meanwhile keeps the information too.
    XPtr<CTrackItem> madeItem(item);
    if (CTrackItem *goesOn = m_inspector->Inspect(item))
        CDeleteItemPostStep(*goesOn).Run();
    if (m_inspector->Pending() == madeItem.Get() && !madeItem->IsDeleted())
        CDeleteItemPostStep(*madeItem).Run();
}

void CTracking::deleteEverything()
{
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!factory)
        return;
    CTrackSuspendGuard untracked(this);
    while (!m_doings.empty()) {
        XPtr<CTrackDoing> first = m_doings.front();
        factory->DeleteObject(first.Get());
        if (!m_doings.empty() && m_doings.front() == first) {
            forget(first.Get());
            m_doings.erase(m_doings.begin()); // one that did not leave must not hold the loop
        }
    }
    while (!m_items.empty()) {
        XPtr<CTrackItem> first = m_items.front();
        factory->DeleteObject(first.Get());
        if (!m_items.empty() && m_items.front() == first) {
            forget(first.Get());
            m_items.erase(m_items.begin());
        }
    }
}

bool CTracking::AcceptAll()
{
    const bool wasEmpty = m_items.empty();
    CDoingScope step(ProjectOf(this));
    deleteEverything();
    return wasEmpty;
}

bool CTracking::SetTrackedChart(int chartId)
{
    CDoingScope step(ProjectOf(this));
    if (chartId == -1)
        AcceptAll();
    XPtr<CTrackingStyleProp> style;
    style.Assign(new (std::nothrow) CTrackingStyleProp());
    if (!style)
        return false;
    style->m_members = CTrackingStyle::mTrackingSwitch | CTrackingStyle::mTrackedChart;
    style->m_trackingSwitch = chartId != -1 ? 1 : 0;
    style->m_trackedChart = chartId;
    SetProp(style.Get());
    return true;
}

void CTracking::ApplyOperation(int operation, XObj *targets)
{
    std::vector<XPtr<CTrackItem>> items;
    auto take = [&items](XObj *object) {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        if (CTrackItem *item = data ? data->AsTrackItem() : nullptr)
            items.emplace_back(item);
    };
    if (auto *iterator = dynamic_cast<XIterator *>(targets)) {
        iterator->xiRestart();
        for (XPtr<XObj> element; iterator->Next(element);)
            take(element.Get());
    } else {
        take(targets);
    }
    std::vector<CTrackItem *> mine;
    for (const XPtr<CTrackItem> &item : items) {
        if (item->GetHolder() == this)
            mine.push_back(item.Get());
    }
    ApplyToItems(operation, mine);
}

// ---- reading ----

void CTracking::KeepObject(CDataUnknown *object)
{
    if (!object)
        return;
    const bool kept =
        std::any_of(m_kept.begin(), m_kept.end(),
                    [object](const XPtr<CDataUnknown> &k) { return k.Get() == object; });
    if (!kept)
        m_kept.emplace_back(object);
}

bool CTracking::SetLoading(bool loading)
{
    if (m_loading == loading)
        return false;
    m_loading = loading;
    if (!loading)
        loadReplay();
    return true;
}

void CTracking::loadReplay()
{
    const std::vector<XPtr<CTrackDoing>> doings = m_doings;
    // Nothing the replay makes or changes is a tracked change.
    CTrackSuspendGuard untracked(this);
    {
        // The objects the deletions took away are not in the file: the doings' information
        // brings them back (newest deletion first) so that their steps can name them.
        CTrackReplayGuard replaying(this);
        for (const XPtr<CTrackDoing> &doing : doings)
            doing->ApplyInformation();
        for (auto doing = doings.rbegin(); doing != doings.rend(); ++doing) {
            CResurectHandler handler;
            (*doing)->ResurrectFromInformation(&handler);
        }
    }
    for (const XPtr<CTrackDoing> &doing : doings)
        doing->AddToIndex();
    CDoingScope step(ProjectOf(this));
    {
        CTrackReplayGuard replaying(this);
        const CUndoerOpen redoer(true, nullptr, nullptr);
        for (const XPtr<CTrackDoing> &doing : doings)
            redoer.Apply(*doing);
    }
    UnindexDoing(nullptr);
    for (const XPtr<CTrackDoing> &doing : doings)
        doing->AddToIndex();
    // What removals took away stays alive for as long as their records may bring it back.
    tracking_ops_impl::CKeptObjectCollector keep(*this);
    for (const XPtr<CTrackDoing> &doing : doings) {
        if (track_kind::ChangeOf(doing->GetKind()) == track_kind::tkDelete && doing->Step())
            CDoing::EnumObjects(doing->Step(), keep);
    }
}

} // namespace kvx
