#include "Corvalin/TrackInfo/DelHumInfo.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/TrackInfo/TrackInfo.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kvx {

namespace del_hum_info_impl {

constexpr int commentType = 7;
constexpr int recordsDoingBit = 0x400;
constexpr int personReference = 26;

/// The doing of the first index entry of `object` with that property and operation.
CTrackDoing *doingOf(CTracking &tracking, CDataUnknown *object, int property, int operation)
{
    const CTracking::SIndexEntry *entry = tracking.FindObjectEntry(object, property, operation);
    return entry ? entry->doing : nullptr;
}

/// The newest doing of an item that worked on records.
class CDoingItemEnumer final : public CTrackItem::IDoingEnumerator
{
public:
    bool OnDoing(CTrackDoing *doing) override
    {
        if (doing && (doing->GetKind() & recordsDoingBit))
            found = doing;
        return found != nullptr;
    }
    bool IsReverse() override { return true; }

    CTrackDoing *found = nullptr;
};

/// The first record (class -45) a step's records delete.
class CKeeperRecordSearcher final : public IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return drfOld; }
    bool Visit(CDataUnknown **slot, int code, std::uint32_t kind, int role) override
    {
        CDataUnknown *object = slot ? *slot : nullptr;
        if (role == 1 && kind == drkLife && code == lcDeleted && object &&
            object->GetClassId() == ciRecord) {
            found = object;
            return false;
        }
        return true;
    }

    CDataUnknown *found = nullptr;
};

} // namespace del_hum_info_impl

namespace impl = del_hum_info_impl;

CTracking::CDelHumInfo::CDelHumInfo(CDataUnknown *deleted, bool linkedPersonSearch)
{
    CTracking *tracking = CTracking::Of(deleted);
    if (!tracking)
        return;
    CTrackDoing *deleting = impl::doingOf(*tracking, deleted, lcDeleted, drkLife);
    if (!deleting)
        return;
    std::vector<CTrackDoing *> worklist{deleting};
    if (linkedPersonSearch && deleting->Owner()) {
        // The person that left the deleted box's record, in a change of its own.
        impl::CDoingItemEnumer records;
        deleting->Owner()->EnumDoings(&records);
        impl::CKeeperRecordSearcher searcher;
        if (records.found && records.found->Step())
            CDoing::EnumObjects(records.found->Step(), searcher);
        CTrackDoing *assigning =
            searcher.found ? impl::doingOf(*tracking, searcher.found, impl::personReference,
                                           drkReference)
                           : nullptr;
        XPtr<nmTrack::IAssignInfo> assignment;
        if (assigning && assigning->Owner() && assigning->Owner()->GetAssignInfo(&assignment)) {
            auto *info = dynamic_cast<nmTrack::CTrackInfo *>(assignment.Get());
            CPerson *person = info ? info->Person() : nullptr;
            if (CTrackDoing *removal =
                    person ? impl::doingOf(*tracking, person, lcDeleted, drkLife) : nullptr)
                worklist.push_back(removal);
        }
    }
    for (auto at = worklist.rbegin(); at != worklist.rend(); ++at)
        collect(*tracking, *at);
}

void CTracking::CDelHumInfo::collect(CTracking &tracking, CTrackDoing *doing)
{
    // The entries of the item's doings, in index order (by object, each object's entries in
    // the order they were added), without walking the entries of every other change.
    CTrackItem *item = doing->Owner();
    std::vector<CTracking::ObjectIndex::iterator> entries;
    const auto take = [&](const CTrackDoing *of) {
        if (const auto *own = tracking.EntriesOf(of))
            entries.insert(entries.end(), own->begin(), own->end());
    };
    if (item) {
        for (const CTrackDoing *of : item->Doings())
            take(of);
    } else {
        take(doing);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CTracking::ObjectIndex::iterator &a,
                        const CTracking::ObjectIndex::iterator &b) {
                         return std::less<CDataUnknown *>()(a->first, b->first);
                     });
    for (const CTracking::ObjectIndex::iterator &at : entries) {
        CDataUnknown *object = at->first;
        const CTracking::SIndexEntry &entry = at->second;
        if (entry.property != lcDeleted || entry.operation != static_cast<int>(drkLife) ||
            !entry.doing || entry.doing->Owner() != item || !object)
            continue;
        switch (object->GetClassId()) {
        case ciFieldVal:
            if (CFieldVal *value = object->AsFieldVal())
                m_fieldValues.emplace_back(value);
            break;
        case ciPosition:
            if (CPosition *box = object->AsBox())
                m_box = XPtr<CPosition>(box);
            break;
        case ciDrawing:
            if (CDrawing *drawing = object->AsDrawing();
                drawing && drawing->Type() == impl::commentType) {
                XVariant text;
                drawing->GetValue(text);
                if (text.GetKind() == xvText)
                    m_commentText = text.GetText();
            }
            break;
        case ciPerson:
            if (CPerson *person = object->AsPerson())
                m_person = XPtr<CPerson>(person);
            break;
        default:
            break;
        }
    }
}

CTracking::CDelHumInfo::~CDelHumInfo() = default;

XChPosition *CTracking::CDelHumInfo::GetBox(XObj *)
{
    return m_box.Get();
}

int CTracking::CDelHumInfo::GetPersonId()
{
    return m_person ? m_person->GetId() : -1;
}

bool CTracking::CDelHumInfo::IsFor(XChPosition *, XChPerson *)
{
    const bool boxBack = m_box && !m_box->IsDeleted();
    const bool personBack = m_person && !m_person->IsDeleted();
    return !boxBack && !personBack;
}

CFieldVal *CTracking::CDelHumInfo::findValue(int fieldId) const
{
    for (const XPtr<CFieldVal> &value : m_fieldValues) {
        if (value->GetId() == fieldId)
            return value.Get();
    }
    return nullptr;
}

bool CTracking::CDelHumInfo::FindFieldValue(int fieldId, XPtr<XChFieldVal> *out)
{
    CFieldVal *value = findValue(fieldId);
    if (value && out)
        *out = XPtr<XChFieldVal>(value);
    return value != nullptr;
}

bool CTracking::CDelHumInfo::GetFieldText(int fieldId, QString &out)
{
    CFieldVal *value = findValue(fieldId);
    return value && track_info_model::DisplayTextOf(value, out);
}

bool CTracking::CDelHumInfo::GetFieldVariant(int fieldId, XVariant &out)
{
    CFieldVal *value = findValue(fieldId);
    if (!value)
        return false;
    value->GetValue(out);
    return true;
}

bool CTracking::CDelHumInfo::GetCommentText(QString &out)
{
    if (m_commentText.isEmpty())
        return false;
    out = m_commentText;
    return true;
}

} // namespace kvx
