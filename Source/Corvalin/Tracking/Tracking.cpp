// The tracking object as a stored model object: its settings, its lists of items and doings,
// and the tracking style through which it is switched on.

#include "Corvalin/Tracking/Tracking.h"

#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/Tracking/ItemInspector.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace tracking_impl {

using ItemIterator = CListIterator<XPtr<CTrackItem>, std::vector<XPtr<CTrackItem>>>;
using DoingIterator = CListIterator<XPtr<CTrackDoing>, std::vector<XPtr<CTrackDoing>>>;

/// Moves `child` of `list` directly before `anchor` (tagPlaceBefore; the end without a listed
/// anchor) or after it (tagPlaceAfter; the front). Answers whether it moved, with its former
/// predecessor (null when it was first).
template <class T>
bool trackingMoveInList(std::vector<XPtr<T>> &list, int tag, CDataUnknown *child,
                        CDataUnknown *anchor, CDataUnknown **predecessor)
{
    if (!child || child == anchor)
        return false;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [child](const XPtr<T> &entry) { return entry.Get() == child; });
    if (at == list.end())
        return false;
    const auto from = static_cast<std::size_t>(at - list.begin());
    // The place among the other entries (as if the child were out of the list).
    const auto anchorAt = std::find_if(list.begin(), list.end(), [anchor](const XPtr<T> &entry) {
        return anchor && entry.Get() == anchor;
    });
    const bool anchored = anchorAt != list.end();
    std::size_t anchorIndex = anchored ? static_cast<std::size_t>(anchorAt - list.begin()) : 0;
    if (anchored && anchorIndex > from)
        --anchorIndex;
    std::size_t to = 0;
    if (tag == CTracking::tagPlaceBefore)
        to = anchored ? anchorIndex : list.size() - 1;
    else
        to = anchored ? anchorIndex + 1 : 0;
    if (to == from)
        return false;
    *predecessor = from == 0 ? nullptr : list[from - 1].Get();
    // Moved in place: the list of a long-tracked project is long, and every new item moves.
    const auto first = list.begin();
    if (to < from)
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    else
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    return true;
}

template <class T> bool trackingRemoveFrom(std::vector<XPtr<T>> &list, CDataUnknown *child)
{
    const auto at = std::find_if(list.begin(), list.end(),
                                 [child](const XPtr<T> &entry) { return entry.Get() == child; });
    if (at == list.end())
        return false;
    XPtr<T> kept = *at;
    list.erase(at);
    CDataUnknown::Delete(child);
    return true;
}

} // namespace tracking_impl

namespace {
const TClassCreator<CTracking> g_trackingCreator(ciTracking, "CTracking");
}

