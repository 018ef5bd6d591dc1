#include "Corvalin/Scenarios/StagingAreaItem.h"

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

namespace staging_item_impl {

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

/// The nearest holder of `object` (itself included) of that class; null when none.
CDataUnknown *aboveOfClass(CDataUnknown *object, int classId)
{
    for (CDataUnknown *up = object; up; up = up->GetHolder()) {
        if (up->GetClassId() == classId)
            return up;
    }
    return nullptr;
}

std::int32_t readInt(const void *data)
{
    std::int32_t value = 0;
    if (data)
        std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace staging_item_impl

namespace {
const TClassCreator<CStagingAreaItem> g_stagingAreaItemCreator(ciStagingAreaItem,
                                                               "CStagingAreaItem");
}

CStagingAreaItem::CStagingAreaItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CStagingAreaItem::~CStagingAreaItem() = default;

int CStagingAreaItem::GetId()
{
    return CDataTNamed::GetId();
}

int CStagingAreaItem::GetClassId()
{
    return ciStagingAreaItem;
}

std::int64_t CStagingAreaItem::GetKey64()
{
    return -1;
}

bool CStagingAreaItem::HasName()
{
    return false;
}

void CStagingAreaItem::GetDisplayName(XVariant &)
{
    // Items are shown through their person; their own name is not shown.
}

CHierarchy *CStagingAreaItem::Hierarchy() const
{
    return FindHierarchy(GetHolder());
}

// ---- XChStagingAreaItem ----

bool CStagingAreaItem::GetPerson(XPtr<XChPerson> *out)
{
    if (!m_person)
        return false;
    if (out)
        *out = XPtr<XChPerson>(static_cast<XChPerson *>(m_person.Get()));
    return true;
}

bool CStagingAreaItem::GetParentItem(XPtr<XChStagingAreaItem> *out)
{
    CDataUnknown *holder = GetHolder();
    if (!holder || holder->GetClassId() != ciStagingAreaItem) {
        if (out)
            out->Release();
        return false;
    }
    return QueryFrom(static_cast<XObj *>(holder), out);
}

bool CStagingAreaItem::GetHierarchy(XPtr<XChHierarchy> *out)
{
    CHierarchy *hierarchy = Hierarchy();
    if (out)
        *out = XPtr<XChHierarchy>(hierarchy ? static_cast<XChHierarchy *>(hierarchy) : nullptr);
    return hierarchy != nullptr;
}

bool CStagingAreaItem::canMoveTo(CDataUnknown *holder) const
{
    if (!holder || holder->GetFactory() != GetFactory())
        return false;
    const int classId = holder->GetClassId();
    if (classId != ciStagingAreaItem && classId != ciHierarchy)
        return false;
    // Below itself the item would cut its branch off the tree.
    for (CDataUnknown *up = holder; up && up->GetClassId() == ciStagingAreaItem;
         up = up->GetHolder()) {
        if (up == this)
            return false;
    }
    // The person stays in its own scenario, and a holder refuses a second child of an id.
    CDataUnknown *self = const_cast<CStagingAreaItem *>(this);
    if (staging_item_impl::aboveOfClass(holder, ciScenario) !=
        staging_item_impl::aboveOfClass(self, ciScenario))
        return false;
    XPtr<XObj> sameId;
    return !holder->FindChild(ciStagingAreaItem, self->GetId(), &sameId) || !sameId;
}

bool CStagingAreaItem::MoveUnder(XObj *parent)
{
    CDataUnknown *target = parent ? staging_item_impl::dataOf(parent) : Hierarchy();
    if (!target)
        return false;
    if (target == GetHolder())
        return true;
    if (!canMoveTo(target))
        return false;
    SetFieldValue(newHolderTag, target, 0);
    return GetHolder() == target;
}

bool CStagingAreaItem::MoveBefore(XObj *sibling)
{
    CDataUnknown *other = staging_item_impl::dataOf(sibling);
    CDataUnknown *holder = GetHolder();
    if (!other || !holder || other == this || other->GetHolder() != holder)
        return false;
    CDataUnknown *pair[2] = {this, other};
    holder->SetFieldValue(placeBeforeTag, pair, ciStagingAreaItem);
    return true;
}

bool CStagingAreaItem::FindItem(int id, XPtr<XChStagingAreaItem> *out)
{
    XPtr<XObj> found;
    QueryNotified(ciStagingAreaItem, id, &found);
    return QueryFrom(found.Get(), out);
}

void CStagingAreaItem::GetItems(XPtr<XIterator> *out)
{
    if (!out)
        return;
    GetChildrenWatched(ciStagingAreaItem, out);
    if (!*out)
        out->Assign(new CFakeIterator);
}

int CStagingAreaItem::CreateItem(XPtr<XChStagingAreaItem> *out)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciStagingAreaItem);
    if (!QueryFrom(made ? static_cast<XObj *>(made.Get()) : nullptr, out) || !made)
        return -1;
    return made->GetId();
}

