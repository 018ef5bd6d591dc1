#include "Corvalin/Persons/Person.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/RuleCacheEpoch.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/PersonLinks.h"
#include "Corvalin/Persons/StagingParents.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvx {

namespace person_impl {

int personRecordId(XChRecord *record)
{
    CDataUnknown *data = record ? record->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

} // namespace person_impl

// The words on either side of a line break stay apart.
QString CPerson::OneLineName(const QString &text)
{
    QString line;
    line.reserve(text.size());
    bool inBreak = false;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            if (!inBreak)
                line.append(u' ');
            inBreak = true;
            continue;
        }
        inBreak = false;
        line.append(c);
    }
    // A break at either end would leave a blank there, which a name never starts or ends with.
    return line.trimmed();
}

/// Persons are placed on the engine heap in a group of their own: reading one field of every
/// box meets them one after the other, and the records made alternately with them stay side by
/// side with each other.
class CPersonCreator final : public CDataHolder::Creator
{
public:
    CPersonCreator()
        : Creator(ciPerson, sizeof(CPerson), "CPerson")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new (EngineHeapGroup{engineHeapPersons}) CPerson(holder, id), out);
    }
};
namespace {
const CPersonCreator g_personCreator;
}

CPerson::CPerson(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CPerson::~CPerson() = default;

// A generated organisation holds a person a record: its size is that of its heap class.
static_assert(sizeof(CPerson) <= 192, "a person fits the 192-byte class of the engine heap");

int CPerson::GetClassId()
{
    return ciPerson;
}

std::int64_t CPerson::GetKey64()
{
    return (static_cast<std::int64_t>(projectKeyFamily) << 32) |
           static_cast<std::uint32_t>(m_number);
}

void CPerson::SetKeyNumber(int number)
{
    StoreKeyNumber(number, &m_number);
}

int CPerson::GetScenarioId()
{
    CDataUnknown *holder = GetHolder();
    return holder && holder->GetClassId() == ciScenario ? holder->GetId() : -1;
}

XStagingParents *CPerson::stagingParents() const
{
    for (CDataUnknown *up = GetHolder(); up; up = up->GetHolder()) {
        if (up->GetClassId() != ciScenario)
            continue;
        // Every person's first link asks this: the engine's scenario without a run-time cast.
        return person_links::StagingParentsOf(up);
    }
    return nullptr;
}

CPerson *CPerson::stagingParent() const
{
    XStagingParents *parents = stagingParents();
    CDataUnknown *parent =
        parents ? parents->GetStagingParentOf(const_cast<CPerson *>(this)) : nullptr;
    return parent ? parent->AsPerson() : nullptr;
}

// ---- links ----

CRecord *CPerson::OwnRecordAt(std::size_t at) const
{
    XChRecord *record = at < m_records.size() ? m_records[at] : nullptr;
    CDataUnknown *data = record ? record->AsDataUnknown() : nullptr;
    return data ? data->AsRecord() : nullptr;
}

void CPerson::AttachRecord(XChRecord *record)
{
    if (!record)
        return;
    if (hasNoLinks())
        SetFieldValue(linksChangedTag, nullptr, 0);
    if (CDataUnknown *hierarchy = person_links::HierarchyOfRecord(record))
        person_links::NoteRecordPerson(hierarchy, person_impl::personRecordId(record), GetId());
    // The person's boxes are more now: the next reset of their rule caches is not skipped.
    rule_cache_epoch::Advance();
    m_records.push_back(record);
}

void CPerson::DetachRecord(XChRecord *record)
{
    m_records.erase(record);
    const int recordId = person_impl::personRecordId(record);
    const bool sameIdLeft =
        std::any_of(m_records.begin(), m_records.end(), [recordId](XChRecord *other) {
            return person_impl::personRecordId(other) == recordId;
        });
    if (!sameIdLeft) {
        if (CDataUnknown *hierarchy = person_links::HierarchyOfRecord(record))
            person_links::ForgetRecordPerson(hierarchy, recordId);
    }
}

bool CPerson::AttachStagingItem(CDataUnknown *item)
{
    if (!item)
        return false;
    if (hasNoLinks())
        SetFieldValue(linksChangedTag, nullptr, 0);
    if (!m_stagingItems)
        m_stagingItems = std::make_unique<std::vector<CDataUnknown *>>();
    if (std::find(m_stagingItems->begin(), m_stagingItems->end(), item) != m_stagingItems->end())
        return false;
    m_stagingItems->push_back(item);
    return true;
}

void CPerson::DetachStagingItem(CDataUnknown *item)
{
    if (!m_stagingItems)
        return;
    auto at = std::find(m_stagingItems->begin(), m_stagingItems->end(), item);
    if (at != m_stagingItems->end())
        m_stagingItems->erase(at);
}

const std::vector<CDataUnknown *> &CPerson::noStagingItems()
{
    static const std::vector<CDataUnknown *> none;
    return none;
}

void CPerson::GetRecords(XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CListIterator<XChRecord, CPersonRecordList>(static_cast<XChPerson *>(this),
                                                                    m_records));
}

