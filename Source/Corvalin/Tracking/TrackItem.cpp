#include "Corvalin/Tracking/TrackItem.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/StoredText.h"
#include "Corvalin/Tracking/ChangeMap.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackInfoMaker.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XTrackInfo.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace {
const TClassCreator<CTrackItem> g_trackItemCreator(ciTrackItem, "CTrackItem");
}

CTrackItem::CTrackItem(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{
    // The change is dated when it is made; reading a file replaces the date.
    if (CDataHolder *factory = GetFactory())
        m_time = factory->CurrentDate();
    // Stamped with the user the host names; reading a file replaces the name.
    CProjectServices *project = ProjectOf(this);
    XIFHolder *host = project ? project->Document().Holder() : nullptr;
    if (XUserInfo *user = host ? host->getUserInfo() : nullptr)
        user->CurrentUser(m_user);
}

CTrackItem::~CTrackItem() = default;

int CTrackItem::GetClassId()
{
    return ciTrackItem;
}

void CTrackItem::AddDoing(CTrackDoing *doing)
{
    if (!doing)
        return;
    const int id = doing->GetId();
    const auto at = std::find_if(m_doings.begin(), m_doings.end(),
                                 [id](CTrackDoing *listed) { return listed->GetId() > id; });
    m_doings.insert(at, doing);
    m_info.Release();
}

void CTrackItem::RemoveDoing(CTrackDoing *doing)
{
    std::erase(m_doings, doing);
    m_info.Release();
}

bool CTrackItem::EnumDoings(IDoingEnumerator *enumerator)
{
    if (!enumerator)
        return false;
    // A copy: the enumerator may change the list.
    const std::vector<CTrackDoing *> doings = m_doings;
    if (enumerator->IsReverse()) {
        for (auto at = doings.rbegin(); at != doings.rend(); ++at) {
            if (enumerator->OnDoing(*at))
                return false;
        }
    } else {
        for (CTrackDoing *doing : doings) {
            if (enumerator->OnDoing(doing))
                return false;
        }
    }
    return true;
}

bool CTrackItem::GetInfo(XPtr<nmTrack::ICaster> *out)
{
    if (!m_info) {
        TrackInfoMakerFn maker = track_info::Maker();
        CTracking *tracking = GetHolder() ? GetHolder()->AsTracking() : nullptr;
        if (!maker || !tracking)
            return false;
        CChangeMap changes;
        for (CTrackDoing *doing : m_doings)
            changes.Add(doing->Step());
        XPtr<nmTrack::ICaster> made;
        if (maker(&made, tracking, m_flags, changes))
            m_info = std::move(made);
    }
    if (out && m_info)
        *out = m_info;
    return m_info != nullptr;
}

void CTrackItem::GetUser(int index, QString &out)
{
    if (index == 0)
        out = m_user;
}

namespace track_item_impl {

/// The record's view of kind `kind` (the item's kind must be it) into `out`.
template <class I>
bool kindInfo(CTrackItem &item, int kind, I *(nmTrack::ICaster::*view)(), XPtr<I> *out)
{
    if (item.GetKind() != kind)
        return false;
    XPtr<nmTrack::ICaster> info;
    if (!item.GetInfo(&info))
        return false;
    I *found = (info.Get()->*view)();
    if (!found || !out)
        return found != nullptr;
    *out = XPtr<I>(found);
    return true;
}

} // namespace track_item_impl

bool CTrackItem::GetAddInfo(XPtr<nmTrack::IAddInfo> *out)
{
    return track_item_impl::kindInfo(*this, 2, &nmTrack::ICaster::AsAddInfo, out);
}

bool CTrackItem::GetDelInfo(XPtr<nmTrack::IDelInfo> *out)
{
    return track_item_impl::kindInfo(*this, 4, &nmTrack::ICaster::AsDelInfo, out);
}

bool CTrackItem::GetEditInfo(XPtr<nmTrack::IEditInfo> *out)
{
    return track_item_impl::kindInfo(*this, 1, &nmTrack::ICaster::AsEditInfo, out);
}

bool CTrackItem::GetMoveInfo(XPtr<nmTrack::IMoveInfo> *out)
{
    return track_item_impl::kindInfo(*this, 3, &nmTrack::ICaster::AsMoveInfo, out);
}

bool CTrackItem::GetAssignInfo(XPtr<nmTrack::IAssignInfo> *out)
{
    return track_item_impl::kindInfo(*this, 5, &nmTrack::ICaster::AsAssignInfo, out);
}

bool CTrackItem::CanReject()
{
    CTracking *tracking = GetHolder() ? GetHolder()->AsTracking() : nullptr;
    return tracking && tracking->CanReject(this);
}

// The records of a tracked change, in the order they are written: its flags (what happened and
// its state, recorded for undo), the time it was made and the user who made it, each number
// with a count of 1. A record without data changes nothing.
struct CTrackItemFields
{
    using Row = fieldtable::FieldRow<CTrackItem>;
    using V = fieldtable::EFieldValue;

    static void writeFlags(const CTrackItem &item, int tag, XAction &action)
    {
        action.OnField(tag, &item.m_flags, 1);
    }
    static bool readFlags(CTrackItem &item, int tag, const void *data, int)
    {
        if (!data)
            return false;
        std::uint16_t value = 0;
        std::memcpy(&value, data, sizeof value);
        if (value == item.m_flags)
            return false;
        if (CDataFactory *factory = model_services::FactoryOf(&item))
            factory->RecordChange(&item, tag, &item.m_flags, &value, 0, 0);
        item.m_flags = value;
        return false;
    }
    static void writeTime(const CTrackItem &item, int tag, XAction &action)
    {
        action.OnField(tag, &item.m_time, 1);
    }
    static bool readTime(CTrackItem &item, int, const void *data, int)
    {
        if (data)
            std::memcpy(&item.m_time, data, sizeof item.m_time);
        return false;
    }
    static void writeUser(const CTrackItem &item, int tag, XAction &action)
    {
        action.OnField(tag, item.m_user.utf16(), static_cast<int>(item.m_user.size()));
    }
    static bool readUser(CTrackItem &item, int, const void *data, int count)
    {
        if (data)
            item.m_user = fieldtable::StoredText(data, count);
        return false;
    }

    static const Row rows[];
};

const CTrackItemFields::Row CTrackItemFields::rows[] = {
    {CTrackItem::tagFlags, 0, nullptr, &writeFlags, &readFlags, V::Scalar, 0, "flags"},
    {CTrackItem::tagTime, 0, nullptr, &writeTime, &readTime, V::Scalar, 0, "time"},
    {CTrackItem::tagUser, 0, nullptr, &writeUser, &readUser, V::Text, 0, "user"},
};

int CTrackItem::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CTrackItem>(CTrackItemFields::rows, *this, tag, data,
                                                    count, mask))
        return 0;
    return CDataHolded::ExchAttr(tag, data, count);
}

