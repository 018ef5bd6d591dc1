// Accepting and rejecting tracked changes with their dependencies: the walk over the items an
// item depends on, the collectors and appliers it hands them to, the whole-list choices, and
// the making of a recorded step's doing.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Tracking/DependEnumer.h"
#include "Corvalin/Tracking/ItemInspector.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackFixer.h"
#include "Corvalin/Tracking/TrackInfoMaker.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XTrackInfo.h"

#include <algorithm>
#include <unordered_set>

namespace kvx {

namespace tracking_reject_impl {

/// The doings of an item in list order.
std::vector<CTrackDoing *> doingsOf(CTrackItem &item)
{
    return item.Doings();
}

/// One item of the walk: its doings and the items it depends on, still to be walked.
struct SWalkFrame
{
    XPtr<CTrackItem> item;
    std::vector<CTrackDoing *> doings;
    std::vector<XPtr<CTrackItem>> dependencies; ///< newest first
    std::size_t next = 0;
};

/// Whether an assignment can be rolled back as its box stands now: a box the person was taken
/// out of must still show nobody, a box the person was put into must still show that person.
bool assignmentStillStands(CTrackItem &item)
{
    XPtr<nmTrack::IAssignInfo> info;
    if (!item.GetAssignInfo(&info) || !info)
        return true;
    XPtr<nmTrack::IHumanInfo> boxInfo;
    const int side = info->GetAssignmentBoxInfo(&boxInfo);
    constexpr int leftBox = 1;
    constexpr int enteredBox = 2;
    if (side != leftBox && side != enteredBox)
        return true;
    XChPosition *box = boxInfo ? boxInfo->GetBox(nullptr) : nullptr;
    const int shown = track_info::BoxPersonId(box);
    if (!box || shown == -2)
        return false;
    if (side == leftBox)
        return shown == -1;
    XPtr<nmTrack::IHumanInfo> subject;
    const int personId = info->GetSubjectInfo(&subject) && subject ? subject->GetPersonId() : -1;
    return shown != -1 && shown == personId;
}

} // namespace tracking_reject_impl

bool CTracking::SNewestFirst::operator()(const CTrackItem *a, const CTrackItem *b) const
{
    return const_cast<CTrackItem *>(a)->GetId() > const_cast<CTrackItem *>(b)->GetId();
}

// ---- collectors and appliers ----

void CTracking::CDependEnumer::CollectDependentItems(ItemSet &items,
                                                     const std::vector<CTrackDoing *> &doings,
                                                     CTrackItem *item)
{
    for (CTrackDoing *doing : doings) {
        CTrackItem *owner = doing ? doing->Owner() : nullptr;
        if (owner && AcceptDependent(item, owner))
            items.insert(owner);
    }
}

bool CTracking::CDependEnumer::AcceptDependent(CTrackItem *, CTrackItem *)
{
    return true;
}

void CTracking::CRejectCollector::Process(CTrackItem *item, const std::vector<CTrackDoing *> &)
{
    if (m_out)
        m_out->push_back(item);
}

void CTracking::CAcceptCollector::Process(CTrackItem *item, const std::vector<CTrackDoing *> &)
{
    if (m_out)
        m_out->push_back(item);
}

void CTracking::CRejectApplier::CollectAddRejectDependents(CTrackItem *item,
                                                           const std::vector<CTrackDoing *> &doings)
{
    std::vector<CTrackDoing *> dependent;
    if (!m_tracking.GetDependentDoings(doings, dependent, m_addSearch))
        return;
    ItemSet found;
    CollectDependentItems(found, dependent, item);
    for (CTrackItem *owner : found) {
        if (m_acceptAfterwards.insert(owner).second)
            m_keptAfterwards.emplace_back(owner);
    }
}

void CTracking::CRejectApplier::Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings)
{
    CDataFactory *factory = model_services::FactoryOf(&m_tracking);
    if (!item || item->IsDeleted() || !factory)
        return;
    XPtr<CTrackItem> kept(item);
    // Ends (its finishing steps run) on every way out, a throwing replay included.
    const std::unique_ptr<ITrackFixer> fixups = track_fixer::MakeRejectFixups(*item);
    CollectAddRejectDependents(item, doings);
    for (auto at = doings.rbegin(); at != doings.rend(); ++at) {
        XPtr<CTrackDoing> doing(*at);
        if (doing && !doing->IsDeleted() && !doing->RejectStep() && !doing->IsDeleted())
            factory->DeleteObject(doing.Get()); // nothing to play back: the doing just goes
    }
    m_acceptAfterwards.erase(item);
    if (!item->IsDeleted())
        factory->DeleteObject(item);
}