CDataUnknown *CPerson::hierarchyOfChart(XObj *chart) const
{
    XPtr<XChart> typed;
    XPtr<XChHierarchy> hierarchy;
    if (!QueryFrom(chart, &typed) || !typed || typed->GetHierarchy(&hierarchy) == -1 || !hierarchy)
        return nullptr;
    CDataUnknown *found = hierarchy->AsDataUnknown();
    found = person_links::IsHierarchy(found) ? found : nullptr;
    // A chart of another scenario places nobody of this one.
    return found && found->GetHolder() == GetHolder() ? found : nullptr;
}

CDataUnknown *CPerson::stagingItemIn(CDataUnknown *hierarchy) const
{
    for (CDataUnknown *item : StagingItems()) {
        for (CDataUnknown *up = item; up; up = up->GetHolder()) {
            if (person_links::IsHierarchy(up)) {
                if (up == hierarchy)
                    return item;
                break;
            }
        }
    }
    return nullptr;
}

bool CPerson::GetStagingItem(XObj *chart, XPtr<XObj> *out)
{
    CDataUnknown *hierarchy = chart ? hierarchyOfChart(chart) : nullptr;
    CDataUnknown *item = hierarchy ? stagingItemIn(hierarchy) : nullptr;
    if (out)
        *out = XPtr<XObj>(item ? static_cast<XDataUnknown *>(item) : nullptr);
    return item != nullptr;
}

bool CPerson::IsOrphan(XObj *chart)
{
    if (!chart)
        return hasNoLinks();
    CDataUnknown *hierarchy = hierarchyOfChart(chart);
    if (!hierarchy)
        return true;
    for (XChRecord *record : m_records) {
        XPtr<XIterator> boxes;
        if (!person_links::RecordPositions(hierarchy, person_impl::personRecordId(record), &boxes))
            continue;
        XPtr<XObj> element;
        while (boxes && boxes->Next(element)) {
            XPtr<XChRecordBox> box(element.Get());
            XPtr<XChRecord> shown;
            XPtr<XChPerson> person;
            if (box && box->GetRecord(&shown) && shown && shown->GetPerson(&person) &&
                person.Get() == static_cast<XChPerson *>(this))
                return false;
        }
    }
    return !hasStagingItemIn(hierarchy);
}

bool CPerson::IsInStagingArea(XObj *chart)
{
    if (!chart)
        return m_records.empty() && !StagingItems().empty();
    CDataUnknown *hierarchy = hierarchyOfChart(chart);
    return hierarchy && hasStagingItemIn(hierarchy);
}

// ---- staging tree ----

bool CPerson::GetStagingParent(XPtr<XChPerson> *out)
{
    CPerson *parent = stagingParent();
    if (out)
        *out = XPtr<XChPerson>(parent ? static_cast<XChPerson *>(parent) : nullptr);
    return parent != nullptr;
}

bool CPerson::GetStagingChildren(XPtr<XIterator> *out)
{
    XStagingParents *parents = stagingParents();
    const std::vector<CDataUnknown *> children =
        parents ? parents->GetStagingChildrenOf(this) : std::vector<CDataUnknown *>{};
    if (children.empty()) {
        if (out)
            out->Release();
        return false;
    }
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (CDataUnknown *child : children)
        list->append(static_cast<XObj *>(child));
    list->xiRestart();
    if (out)
        *out = XPtr<XIterator>(list.Get());
    return true;
}

int CPerson::setStagingParent(CDataUnknown *parentObject)
{
    XStagingParents *parents = stagingParents();
    auto *parent = parentObject ? parentObject->AsPerson() : nullptr;
    if (!parents || !hasNoLinks() || (parentObject && !parent))
        return 0;
    CPerson *current = stagingParent();
    if (current == parent)
        return 0;
    // A person made its own ancestor would cut its branch off the tree and make every walk up
    // the tree endless: such a parent is refused.
    for (CPerson *up = parent; up; up = up->stagingParent()) {
        if (up == this) {
            ReportStatus(-2);
            return 0;
        }
    }
    parents->SetStagingParentOf(this, parent);
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChangeShort(this, stagingParentTag, current, parent);
    model_services::NoteChange(this, stagingChangedMask);
    return 0;
}