ERecordFault CTrackItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CTrackItem>(CTrackItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CTrackItem>(CTrackItemFields::rows, tag, data, count);
    return CDataHolded::CheckField(tag, data, count);
}

bool CTrackItem::Attach()
{
    CTrackSuspendGuard untracked(this);
    return CDataHolded::Attach();
}

void CTrackItem::Detach()
{
    CTrackSuspendGuard untracked(this);
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(CTracking::tagPlaceBefore, pair, ciTrackItem);
        }
        CDataFactory *factory = model_services::FactoryOf(this);
        while (factory && !m_doings.empty()) {
            XPtr<CTrackDoing> last(m_doings.back());
            factory->DeleteObject(last.Get());
            // A doing that did not leave must not hold the loop.
            if (!m_doings.empty() && m_doings.back() == last.Get())
                m_doings.pop_back();
        }
    }
    CDataHolded::Detach();
}

bool CTrackItem::AcceptChild(CDataUnknown *)
{
    return false;
}

void CTrackItem::RemoveChild(CDataUnknown *)
{}

bool CTrackItem::HasName()
{
    return false;
}

void CTrackItem::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--TrackItem--"));
}

void CTrackItem::Finalize()
{
    m_doings.clear();
    m_info.Release();
    CDataHolded::Finalize();
}

void CTrackItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CTrackItem>(CTrackItemFields::rows, *this, action,
                                              fieldtable::WrittenVersion(action));
}

} // namespace kvx