CTracking::CTracking(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
    , m_inspector(std::make_unique<CItemInspector>(*this))
{
    // The classes whose objects the object index follows.
    for (const int classId : {ciFieldVal, ciFieldFmt, ciRecord, ciPosition, ciPerson, ciDrawing})
        m_trackedClasses[static_cast<std::size_t>(classId + 64)] = 1;
}

CTracking::~CTracking()
{
    UnindexDoing(nullptr);
    m_recorder.Discard();
}

CTracking *CTracking::Of(CDataUnknown *member)
{
    CDataHolder *factory = member ? member->GetFactory() : nullptr;
    if (!factory)
        return nullptr;
    CProjectServices *project = factory->ProjectServices();
    XTrackingLog *log = project ? project->Steps().TrackingLog() : nullptr;
    if (!log)
        return nullptr;
    // Asked around every box and record edit.
    return ExactCast<CTracking>(log);
}

int CTracking::GetClassId()
{
    return ciTracking;
}

CTrackItem *CTracking::ItemById(int id) const
{
    const auto found = m_itemById.find(id);
    return found != m_itemById.end() && found->second->GetId() == id ? found->second : nullptr;
}

CTrackDoing *CTracking::DoingById(int id) const
{
    const auto found = m_doingById.find(id);
    return found != m_doingById.end() && found->second->GetId() == id ? found->second : nullptr;
}

void CTracking::forget(CDataUnknown *child)
{
    if (!child)
        return;
    const int id = child->GetId();
    if (const auto item = m_itemById.find(id); item != m_itemById.end() && item->second == child)
        m_itemById.erase(item);
    if (const auto doing = m_doingById.find(id);
        doing != m_doingById.end() && doing->second == child)
        m_doingById.erase(doing);
}

bool CTracking::records() const
{
    CDataHolder *factory = GetFactory();
    return factory && !factory->IsRecordingOff() &&
           !model_services::IsReplayingHistory(const_cast<CTracking *>(this));
}

void CTracking::changed()
{
    model_services::NoteChange(this, 4);
}

bool CTracking::takeInt(int tag, std::int32_t &field, const void *data)
{
    if (!repitem::TakeInt(this, tag, field, data))
        return false;
    changed();
    return true;
}

void CTracking::reorder(int tag, const void *data, int classId)
{
    if (!data)
        return;
    auto *const *pair = static_cast<CDataUnknown *const *>(data);
    CDataUnknown *predecessor = nullptr;
    bool moved = false;
    if (classId == ciTrackItem)
        moved = tracking_impl::trackingMoveInList(m_items, tag, pair[0], pair[1], &predecessor);
    else if (classId == ciTrackDoing)
        moved = tracking_impl::trackingMoveInList(m_doings, tag, pair[0], pair[1], &predecessor);
    if (!moved)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordRefSwapped(pair[0], tag, pair[1], predecessor);
    changed();
}

// The records of the tracking, in the order they are written (each with a count of 1): whether
// changes are tracked, the three fields that identify a box in the change lists and the chart
// whose hierarchy is followed; an old information record is read and ignored. A record
// without data stands for 0. Switching tracking on starts its recording afresh, switching it
// off drops what an open operation recorded. The reorders of items and doings are never stored.
struct CTrackingFields
{
    using Row = fieldtable::FieldRow<CTracking>;
    using V = fieldtable::EFieldValue;

    template <std::int32_t CTracking::*Member>
    static void writeInt(const CTracking &tracking, int tag, XAction &action)
    {
        action.OnField(tag, &(tracking.*Member), 1);
    }
    template <std::int32_t CTracking::*Member>
    static bool readInt(CTracking &tracking, int tag, const void *data, int)
    {
        tracking.takeInt(tag, tracking.*Member, data);
        return false;
    }
    template <int Which> static void writeIdentify(const CTracking &tracking, int tag, XAction &action)
    {
        action.OnField(tag, &tracking.m_identify[Which], 1);
    }
    template <int Which> static bool readIdentify(CTracking &tracking, int tag, const void *data, int)
    {
        tracking.takeInt(tag, tracking.m_identify[Which], data);
        return false;
    }
    static bool readFlags(CTracking &tracking, int tag, const void *data, int)
    {
        const bool wasOn = tracking.m_flags != 0;
        tracking.takeInt(tag, tracking.m_flags, data);
        // Only switching on starts the recording afresh: rewriting the flags while tracking
        // stays on keeps what the open operation recorded so far.
        if (tracking.m_flags != 0) {
            if (!wasOn || !tracking.m_recorder.Recording())
                tracking.m_recorder.Restart();
        } else {
            // Switched off, open brackets no longer count.
            tracking.m_recorder.Discard();
            tracking.m_operationDepth = 0;
            tracking.m_stepDepth = 0;
        }
        return false;
    }
    static bool readIgnored(CTracking &, int, const void *, int) { return false; }

    static const Row rows[];
};

const CTrackingFields::Row CTrackingFields::rows[] = {
    {CTracking::tagFlags, 0, nullptr, &writeInt<&CTracking::m_flags>, &readFlags, V::Scalar, 0,
     "flags"},
    {CTracking::tagIdentify1, 0, nullptr, &writeIdentify<0>, &readIdentify<0>, V::Scalar, 0,
     "identify-1"},
    {CTracking::tagIdentify2, 0, nullptr, &writeIdentify<1>, &readIdentify<1>, V::Scalar, 0,
     "identify-2"},
    {CTracking::tagIdentify3, 0, nullptr, &writeIdentify<2>, &readIdentify<2>, V::Scalar, 0,
     "identify-3"},
    {CTracking::tagTrackedChart, 0, nullptr, &writeInt<&CTracking::m_trackedChart>,
     &readInt<&CTracking::m_trackedChart>, V::Scalar, 0, "tracked-chart"},
    {CTracking::tagInformation, 0, nullptr, nullptr, &readIgnored, V::Bytes, 0, nullptr},
};

int CTracking::ExchAttr(int tag, const void *data, int count)
{
    if (tag == tagPlaceBefore || tag == tagPlaceAfter) {
        reorder(tag, data, count);
        return 0;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CTracking>(CTrackingFields::rows, *this, tag, data, count,
                                                   mask))
        return 0;
    return CDataHolded::ExchAttr(tag, data, count);
}

ERecordFault CTracking::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CTracking>(CTrackingFields::rows, tag))
        return fieldtable::CheckFieldRecord<CTracking>(CTrackingFields::rows, tag, data, count);
    return CDataHolded::CheckField(tag, data, count);
}

bool CTracking::GetProp(XProperty *property, bool)
{
    auto *style = ExactCast<CTrackingStyleProp>(property);
    if (!style)
        return false;
    const std::int32_t asked = style->m_members ? style->m_members : CTrackingStyle::AllMembers;
    style->m_members = asked & CTrackingStyle::AllMembers;
    style->m_trackingSwitch = (m_flags & 1) ? 1 : 0;
    style->m_firstSetting = m_identify[0];
    style->m_secondSetting = m_identify[1];
    style->m_thirdSetting = m_identify[2];
    style->m_trackedChart = m_trackedChart;
    style->SetApplicableMembers(CTrackingStyle::AllMembers);
    return true;
}