void CPerson::linksChanged()
{
    if (XStagingParents *parents = stagingParents()) {
        // The data is the parent as the persistent object, the form undo hands back.
        CDataUnknown *grandParent = stagingParent();
        for (CDataUnknown *child : parents->GetStagingChildrenOf(this))
            child->SetFieldValue(stagingParentTag, grandParent, 0);
    }
    SetFieldValue(stagingParentTag, nullptr, 0);
}

int CPerson::ExchAttr(int tag, const void *data, int count)
{
    if (tag == stagingParentTag && hasNoLinks())
        return setStagingParent(static_cast<CDataUnknown *>(const_cast<void *>(data)));
    if (tag == linksChangedTag) {
        linksChanged();
        return 0;
    }
    if (tag == tableEntryTag) {
        replayTableEntry(data, count);
        return 0;
    }
    if (tag == tableFoldTag || tag == tableFoldDesignatedTag) {
        replayTableFold(data, count, tag == tableFoldDesignatedTag);
        return 0;
    }
    if (tag == stagingParentTag)
        return 0; // a placed person takes no staging parent
    if (const int mask = CDataTNamed::ExchAttr(tag, data, count))
        model_services::NoteChange(this, mask);
    return 0;
}

ERecordFault CPerson::CheckField(int tag, const void *data, int count)
{
    // The staging parent and the notice of the links are the person's own messages (the first
    // carries an object's address), never stored, nor is a table entry's undo record: a record
    // of any of them from outside is refused.
    if (tag == stagingParentTag || tag == linksChangedTag || tag == tableEntryTag ||
        tag == tableFoldTag || tag == tableFoldDesignatedTag)
        return ERecordFault::OutOfRange;
    return CDataTNamed::CheckField(tag, data, count);
}

// ---- field values ----

void CPerson::GetChildren(int /*classId*/, XPtr<XIterator> *out)
{
    if (!out)
        return;
    // Whoever asks for the values as objects gets objects.
    materialiseAllValues();
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (std::size_t index = 0; index < m_values.size(); ++index)
        list->append(static_cast<XObj *>(m_values.ValueAt(index)));
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

void CPerson::GetFieldValues(XPtr<XIterator> *out)
{
    GetChildrenWatched(ciFieldVal, out);
}

bool CPerson::FindChild(int /*classId*/, int id, XPtr<XObj> *out)
{
    CDataUnknown *value = m_values.ValueOf(id);
    if (!value)
        value = materialiseValue(id);
    if (out)
        *out = XPtr<XObj>(value ? static_cast<XObj *>(value) : nullptr);
    return value != nullptr;
}

bool CPerson::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int id = child->GetId();
    settleTableRecords(); // the table's entries put off are recorded before the object joins
    // A value made otherwise than from the stand-in leaves the stand-in nobody's.
    releaseStandIn(id, child);
    // The first value's block has room for every field: a person's fields fill in one by one.
    CProjectServices *project = m_values.empty() ? ProjectOf(this) : nullptr;
    m_values.Set(id, child, project ? project->Fields().FieldDefsInOrder().size() : 0);
    // The object stands for the field now. One that joins in a recorded step goes back into
    // the table once nobody else holds it; what a reader fills with nothing recorded stays an
    // object, as it was read (folding a whole chart's values at the end of its open took longer
    // than reading them).
    m_table.Remove(id);
    if (CDataFactory *factory = model_services::FactoryOf(this);
        factory && !factory->IsRecordingOff())
        noteValuesForFold();
    return true;
}

void CPerson::RemoveChild(CDataUnknown *child)
{
    if (!child || !m_values.ValueOf(child->GetId()))
        return;
    XPtr<CDataUnknown> held = m_values.Take(child->GetId());
    CDataUnknown::Delete(child);
}

void CPerson::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *data = subject ? subject->AsDataUnknown() : nullptr;
    if (!data || data->GetClassId() != ciFieldDef)
        return;
    releaseStandIn(data->GetId(), nullptr);
    // A value kept in the table is deleted as an object, recorded for undo.
    CDataUnknown *value = m_values.ValueOf(data->GetId());
    if (!value)
        value = materialiseValue(data->GetId());
    if (!value)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->DeleteObject(value);
}

