#include "Corvalin/Clampings/Clamping.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace clamping_impl {

using ItemIterator = CListIterator<CClampingItem, std::vector<XPtr<CClampingItem>>>;

/// What a change of the rules tells a chart or the project that holds them.
constexpr int rulesChangedMask = 0x2000000;
constexpr int looksChangedMask = 0x2000;

auto positionOfItem(std::vector<XPtr<CClampingItem>> &items, const CDataUnknown *item)
{
    return std::find_if(items.begin(), items.end(), [item](const XPtr<CClampingItem> &held) {
        return static_cast<const CDataUnknown *>(held.Get()) == item;
    });
}

bool isCriteria(CDataUnknown *object)
{
    return object && object->GetClassId() == ciCriteria && object->GetId() != 0;
}

} // namespace clamping_impl

namespace {
const TClassCreator<CClamping> g_clampingCreator(ciClamping, "CClamping");
} // namespace

CClamping::CClamping(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
    , m_fieldDefFlag(holder && holder->GetClassId() == ciProject)
{}

CClamping::~CClamping() = default;

void CClamping::Finalize()
{
    m_items.clear();
    CDataTNamed::Finalize();
}

int CClamping::GetClassId()
{
    return ciClamping;
}

CDataFactory *CClamping::factory() const
{
    return GetDataFactory();
}

void CClamping::GetItems(XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new clamping_impl::ItemIterator(static_cast<XDataUnknown *>(this), m_items));
}

bool CClamping::GetItem(int id, XPtr<CClampingItem> *out) const
{
    for (const XPtr<CClampingItem> &item : m_items) {
        if (item->GetId() == id) {
            if (out)
                *out = item;
            return true;
        }
    }
    if (out)
        out->Release();
    return false;
}

bool CClamping::NewItem(XPtr<CClampingItem> *out, CClampingItem *before)
{
    if (out)
        out->Release();
    XChProject *project = ChProjectOf(this);
    if (!project)
        return false;
    const int id = project->NewCriteria(nullptr, -1);
    XPtr<CClampingItem> item;
    if (id == -1 || !GetItem(id, &item))
        return false;
    CDataUnknown *pair[2] = {item.Get(), before};
    SetFieldValue(tagPlaceBefore, pair, ciClampingItem);
    if (out)
        *out = item;
    return true;
}

void CClamping::GetChildren(int, XPtr<XIterator> *out)
{
    GetItems(out);
}

bool CClamping::FindChild(int, int id, XPtr<XObj> *out)
{
    XPtr<CClampingItem> item;
    const bool found = GetItem(id, &item);
    if (out)
        *out = XPtr<XObj>(static_cast<XDataUnknown *>(item.Get()));
    return found;
}

int CClamping::moveItem(int tag, const void *data, int count)
{
    if (!data || count != ciClampingItem)
        return 0;
    CDataUnknown *pair[2] = {nullptr, nullptr};
    std::memcpy(pair, data, sizeof pair);
    CDataUnknown *item = pair[0];
    CDataUnknown *anchor = pair[1];
    auto at = clamping_impl::positionOfItem(m_items, item);
    if (!item || item == anchor || at == m_items.end())
        return 0;
    if (anchor && clamping_impl::positionOfItem(m_items, anchor) == m_items.end())
        anchor = nullptr;
    CDataUnknown *previous = at == m_items.begin() ? nullptr : (at - 1)->Get();
    CDataUnknown *next = at + 1 == m_items.end() ? nullptr : (at + 1)->Get();
    if (tag == tagPlaceBefore && next == anchor)
        return 0;
    if (tag == tagPlaceAfter && previous == anchor)
        return 0;
    XPtr<CClampingItem> moved = *at;
    m_items.erase(at);
    auto target = anchor ? clamping_impl::positionOfItem(m_items, anchor) : m_items.end();
    if (tag == tagPlaceBefore)
        m_items.insert(target, moved);
    else
        m_items.insert(anchor ? target + 1 : m_items.begin(), moved);
    if (CDataFactory *recorder = factory())
        recorder->RecordRefSwapped(item, tag, anchor, previous);
    return 0;
}

// The one record of a clamping: the number of its rules, which files before the count was
// dropped carry and which is never read (the rules come as children). The name is the
// holder's business: it is never written.
struct CClampingFields
{
    static void writeItemCount(const CClamping &clamping, int tag, XAction &action)
    {
        if (fieldtable::WrittenVersion(action) >= CClamping::versionWithoutCount)
            return;
        const auto count = static_cast<std::int32_t>(clamping.m_items.size());
        action.OnField(tag, &count, 0);
    }
    static bool readItemCount(CClamping &, int, const void *, int) { return false; }

    static constexpr fieldtable::FieldRow<CClamping> rows[] = {
        {CClamping::tagItemCount, 0, nullptr, &writeItemCount, &readItemCount,
         fieldtable::EFieldValue::Codec, 0, "item-count"},
    };
};