void CTracking::CAcceptApplier::Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings)
{
    CDataFactory *factory = model_services::FactoryOf(&m_tracking);
    if (!item || item->IsDeleted() || !factory)
        return;
    XPtr<CTrackItem> kept(item);
    for (CTrackDoing *listed : doings) {
        XPtr<CTrackDoing> doing(listed);
        if (doing && !doing->IsDeleted())
            factory->DeleteObject(doing.Get());
    }
    if (!item->IsDeleted())
        factory->DeleteObject(item);
}

// ---- the walk ----

bool CTracking::GetDependentDoings(const std::vector<CTrackDoing *> &doings,
                                   std::vector<CTrackDoing *> &out, IDoingsCollector &search)
{
    if (doings.empty())
        return false;
    std::vector<CTrackDoing *> found;
    search.SetResult(&found);
    for (CTrackDoing *doing : doings)
        search.Collect(doing);
    search.SetResult(nullptr);
    const std::unordered_set<const CTrackDoing *> given(doings.begin(), doings.end());
    out.clear();
    for (CTrackDoing *doing : found) {
        if (!given.count(doing))
            out.push_back(doing);
    }
    return true;
}

void CTracking::EnumDepend(CTrackItem *item, IDependEnumer &enumer)
{
    using tracking_reject_impl::SWalkFrame;
    if (!item)
        return;
    // Depth first with a stack of its own (a chain of dependencies may be as long as the
    // change list). Every item is walked once: an item that several items depend on is
    // handled once, and a cycle ends at the item met again instead of going round forever.
    std::unordered_set<const CTrackItem *> visited;
    std::vector<SWalkFrame> stack;
    const auto enter = [&](CTrackItem *entered) {
        visited.insert(entered);
        SWalkFrame frame;
        frame.item = XPtr<CTrackItem>(entered);
        frame.doings = tracking_reject_impl::doingsOf(*entered);
        std::vector<CTrackDoing *> dependent;
        if (GetDependentDoings(frame.doings, dependent, enumer.GetSearch())) {
            ItemSet items;
            enumer.CollectDependentItems(items, dependent, entered);
            for (CTrackItem *found : items)
                frame.dependencies.emplace_back(found);
        }
        stack.push_back(std::move(frame));
    };
    enter(item);
    while (!stack.empty()) {
        SWalkFrame &top = stack.back();
        if (top.next < top.dependencies.size()) {
            CTrackItem *next = top.dependencies[top.next++].Get();
            if (!visited.count(next) && !next->IsDeleted())
                enter(next);
            continue;
        }
        SWalkFrame done = std::move(top);
        stack.pop_back();
        if (!done.item->IsDeleted())
            enumer.Process(done.item.Get(), done.doings);
    }
}

// ---- choices on items ----

bool CTracking::Reject(CTrackItem *item)
{
    if (!item || item->IsDeleted() || item->GetHolder() != this)
        return true;
    // A doing whose stored undo data were refused cannot be played back: rejecting it would
    // drop the change from the list and leave it in the chart. Nothing is done, and the
    // caller is told.
    for (const CTrackDoing *doing : item->Doings()) {
        if (!doing->CanReject())
            return false;
    }
    CDoingScope step(ProjectOf(this));
    CTrackSuspendGuard untracked(this);
    XPtr<CTrackItem> kept(item);
    CRejectApplier applier(*this);
    EnumDepend(item, applier);
    const std::vector<XPtr<CTrackItem>> later(applier.AcceptAfterwards().begin(),
                                              applier.AcceptAfterwards().end());
    for (const XPtr<CTrackItem> &meaningless : later) {
        if (!meaningless->IsDeleted())
            Accept(meaningless.Get());
    }
    return true;
}

bool CTracking::Accept(CTrackItem *item)
{
    if (!item || item->IsDeleted() || item->GetHolder() != this)
        return true;
    CDoingScope step(ProjectOf(this));
    CTrackSuspendGuard untracked(this);
    XPtr<CTrackItem> kept(item);
    CAcceptApplier applier(*this);
    EnumDepend(item, applier);
    return true;
}