// ---- children ----

CDataUnknown *CStagingAreaItem::findItem(int id) const
{
    for (const auto &item : m_items) {
        if (item->GetId() == id)
            return item.Get();
    }
    return nullptr;
}

void CStagingAreaItem::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (classId != ciStagingAreaItem) {
        out->Release();
        return;
    }
    using ItemIterator = CListIterator<XPtr<CDataUnknown>, std::vector<XPtr<CDataUnknown>>>;
    out->Assign(new ItemIterator(static_cast<XChStagingAreaItem *>(this), m_items));
}

bool CStagingAreaItem::FindChild(int classId, int id, XPtr<XObj> *out)
{
    CDataUnknown *item = classId == ciStagingAreaItem ? findItem(id) : nullptr;
    if (out)
        *out = XPtr<XObj>(item ? static_cast<XObj *>(item) : nullptr);
    return item != nullptr;
}

bool CStagingAreaItem::AcceptChild(CDataUnknown *child)
{
    if (!child || child->GetClassId() != ciStagingAreaItem)
        return false;
    // The same child attached again (undo and redo replay arrivals) keeps its place.
    if (CDataUnknown *held = findItem(child->GetId()))
        return held == child;
    m_items.emplace_back(child);
    return true;
}

void CStagingAreaItem::RemoveChild(CDataUnknown *child)
{
    if (!child || child->GetClassId() != ciStagingAreaItem || !findItem(child->GetId()))
        return;
    XPtr<CDataUnknown> kept(child);
    std::erase_if(m_items, [child](const XPtr<CDataUnknown> &item) { return item.Get() == child; });
    CDataUnknown::Delete(child);
}

// ---- properties and value ----

bool CStagingAreaItem::GetProp(XProperty *property, bool mode)
{
    auto *style = dynamic_cast<XPropT<CStagingAreaItemStyle> *>(property);
    if (!style || property->GetPropId() != xpStagingAreaItemStyle)
        return CDataTNamed::GetProp(property, mode);
    const std::int32_t asked =
        style->m_members ? style->m_members : CStagingAreaItemStyle::AllMembers;
    style->m_members = 0;
    if (asked & CStagingAreaItemStyle::mFirstValue) {
        style->m_firstValue = m_stagingValue1;
        style->m_members |= CStagingAreaItemStyle::mFirstValue;
    }
    if (asked & CStagingAreaItemStyle::mSecondValue) {
        style->m_secondValue = m_stagingValue2;
        style->m_members |= CStagingAreaItemStyle::mSecondValue;
    }
    style->SetApplicableMembers(style->m_members);
    return true;
}

void CStagingAreaItem::SetProp(XProperty *property)
{
    auto *style = dynamic_cast<XPropT<CStagingAreaItemStyle> *>(property);
    if (!style || property->GetPropId() != xpStagingAreaItemStyle)
        return;
    if (style->m_members & CStagingAreaItemStyle::mFirstValue)
        SetFieldValue(firstValueTag, &style->m_firstValue, 0);
    if (style->m_members & CStagingAreaItemStyle::mSecondValue)
        SetFieldValue(secondValueTag, &style->m_secondValue, 0);
}

bool CStagingAreaItem::GetValue(XVariant &out)
{
    out.Clear();
    if (!m_person)
        return false;
    out.SetObject(static_cast<XObj *>(m_person.Get()));
    return out.GetKind() == xvObject;
}

