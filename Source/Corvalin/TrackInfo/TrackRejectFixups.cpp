#include "Corvalin/TrackInfo/TrackRejectFixups.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XTrackInfo.h"
#include "Smorvale/Model/XVariant.h"

#include <memory>
#include <vector>

namespace kvx {

namespace track_reject_fixups_impl {

namespace tk = track_kind;

/// Whether a move item's box is under the manager it had before the move.
bool cameBack(CTrackItem &item)
{
    XPtr<nmTrack::IMoveInfo> move;
    XPtr<nmTrack::IHumanInfo> now;
    XPtr<nmTrack::IHumanInfo> before;
    if (!item.GetMoveInfo(&move) || !move || !move->GetManagerInfo(&now) ||
        !move->GetOldManagerInfo(&before) || !now || !before)
        return false;
    XChPosition *box = now->GetBox(nullptr);
    return box && box == before->GetBox(nullptr);
}

/// The box an add item made; null when it names none.
CPosition *addedBox(CTrackItem &item)
{
    XPtr<nmTrack::IAddInfo> add;
    XPtr<nmTrack::IHumanInfo> subject;
    if (!item.GetAddInfo(&add) || !add || !add->GetSubjectInfo(&subject) || !subject)
        return nullptr;
    return CPosition::Of(subject->GetBox(nullptr));
}

/// The record box an add item made; null for other adds.
CPosition *addedRecordBox(CTrackItem &item)
{
    CPosition *box = addedBox(item);
    return box && box->IsRecordBox() ? box : nullptr;
}

/// The person of id `personId` that a doing of `item` names (made, changed or referred to);
/// null when none does. What the item's change recorded, whether or not the person is live.
CPerson *personNamedBy(CTrackItem &item, int personId)
{
    CTracking *tracking = item.GetHolder() ? item.GetHolder()->AsTracking() : nullptr;
    if (!tracking || personId == -1)
        return nullptr;
    for (const CTrackDoing *doing : item.Doings()) {
        const auto *entries = tracking->EntriesOf(doing);
        if (!entries)
            continue;
        for (const CTracking::ObjectIndex::iterator &entry : *entries) {
            CDataUnknown *object = entry->first;
            if (object && object->GetClassId() == ciPerson && object->GetId() == personId)
                return object ? object->AsPerson() : nullptr;
        }
    }
    return nullptr;
}

/// The person id of the subject of the change `info` describes; -1 without one.
int subjectPersonOf(nmTrack::IInfoBase *info)
{
    XPtr<nmTrack::IHumanInfo> subject;
    if (!info || !info->GetSubjectInfo(&subject) || !subject)
        return -1;
    return subject->GetPersonId();
}

std::unique_ptr<ITrackFixer> makeRejectFixups(CTrackItem &item)
{
    auto fixups = std::make_unique<CTrackRejectFixups>(item);
    if (!fixups->HasWork())
        return nullptr; // the preparing steps ran; nothing waits for the item's end
    return fixups;
}

const struct CTrackRejectFixupsRegistration
{
    CTrackRejectFixupsRegistration() { track_fixer::RegisterRejectFixups(&makeRejectFixups); }
} g_trackRejectFixupsRegistration;

} // namespace track_reject_fixups_impl

CTrackRejectFixups::CTrackRejectFixups(CTrackItem &item)
{
    using namespace track_reject_fixups_impl;
    const int flags = item.GetFlags();
    switch (tk::ChangeOf(flags)) {
    case tk::tkAdd:
        if ((flags & ~tk::tkChangeMask) == tk::tkBoxes) {
            if (flags == tk::tkBoxAdded)
                releaseBoundDrawings(item);
            rememberManager(item);
            acceptCancelledMoves(item);
        } else if ((flags & ~tk::tkChangeMask) == tk::tkPersons)
            releasePersonLinks(item);
        break;
    case tk::tkMove:
        rememberManager(item);
        break;
    case tk::tkAssign:
        prepareAssignment(item);
        break;
    default:
        break;
    }
}

CTrackRejectFixups::~CTrackRejectFixups()
{
    // In reverse order of the parts: the assignment's, then the manager's.
    clearStagingEntry();
    dropEmptiedGroup();
    endLoneCoManager();
}

void CTrackRejectFixups::rememberManager(CTrackItem &item)
{
    XPtr<nmTrack::IHumanInfo> subject;
    if (item.GetKind() == track_kind::tkMove) {
        XPtr<nmTrack::IMoveInfo> move;
        if (!item.GetMoveInfo(&move) || !move || !move->GetSubjectInfo(&subject))
            return;
    } else {
        XPtr<nmTrack::IAddInfo> add;
        if (!item.GetAddInfo(&add) || !add || !add->GetSubjectInfo(&subject))
            return;
    }
    CPosition *box = subject ? CPosition::Of(subject->GetBox(nullptr)) : nullptr;
    if (!box)
        return;
    CDataUnknown *holder = box->GetHolder();
    m_manager = XPtr<CPosition>(holder ? holder->AsBox() : nullptr);
    CPosition *parent = box->ParentBox();
    if (box->GetKind() == CPosition::pkCoManaged && parent && parent->CoManagerBox())
        m_pair = XPtr<CPosition>(parent);
}

void CTrackRejectFixups::endLoneCoManager()
{
    // A box showing several records keeps its arrangement: its co-managers are its records'.
    if (!m_pair || m_pair->IsDeleted() || !m_pair->CoManagerBox() ||
        (m_pair->Flags() & CPosition::pfMultiRecord))
        return;
    const std::vector<CPosition *> left = CChartTree::RealSubordinatesOf(m_pair.Get());
    if (left.size() > 1)
        return;
    track_fixer::EndCoManagerGroup(m_pair.Get(), left.empty() ? -1 : left.front()->GetId());
}

void CTrackRejectFixups::dropEmptiedGroup()
{
    if (!m_manager || m_manager->IsDeleted() || m_manager->GetKind() != CPosition::pkGroupBox ||
        !m_manager->Children().empty())
        return;
    CDataFactory *factory = model_services::FactoryOf(m_manager.Get());
    if (!factory)
        return;
    // The group stands in every chart of its hierarchy: each chart's twin goes.
    std::vector<XPtr<CPosition>> twins{m_manager};
    XPtr<XChHierarchy> hierarchy;
    XPtr<XIterator> charts;
    if (m_manager->GetHierarchy(&hierarchy) && hierarchy)
        hierarchy->GetCharts(&charts);
    for (XPtr<XObj> chart; charts && charts->Next(chart);) {
        CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
        CPosition *twin = data ? m_manager->FindTwin(data) : nullptr;
        if (twin && twin != m_manager.Get() && twin->GetKind() == CPosition::pkGroupBox &&
            twin->Children().empty())
            twins.emplace_back(twin);
    }
    for (const XPtr<CPosition> &twin : twins) {
        if (!twin->IsDeleted())
            factory->DeleteObject(twin.Get());
    }
}

void CTrackRejectFixups::releaseBoundDrawings(CTrackItem &item)
{
    // The drawings bound to the box since it was added (comments, labels) are no part of the
    // add's recorded steps: left alone, they would stay bound to a box that is gone.
    // The box stands in every chart of its hierarchy, each twin with drawings of its own.
    CPosition *box = track_reject_fixups_impl::addedBox(item);
    if (!box || box->IsDeleted())
        return;
    std::vector<XPtr<CPosition>> twins{XPtr<CPosition>(box)};
    if (CRecord *record = box->Record()) {
        for (const CRecord::ShownBox &shown : record->Positions()) {
            CPosition *twin = shown.own;
            if (twin && twin != box)
                twins.emplace_back(twin);
        }
    }
    for (const XPtr<CPosition> &twin : twins) {
        if (!twin->IsDeleted() && twin->ChartObject())
            twin->DeleteBoundDrawings(twin.Get());
    }
}

void CTrackRejectFixups::acceptCancelledMoves(CTrackItem &item)
{
    using namespace track_reject_fixups_impl;
    CTracking *tracking = item.GetHolder() ? item.GetHolder()->AsTracking() : nullptr;
    if (!tracking || !addedRecordBox(item))
        return;
    std::vector<XPtr<CTrackItem>> cancelled;
    for (const XPtr<CTrackItem> &listed : tracking->Items()) {
        if (listed.Get() != &item && listed->GetKind() == tk::tkMove && cameBack(*listed))
            cancelled.push_back(listed);
    }
    for (const XPtr<CTrackItem> &move : cancelled) {
        if (!move->IsDeleted())
            tracking->Accept(move.Get());
    }
}

void CTrackRejectFixups::releasePersonLinks(CTrackItem &item)
{
    using namespace track_reject_fixups_impl;
    XPtr<nmTrack::IAddInfo> add;
    if (!item.GetAddInfo(&add) || !add)
        return;
    XPtr<CPerson> person(personNamedBy(item, subjectPersonOf(add.Get())));
    if (!person || person->IsDeleted())
        return;
    // A record given an empty value lets its person go and leaves the person's list; one that
    // does not (a record on its way out) ends the loop rather than spinning on it.
    while (!person->Records().empty()) {
        const std::size_t before = person->Records().size();
        XChRecord *record = person->Records().front();
        CDataUnknown *data = record ? record->AsDataUnknown() : nullptr;
        if (!data)
            break;
        data->SetValue(XVariant());
        if (person->Records().size() >= before)
            break;
    }
}

void CTrackRejectFixups::prepareAssignment(CTrackItem &item)
{
    using namespace track_reject_fixups_impl;
    XPtr<nmTrack::IAssignInfo> assign;
    if (!item.GetAssignInfo(&assign) || !assign)
        return;
    XPtr<nmTrack::IHumanInfo> boxInfo;
    assign->GetAssignmentBoxInfo(&boxInfo);
    CPosition *box = boxInfo ? CPosition::Of(boxInfo->GetBox(nullptr)) : nullptr;
    CPerson *person = personNamedBy(item, subjectPersonOf(assign.Get()));
    if (!box || !person)
        return;
    m_assignmentBox = XPtr<CPosition>(box);
    m_assigned = XPtr<CPerson>(person);
}

void CTrackRejectFixups::clearStagingEntry()
{
    if (!m_assigned || !m_assignmentBox || m_assigned->IsDeleted())
        return;
    XPtr<XObj> entry;
    if (!m_assigned->GetStagingItem(m_assignmentBox->ChartObject(), &entry) || !entry)
        return;
    if (CDataUnknown *data = entry->AsDataUnknown())
        data->SetValue(XVariant());
}

} // namespace kvx