int CClamping::ExchAttr(int tag, const void *data, int count)
{
    if (tag == tagPlaceBefore || tag == tagPlaceAfter)
        return moveItem(tag, data, count);
    int mask = 0;
    if (!fieldtable::ExchangeFieldRecord<CClamping>(CClampingFields::rows, *this, tag, data,
                                                    count, mask))
        mask = CDataTNamed::ExchAttr(tag, data, count);
    if (mask)
        model_services::NoteChange(this, mask);
    return 0;
}

ERecordFault CClamping::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CClamping>(CClampingFields::rows, tag))
        return fieldtable::CheckFieldRecord<CClamping>(CClampingFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CClamping::tellHolder()
{
    CDataUnknown *holder = GetHolder();
    CDataFactory *recorder = factory();
    if (!holder || !recorder)
        return;
    const int holderClass = holder->GetClassId();
    if (holderClass == ciProject || holderClass == ciChart) {
        recorder->RecordObjectChange(holder, clamping_impl::rulesChangedMask);
        recorder->RecordObjectChange(holder, clamping_impl::looksChangedMask);
    }
}

bool CClamping::AcceptChild(CDataUnknown *child)
{
    auto *item = ExactCast<CClampingItem>(child);
    if (!item)
        return false;
    tellHolder();
    if (GetItem(item->GetId(), nullptr))
        return false;
    m_items.emplace_back(item);
    return true;
}

void CClamping::RemoveChild(CDataUnknown *child)
{
    tellHolder();
    auto at = clamping_impl::positionOfItem(m_items, child);
    if (at == m_items.end())
        return;
    XPtr<CClampingItem> leaving = *at;
    m_items.erase(at);
    if (!leaving->IsDeleted())
        Delete(leaving.Get());
}

void CClamping::addItemFor(int criteriaId)
{
    CDataFactory *recorder = factory();
    XPtr<CDataUnknown> made;
    if (!recorder || GetItem(criteriaId, nullptr) ||
        !CDataHolder::CreateByClass(this, ciClampingItem, criteriaId, &made) || !made)
        return;
    recorder->InsertObject(made.Get());
}

bool CClamping::Attach()
{
    XPtr<CDataUnknown> keep(this);
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    if (!attached)
        return false;
    CDataFactory *recorder = factory();
    if (!recorder || model_services::IsReplayingHistory(this) || recorder->IsReadingRecords())
        return true;
    CDataUnknown *project = recorder->GetRoot();
    XPtr<XIterator> criterias;
    if (project)
        project->GetChildren(ciCriteria, &criterias);
    if (!criterias)
        return true;
    std::vector<int> ids;
    criterias->xiRestart();
    for (XPtr<XObj> criteria; criterias->Next(criteria);) {
        CDataUnknown *data = criteria->AsDataUnknown();
        if (clamping_impl::isCriteria(data))
            ids.push_back(data->GetId());
    }
    for (int id : ids)
        addItemFor(id);
    return true;
}

void CClamping::Detach()
{
    XPtr<CDataUnknown> keep(this);
    CDataFactory *recorder = factory();
    if (recorder && !model_services::IsReplayingHistory(this)) {
        while (!m_items.empty()) {
            const std::size_t before = m_items.size();
            recorder->DeleteObject(m_items.back().Get());
            if (m_items.size() == before)
                break; // the item would not leave: no endless loop over it
        }
    }
    // Recorded after the rules left, so that undo brings the set back before them.
    CDataUseGuard pin;
    pin.Pin(this, true);
    CDataTNamed::Detach();
    pin.Unpin();
}

void CClamping::OnObjectCreated(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (clamping_impl::isCriteria(object) && !model_services::IsReplayingHistory(this))
        addItemFor(object->GetId());
    for (const XPtr<CClampingItem> &item : std::vector<XPtr<CClampingItem>>(m_items))
        item->OnObjectCreated(subject);
}

void CClamping::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (clamping_impl::isCriteria(object) && !model_services::IsReplayingHistory(this)) {
        XPtr<CClampingItem> item;
        if (GetItem(object->GetId(), &item)) {
            if (CDataFactory *recorder = factory())
                recorder->DeleteObject(item.Get());
        }
    }
    for (const XPtr<CClampingItem> &item : std::vector<XPtr<CClampingItem>>(m_items))
        item->OnObjectDeleted(subject);
}

void CClamping::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    for (const XPtr<CClampingItem> &item : std::vector<XPtr<CClampingItem>>(m_items))
        item->OnFieldTypeChanged(fieldDef, oldType);
}

void CClamping::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CClamping>(CClampingFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
}

void CClamping::WriteChildren(XAction &action)
{
    for (const XPtr<CClampingItem> &item : m_items)
        action.OnChild(static_cast<XDataUnknown *>(item.Get()));
}

} // namespace kvx