CTracking::CCanRejectCache::CCanRejectCache(CTracking &tracking)
    : m_tracking(tracking)
    , m_outer(tracking.m_canRejectAnswers)
{
    if (!m_outer)
        m_tracking.m_canRejectAnswers = &m_answers;
}

CTracking::CCanRejectCache::~CCanRejectCache()
{
    if (!m_outer)
        m_tracking.m_canRejectAnswers = nullptr;
}

bool CTracking::CanReject(CTrackItem *item)
{
    if (!item || item->IsDeleted() || item->GetHolder() != this)
        return false;
    if (m_canRejectAnswers) {
        if (const auto kept = m_canRejectAnswers->find(item); kept != m_canRejectAnswers->end())
            return kept->second;
    }
    std::vector<CTrackItem *> processed;
    CRejectCollector collector(*this, &processed);
    EnumDepend(item, collector);
    if (const auto own = std::find(processed.begin(), processed.end(), item);
        own != processed.end())
        processed.erase(own);
    bool answer = processed.empty();
    // A doing whose stored undo data were refused cannot be played back.
    for (const CTrackDoing *doing : item->Doings()) {
        if (answer && !doing->CanReject())
            answer = false;
    }
    if (answer && item->GetKind() == track_kind::tkAssign)
        answer = tracking_reject_impl::assignmentStillStands(*item);
    if (m_canRejectAnswers)
        (*m_canRejectAnswers)[item] = answer;
    return answer;
}

bool CTracking::RejectAll(IItemFilter *filter)
{
    if (m_items.empty())
        return false;
    CDoingScope step(ProjectOf(this));
    for (bool rejected = true; rejected;) {
        rejected = false;
        for (std::size_t at = 0; filter && at < m_items.size(); ++at) {
            CTrackItem *item = m_items[at].Get();
            if (filter->Accepts(item) && CanReject(item)) {
                Reject(item);
                rejected = true;
                break;
            }
        }
    }
    deleteEverything();
    return true;
}

void CTracking::ApplyToItems(int mode, const std::vector<CTrackItem *> &items)
{
    std::vector<XPtr<CTrackItem>> sorted;
    for (CTrackItem *item : items) {
        if (item)
            sorted.emplace_back(item);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const XPtr<CTrackItem> &a, const XPtr<CTrackItem> &b) {
                  return a->GetId() > b->GetId();
              });
    constexpr int rejectMode = 1;
    CDoingScope step(ProjectOf(this));
    for (const XPtr<CTrackItem> &item : sorted) {
        if (item->IsDeleted())
            continue;
        if (mode == rejectMode)
            Reject(item.Get());
        else
            Accept(item.Get());
    }
}

bool CTracking::CreateDoing(XPtr<CTrackDoing> *out, int kind, const CSelfDestroyDoing &step)
{
    if (!out)
        return false;
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!factory || !step)
        return false;
    XPtr<CDataUnknown> made =
        factory->CreateObject(this, ciTrackDoing, factory->NextId(ciTrackDoing), nullptr);
    CTrackDoing *doing = made ? made->AsTrackDoing() : nullptr;
    if (!doing || doing->IsDeleted())
        return false;
    const std::int32_t kindValue = kind;
    doing->SetFieldValue(CTrackDoing::tagKind, &kindValue, 0);
    doing->TakeStep(step, m_recorder.Stream());
    if (track_kind::HasAll(kind, track_kind::tkBoxMoved) ||
        track_kind::HasAll(kind, track_kind::tkBoxRemoved)) {
        const std::int32_t style = StyleValue();
        doing->SetFieldValue(CTrackDoing::tagFixerValue, &style, 0);
    }
    const std::int32_t itemId = m_items.empty() ? -1 : m_items.front()->GetId();
    doing->SetFieldValue(CTrackDoing::tagOwner, &itemId, 0);
    *out = XPtr<CTrackDoing>(doing);
    return true;
}

std::int32_t CTracking::StyleValue() const
{
    return m_inspector->StyleValue();
}

void CTracking::SetStyleValue(std::int32_t value)
{
    m_inspector->SetStyleValue(value);
}

} // namespace kvx