void CStagingAreaItem::SetValue(const XVariant &value)
{
    const std::int32_t none = -1;
    if (value.GetKind() == xvEmpty) {
        SetFieldValue(personTag, &none, 0);
        return;
    }
    if (value.GetKind() != xvObject) {
        ReportStatus(-2);
        return;
    }
    CDataUnknown *object = staging_item_impl::dataOf(value.GetObject());
    if (!object) {
        SetFieldValue(personTag, &none, 0);
        return;
    }
    // A person of another scenario would be looked up by its id in this one: refused as well.
    if (object->GetClassId() != ciPerson || staging_item_impl::aboveOfClass(object, ciScenario) !=
                                                staging_item_impl::aboveOfClass(this, ciScenario)) {
        ReportStatus(-2);
        return;
    }
    const std::int32_t id = object->GetId();
    SetFieldValue(personTag, &id, 0);
}

// ---- records and messages ----

void CStagingAreaItem::notePersonIndexChange()
{
    CProjectServices *project = ProjectOf(this);
    XPtr<XChIndex> index;
    if (!project || !project->Document().BuiltInIndex(3, &index, true) || !index)
        return;
    if (CDataUnknown *data = staging_item_impl::dataOf(index.Get()))
        project->Notices().NoteChanged(data, itemChangedMask);
}

void CStagingAreaItem::takePerson(int personId)
{
    XPtr<CPerson> person;
    if (personId != -1) {
        CDataUnknown *scenario = staging_item_impl::aboveOfClass(Hierarchy(), ciScenario);
        XPtr<XObj> found;
        CDataUnknown *data = scenario && scenario->QueryNotified(ciPerson, personId, &found)
                                 ? staging_item_impl::dataOf(found.Get())
                                 : nullptr;
        person = XPtr<CPerson>(data ? data->AsPerson() : nullptr);
    }
    if (person.Get() == m_person.Get())
        return;
    XPtr<CPerson> former = m_person;
    if (former) {
        former->DetachStagingItem(this);
        m_person.Release();
    }
    if (person) {
        m_person = person;
        if (!person->AttachStagingItem(this)) {
            m_person.Release();
            person.Release();
        }
    }
    if (person.Get() == former.Get())
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordChangeShort(this, personTag, former.Get(), person.Get());
        factory->RecordObjectChange(this, itemChangedMask);
    }
    notePersonIndexChange();
}

void CStagingAreaItem::moveChild(int tag, CDataUnknown *child, CDataUnknown *neighbour)
{
    if (!child || child == neighbour)
        return;
    auto at = std::find_if(m_items.begin(), m_items.end(),
                           [child](const XPtr<CDataUnknown> &item) { return item.Get() == child; });
    if (at == m_items.end())
        return;
    XPtr<CDataUnknown> predecessor(at == m_items.begin() ? nullptr : std::prev(at)->Get());
    const bool last = std::next(at) == m_items.end();
    if (tag == placeBeforeTag ? (last ? !neighbour : std::next(at)->Get() == neighbour)
                              : predecessor.Get() == neighbour)
        return; // already there
    XPtr<CDataUnknown> moving = *at;
    m_items.erase(at);
    auto place = std::find_if(m_items.begin(), m_items.end(), [neighbour](const auto &item) {
        return neighbour && item.Get() == neighbour;
    });
    if (tag == placeBeforeTag)
        m_items.insert(place, moving);
    else if (place == m_items.end())
        m_items.insert(m_items.begin(), moving);
    else
        m_items.insert(std::next(place), moving);
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordRefSwapped(child, tag, neighbour, predecessor.Get());
        factory->RecordObjectChange(this, itemChangedMask);
    }
}

void CStagingAreaItem::changeHolder(CDataUnknown *newHolder)
{
    CDataUnknown *former = GetHolder();
    if (!newHolder || newHolder == former)
        return;
    // Taken out of its holder only where it can be taken in: an item handed to an object that
    // holds no items would be lost, attached to nothing.
    if (!canMoveTo(newHolder)) {
        ReportStatus(-2);
        return;
    }
    XPtr<CDataUnknown> self(this);
    XPtr<CDataUnknown> keptFormer(former);
    // To the end of the former holder's list first, so that undoing the change of holder
    // (which puts the item back at the end) and then that move gives it its former place.
    if (former && !model_services::IsReplayingHistory(this)) {
        CDataUnknown *pair[2] = {this, nullptr};
        former->SetFieldValue(placeBeforeTag, pair, ciStagingAreaItem);
    }
    // Not attached while the former holder lets go, so that letting go does not delete it.
    clearStateBits(dsAttached);
    if (former)
        former->RemoveChild(this);
    setHolder(newHolder);
    clearStateBits(dsDeleted);
    setStateBits(dsAttached);
    if (!newHolder->AcceptChild(this)) {
        setHolder(former);
        if (former)
            former->AcceptChild(this);
        ReportStatus(-2);
        return;
    }
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChangeShort(this, newHolderTag, former, newHolder);
    notePersonIndexChange();
}

