#include "Corvalin/Tracking/EffectiveItemFilter.h"

#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XTrackInfo.h"

#include <new>

namespace kvx {

namespace effective_items_impl {

namespace tk = track_kind;

int categoryOf(const CTrackItem &item)
{
    return item.GetFlags() & ~tk::tkChangeMask;
}

int boxIdOf(nmTrack::IHumanInfo *info)
{
    XChPosition *box = info ? info->GetBox(nullptr) : nullptr;
    CDataUnknown *data = box ? box->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

} // namespace effective_items_impl

CEffectiveItemFilter::SIds CEffectiveItemFilter::idsOf(CTrackItem &item)
{
    using namespace effective_items_impl;
    SIds ids;
    XPtr<nmTrack::ICaster> caster;
    if (!item.GetInfo(&caster) || !caster)
        return ids;
    nmTrack::IInfoBase *info = nullptr;
    switch (item.GetKind()) {
    case tk::tkEdit:
        info = caster->AsEditInfo();
        break;
    case tk::tkAdd:
        info = caster->AsAddInfo();
        break;
    case tk::tkMove:
        info = caster->AsMoveInfo();
        break;
    case tk::tkDelete:
        info = caster->AsDelInfo();
        break;
    case tk::tkAssign:
        info = caster->AsAssignInfo();
        break;
    default:
        break;
    }
    if (!info)
        return ids;
    XPtr<nmTrack::IHumanInfo> subject;
    if (info->GetSubjectInfo(&subject) && subject) {
        ids.subjectPerson = subject->GetPersonId();
        ids.subjectBox = boxIdOf(subject.Get());
    }
    if (item.GetKind() == tk::tkAssign) {
        XPtr<nmTrack::IHumanInfo> box;
        ids.assignmentSide = info->GetAssignmentBoxInfo(&box);
        ids.assignmentBox = boxIdOf(box.Get());
    }
    return ids;
}

void CEffectiveItemFilter::classify(CTrackItem *item, const SIds &ids)
{
    using namespace effective_items_impl;
    const bool boxes = categoryOf(*item) == tk::tkBoxes;
    switch (item->GetKind()) {
    case tk::tkDelete: {
        const int id = boxes ? ids.subjectBox : ids.subjectPerson;
        // Added again later under the same id: neither stands on its own.
        std::map<int, CTrackItem *> &addsAfter = boxes ? m_boxAddsAfter : m_personAddsAfter;
        if (const auto added = addsAfter.find(id); added != addsAfter.end()) {
            m_hidden.insert(added->second);
            m_hidden.insert(item);
            addsAfter.erase(added);
            break;
        }
        // An id met again keeps its first.
        (boxes ? m_boxDeletes : m_personDeletes).emplace(id, item);
        break;
    }
    case tk::tkAdd: {
        const int id = boxes ? ids.subjectBox : ids.subjectPerson;
        std::map<int, CTrackItem *> &deletes = boxes ? m_boxDeletes : m_personDeletes;
        if (categoryOf(*item) == tk::tkPersons)
            m_personAdds.insert(id);
        else
            m_otherAdds.insert(id);
        if (const auto deleted = deletes.find(id); deleted != deletes.end()) {
            m_hidden.insert(deleted->second);
            m_hidden.insert(item);
            deletes.erase(deleted);
        } else {
            (boxes ? m_boxAddsAfter : m_personAddsAfter).emplace(id, item);
        }
        break;
    }
    case tk::tkEdit:
        if (m_personDeletes.count(ids.subjectPerson))
            m_hidden.insert(item);
        break;
    case tk::tkMove:
        if (m_boxDeletes.count(ids.subjectBox))
            m_hidden.insert(item);
        break;
    case tk::tkAssign:
        if (const auto assigned = m_assignedBoxes.find(ids.assignmentBox);
            assigned != m_assignedBoxes.end()) {
            m_hidden.insert(assigned->second);
            m_hidden.insert(item);
        } else if (ids.assignmentBox != -1) {
            m_assignedBoxes.emplace(ids.assignmentBox, item);
        }
        break;
    default:
        break;
    }
}

bool CEffectiveItemFilter::hiddenConcerns(const SIds &ids) const
{
    // A hidden add or delete of the assignment's person or of its box.
    return (ids.subjectPerson != -1 && m_hiddenPersons.count(ids.subjectPerson)) ||
           (ids.assignmentBox != -1 && m_hiddenBoxes.count(ids.assignmentBox));
}

bool CEffectiveItemFilter::passes(CTrackItem *item, const SIds &ids)
{
    namespace tk = track_kind;
    const bool hidden = m_hidden.count(item) != 0;
    switch (item->GetKind()) {
    case tk::tkEdit:
        return !m_personAdds.count(ids.subjectPerson) && !hidden;
    case tk::tkMove:
        return !m_otherAdds.count(ids.subjectBox) && !hidden;
    case tk::tkAssign: {
        constexpr int leftBox = 1;
        if (hidden || hiddenConcerns(ids))
            return false;
        return ids.assignmentSide == leftBox || m_tracking.CanReject(item);
    }
    default:
        return !hidden;
    }
}

std::vector<CTrackItem *> CEffectiveItemFilter::Select(const std::vector<XPtr<CTrackItem>> &items)
{
    for (const XPtr<CTrackItem> &item : items) {
        const SIds ids = idsOf(*item);
        m_ids.emplace(item.Get(), ids);
        classify(item.Get(), ids);
    }
    for (CTrackItem *hidden : m_hidden) {
        const int kind = hidden->GetKind();
        if (kind != track_kind::tkAdd && kind != track_kind::tkDelete)
            continue;
        const SIds &other = m_ids.at(hidden);
        if (other.subjectPerson != -1)
            m_hiddenPersons.insert(other.subjectPerson);
        if (other.subjectBox != -1)
            m_hiddenBoxes.insert(other.subjectBox);
    }
    std::vector<CTrackItem *> passed;
    for (const XPtr<CTrackItem> &item : items) {
        if (passes(item.Get(), m_ids.at(item.Get())))
            passed.push_back(item.Get());
    }
    return passed;
}

void CTracking::GetEffectiveItems(XPtr<XIterator> *out)
{
    if (!out)
        return;
    XPtr<CStdListIterator> list;
    list.Assign(new (std::nothrow) CStdListIterator());
    if (!list)
        return;
    CCanRejectCache answers(*this);
    CEffectiveItemFilter filter(*this);
    for (CTrackItem *item : filter.Select(m_items))
        list->append(static_cast<XObject *>(item));
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

} // namespace kvx