void CTracking::SetProp(XProperty *property)
{
    auto *style = ExactCast<CTrackingStyleProp>(property);
    if (!style)
        return;
    const std::int32_t members = style->m_members;
    if (members & CTrackingStyle::mTrackingSwitch) {
        const std::int32_t flags = (m_flags & ~1) | (style->m_trackingSwitch ? 1 : 0);
        SetFieldValue(tagFlags, &flags, 0);
    }
    if (members & CTrackingStyle::mFirstSetting)
        SetFieldValue(tagIdentify1, &style->m_firstSetting, 0);
    if (members & CTrackingStyle::mSecondSetting)
        SetFieldValue(tagIdentify2, &style->m_secondSetting, 0);
    if (members & CTrackingStyle::mThirdSetting)
        SetFieldValue(tagIdentify3, &style->m_thirdSetting, 0);
    if (members & CTrackingStyle::mTrackedChart)
        SetFieldValue(tagTrackedChart, &style->m_trackedChart, 0);
}

void CTracking::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (classId == ciTrackItem)
        out->Assign(new tracking_impl::ItemIterator(static_cast<XObject *>(this), m_items));
    else if (classId == ciTrackDoing)
        out->Assign(new tracking_impl::DoingIterator(static_cast<XObject *>(this), m_doings));
}

bool CTracking::FindChild(int classId, int id, XPtr<XObj> *out)
{
    CDataUnknown *found = nullptr;
    if (classId == ciTrackItem)
        found = ItemById(id);
    else if (classId == ciTrackDoing)
        found = DoingById(id);
    if (found && out)
        *out = XPtr<XObj>(static_cast<XObject *>(found));
    return found != nullptr;
}

void CTracking::GetItems(XPtr<XIterator> *out)
{
    GetChildren(ciTrackItem, out);
}

bool CTracking::FindItem(int id, XPtr<XObj> *out)
{
    return FindChild(ciTrackItem, id, out);
}

bool CTracking::AcceptChild(CDataUnknown *child)
{
    changed();
    if (CTrackItem *item = child ? child->AsTrackItem() : nullptr) {
        if (ItemById(item->GetId()))
            return false;
        m_items.emplace_back(item);
        m_itemById[item->GetId()] = item;
        // Doings that came back before their item (undo, reading) are filed under it now.
        const int id = item->GetId();
        for (const XPtr<CTrackDoing> &doing : m_doings) {
            if (!doing->Owner() && doing->OwnerId() == id)
                doing->LinkOwner(item);
        }
        return true;
    }
    if (CTrackDoing *doing = child ? child->AsTrackDoing() : nullptr) {
        if (DoingById(doing->GetId()))
            return false;
        m_doings.emplace_back(doing);
        m_doingById[doing->GetId()] = doing;
        doing->LinkOwner(ItemById(doing->OwnerId()));
        return true;
    }
    return false;
}

void CTracking::RemoveChild(CDataUnknown *child)
{
    changed();
    if (!child)
        return;
    // Links between items and doings hold only while both are here.
    if (child->GetClassId() == ciTrackItem) {
        for (const XPtr<CTrackDoing> &doing : m_doings) {
            if (doing->Owner() == child)
                doing->UnlinkOwner();
        }
        forget(child);
        tracking_impl::trackingRemoveFrom(m_items, child);
    } else if (child->GetClassId() == ciTrackDoing) {
        if (CTrackDoing *doing = child->AsTrackDoing())
            doing->UnlinkOwner();
        forget(child);
        tracking_impl::trackingRemoveFrom(m_doings, child);
    }
}

bool CTracking::Attach()
{
    CDataUseGuard pin(this);
    return CDataHolded::Attach();
}

void CTracking::Detach()
{
    if (records())
        deleteEverything();
    CDataUseGuard pin(this);
    m_inspector->DropPending();
    m_kept.clear();
    UnindexDoing(nullptr);
    CDataHolded::Detach();
}

bool CTracking::HasName()
{
    return false;
}

void CTracking::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--Tracking--"));
}

void CTracking::Finalize()
{
    m_inspector->DropPending();
    m_recorder.Discard();
    m_recorder.DropPending();
    UnindexDoing(nullptr);
    m_items.clear();
    m_doings.clear();
    m_itemById.clear();
    m_doingById.clear();
    m_kept.clear();
    CDataHolded::Finalize();
}

void CTracking::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CTracking>(CTrackingFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
}

void CTracking::WriteChildren(XAction &action)
{
    for (const XPtr<CTrackItem> &item : m_items)
        action.OnChild(static_cast<XObject *>(item.Get()));
    for (const XPtr<CTrackDoing> &doing : m_doings)
        action.OnChild(static_cast<XObject *>(doing.Get()));
}

} // namespace kvx