// The records of a staging-area item, in the order they are written: its person's id while it
// holds one, then its two values, each recorded for undo when a record changes it. The moves
// and the change of holder are structural writes, never stored.
struct CStagingAreaItemFields
{
    static void writePerson(const CStagingAreaItem &item, int tag, XAction &action)
    {
        if (!item.m_person)
            return;
        const std::int32_t id = item.m_person->GetId();
        action.OnField(tag, &id, 0);
    }
    static bool readPerson(CStagingAreaItem &item, int, const void *data, int)
    {
        if (data)
            item.takePerson(staging_item_impl::readInt(data));
        return false;
    }
    static XObj *namedPerson(const CStagingAreaItem &item)
    {
        CPerson *person = item.m_person.Get();
        return person ? static_cast<XChPerson *>(person) : nullptr;
    }

    static constexpr fieldtable::FieldRow<CStagingAreaItem> rows[] = {
        {CStagingAreaItem::personTag, 0, nullptr, &writePerson, &readPerson,
         fieldtable::EFieldValue::ObjectId, 0, "person", &namedPerson},
        fieldtable::recorded<&CStagingAreaItem::m_stagingValue1>(CStagingAreaItem::firstValueTag, 0,
                                                                 "first-value"),
        fieldtable::recorded<&CStagingAreaItem::m_stagingValue2>(CStagingAreaItem::secondValueTag,
                                                                 0, "second-value"),
    };
};

int CStagingAreaItem::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CStagingAreaItem>(CStagingAreaItemFields::rows, *this, tag,
                                                          data, count, changed))
        return 0;
    switch (tag) {
    case placeBeforeTag:
    case placeAfterTag:
        if (data && count == ciStagingAreaItem) {
            auto *const *pair = static_cast<CDataUnknown *const *>(data);
            moveChild(tag, pair[0], pair[1]);
        }
        return 0;
    case newHolderTag:
        changeHolder(static_cast<CDataUnknown *>(const_cast<void *>(data)));
        return 0;
    default:
        return tag >= 0 ? CDataTNamed::ExchAttr(tag, data, count) : 0;
    }
}

ERecordFault CStagingAreaItem::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CStagingAreaItem>(CStagingAreaItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CStagingAreaItem>(CStagingAreaItemFields::rows, tag,
                                                              data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

// ---- life ----

bool CStagingAreaItem::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

void CStagingAreaItem::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        // To the end of the holder's list first, so that undoing the deletion puts the item
        // back behind its former predecessor.
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(placeBeforeTag, pair, ciStagingAreaItem);
        }
        if (m_person) {
            const std::int32_t none = -1;
            SetFieldValue(personTag, &none, 0);
        }
        model_services::DeleteEachChild(this, [this]() -> CDataUnknown * {
            return m_items.empty() ? nullptr : m_items.front().Get();
        });
    }
    CDataUseGuard pin;
    pin.Pin(this, true);
    CDataTNamed::Detach();
    pin.Unpin();
}

void CStagingAreaItem::Finalize()
{
    m_items.clear();
    m_person.Release();
    CDataTNamed::Finalize();
}

// ---- stored form ----

void CStagingAreaItem::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CStagingAreaItem>(CStagingAreaItemFields::rows, *this, action);
    CDataTNamed::WriteHeader(action);
}

void CStagingAreaItem::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CStagingAreaItem>(CStagingAreaItemFields::rows, *this, action,
                                                    fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

void CStagingAreaItem::WriteChildren(XAction &action)
{
    for (const auto &item : m_items)
        action.OnChild(static_cast<XObj *>(item.Get()));
    CDataTNamed::WriteChildren(action);
}

} // namespace kvx