bool CPerson::IsBlank()
{
    XPtr<XIterator> values;
    GetFieldValues(&values);
    XPtr<XObj> next;
    while (values && values->Next(next)) {
        CDataUnknown *value = next ? next->AsDataUnknown() : nullptr;
        XVariant held;
        if (!value || !value->GetValue(held))
            continue;
        switch (held.GetKind()) {
        case xvText:
            if (!held.GetText().isEmpty())
                return false;
            break;
        case xvMoney:
        case xvAmount:
        case xvDate:
            return false;
        case xvObject:
            if (held.GetObject())
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// ---- life ----

void CPerson::ReleaseLinks()
{
    if (model_services::IsReplayingHistory(this))
        return;
    // Each loop relies on the callee taking the entry out; one that stays ends the loop.
    while (!StagingItems().empty()) {
        CDataUnknown *item = StagingItems().front();
        item->SetValue(XVariant());
        if (!StagingItems().empty() && StagingItems().front() == item)
            break;
    }
    while (!m_records.empty()) {
        XChRecord *record = m_records.back();
        const std::size_t before = m_records.size();
        if (CDataUnknown *data = record->AsDataUnknown())
            data->SetValue(XVariant());
        if (m_records.size() >= before)
            break;
    }
    SetFieldValue(linksChangedTag, nullptr, 0);
}

namespace person_impl {
/// What deleting a person does first: its links go, its staging children move up. The rest
/// of the deletion is tracked as the removal of a person.
class CPersonUncompleteTrackHelper final : public IExternAction
{
public:
    explicit CPersonUncompleteTrackHelper(CPerson &person)
        : m_operation(released(person), track_kind::tkPersonRemoved)
        , m_step(&person, track_kind::tkPersonRemoved)
    {}

private:
    static CPerson *released(CPerson &person)
    {
        person.ReleaseLinks();
        return &person;
    }

    CTrackOperationGuard m_operation;
    CTrackStepGuard m_step;
};
} // namespace person_impl

std::unique_ptr<IExternAction> CPerson::GetExternActionPtr(EExtAction action)
{
    if (action == eaDelete)
        return std::make_unique<person_impl::CPersonUncompleteTrackHelper>(*this);
    return {};
}

bool CPerson::Attach()
{
    CDataUseGuard pin(this);
    // Everything a new person brings along is tracked as the addition of a person.
    CTrackOperationGuard operation(this, track_kind::tkPersonAdded);
    CTrackStepGuard step(this, track_kind::tkPersonAdded);
    if (!model_services::IsReplayingHistory(this))
        m_number = model_services::NextSerialNumber(this);
    const bool attached = CDataTNamed::Attach();
    // A person made in a recorded step records the values it is given there in one record.
    if (attached && !model_services::IsReplayingHistory(this))
        putOffTableRecords(model_services::FactoryOf(this));
    pin.UnpinNoted();
    return attached;
}

void CPerson::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this, true);
    settleTableRecords(); // the values it was given are recorded before its departure
    if (!model_services::IsReplayingHistory(this)) {
        CDataFactory *factory = model_services::FactoryOf(this);
        // Every value goes as an object when its deletion is recorded for undo; with nothing
        // recorded (a project taken apart) the table's entries simply go.
        if (factory && !factory->IsRecordingOff())
            materialiseAllValues();
        else
            m_table.Clear();
        while (factory && !m_values.empty()) {
            const std::size_t before = m_values.size();
            factory->DeleteObject(m_values.ValueAt(0));
            if (m_values.size() >= before)
                break;
        }
    }
    releaseStandIns();
    CDataTNamed::Detach();
    pin.Unpin();
}

void CPerson::Finalize()
{
    releaseStandIns();
    m_values.clear();
    m_table.Clear();
    m_tableAside.Clear();
    m_records.clear();
    m_stagingItems.reset();
    CDataTNamed::Finalize();
}

void CPerson::ForEachBox(void (*visit)(CPosition &box, void *context), void *context) const
{
    for (XChRecord *record : m_records) {
        // By index: a visit may not add boxes, but it must not read a moved list either.
        if (person_links::VisitOwnPositions(record, visit, context))
            continue;
        XPtr<XIterator> boxes;
        record->GetPositions(&boxes);
        XPtr<XObj> next;
        while (boxes && boxes->Next(next)) {
            CDataUnknown *data = next ? next->AsDataUnknown() : nullptr;
            if (CPosition *box = data ? data->AsBox() : nullptr)
                visit(*box, context);
        }
    }
}

} // namespace kvx
