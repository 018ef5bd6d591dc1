#include "Corvalin/Hierarchy/Record.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Hierarchy/BackBoneDown.h"
#include "Corvalin/Hierarchy/BackBonePeer.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/RecordLifeHelpers.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/RuleCacheEpoch.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace kvx {

namespace record_file {
/// Change masks the record reports.
constexpr int ownFieldChanged = 4;
constexpr int recordsOfHierarchyChanged = 0x20000;
constexpr int chartPersonsChanged = 0x4000000;
constexpr int boxPersonChanged = 0x2000;
constexpr int subChartBoxChanged = 64;

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

/// Reports `mask` on `object` once a step (see CDataFactory::RecordObjectChangeOnce).
void noteOnce(CDataUnknown *object, int mask)
{
    if (CDataFactory *factory = object ? model_services::FactoryOf(object) : nullptr)
        factory->RecordObjectChangeOnce(object, mask);
}

/// The hierarchy's records gained their first box or lost their last one.
void noteHierarchyOnce(CDataUnknown *hierarchy)
{
    noteOnce(hierarchy, recordsOfHierarchyChanged);
}

/// The record's boxes as the model interface hands them out; holds the record, which keeps
/// the list alive while the iterator lives.
class CShownBoxIterator final : public CObj, public XIterator
{
public:
    CShownBoxIterator(XObj *owner, const CRecordBoxList &list)
        : m_owner(owner)
        , m_list(list)
    {}

    bool xiGetNext(XObj **out) override
    {
        if (m_at >= m_list.size()) {
            *out = nullptr;
            return false;
        }
        XObj *element = m_list[m_at++].box;
        if (element)
            element->AddRef();
        *out = element;
        return element != nullptr;
    }
    bool xiRestart() override
    {
        m_at = 0;
        return !m_list.empty();
    }
    long xiGetSize() override { return static_cast<long>(m_list.size()); }

private:
    ~CShownBoxIterator() override = default;

    XPtr<XObj> m_owner;
    const CRecordBoxList &m_list;
    std::size_t m_at = 0;
};
} // namespace record_file

namespace {
const TClassCreator<CRecord> g_recordCreator(ciRecord, "CRecord");
}

CRecord::CRecord(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CRecord::~CRecord() = default;

int CRecord::GetPeers(XPtr<XIterator> *out)
{
    XPtr<CBackBonePeer> peers;
    peers.Assign(new CBackBonePeer(*this));
    const int count = static_cast<int>(peers->Count());
    if (out)
        *out = XPtr<XIterator>(peers.Get());
    return count;
}

int CRecord::GetDown(XPtr<XIterator> *out)
{
    XPtr<CBackBoneDown> down;
    down.Assign(new CBackBoneDown(*this));
    const int count = static_cast<int>(down->Count());
    if (out)
        *out = XPtr<XIterator>(down.Get());
    return count;
}

int CRecord::AppendDown(std::vector<XObj *> &below)
{
    const std::size_t before = below.size();
    CBackBoneDown::AppendRecordsBelow(*this, below);
    return static_cast<int>(below.size() - before);
}

bool CRecord::GetHierarchy(XPtr<XChHierarchy> *out)
{
    CDataUnknown *holder = GetHolder();
    return QueryFrom(holder ? static_cast<XObj *>(holder) : nullptr, out) && holder->GetId() != -1;
}

bool CRecord::GetScenario(XPtr<XChScenario> *out)
{
    CDataUnknown *holder = GetHolder();
    CDataUnknown *scenario = holder ? holder->GetHolder() : nullptr;
    return QueryFrom(scenario ? static_cast<XObj *>(scenario) : nullptr, out) &&
           scenario->GetId() != -1;
}

int CRecord::GetLevel()
{
    // A loop, not a recursion: the depth of an organisation is not bounded.
    int level = 0;
    XPtr<XChRecord> current(static_cast<XChRecord *>(this));
    while (current) {
        XPtr<XChBackBone> superior;
        current->GetSuperior(&superior);
        ++level;
        XPtr<XChRecord> next(superior.Get());
        if (!next || next.Get() == current.Get())
            break;
        current = std::move(next);
    }
    return level;
}

int CRecord::GetSuperior(XPtr<XChBackBone> *out)
{
    XPtr<XChPosition> manager;
    XChRecordBox *first = FirstBox();
    const int kind = first ? first->GetManagerAll(&manager) : -1;
    XPtr<XChRecordBox> managerBox(manager.Get());
    XPtr<XChRecord> managerRecord;
    if (kind == -1 || !managerBox || !managerBox->GetRecord(&managerRecord)) {
        CDataUnknown *holder = GetHolder();
        QueryFrom(holder ? static_cast<XObj *>(holder) : nullptr, out);
        return -1;
    }
    if (out)
        *out = XPtr<XChBackBone>(managerRecord.Get());
    return kind;
}

int CRecord::GetKind()
{
    if (HasOwnKindFlag())
        return 1;
    XChRecordBox *first = FirstBox();
    return first ? first->GetKind() : -1;
}

bool CRecord::GetPosition(XObj *chart, XPtr<XChPosition> *out)
{
    XChRecordBox *first = FirstBox();
    if (!first) {
        if (out)
            out->Release();
        return false;
    }
    return first->GetTwin(chart, out);
}

void CRecord::GetPositions(XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new record_file::CShownBoxIterator(static_cast<XChRecord *>(this), m_positions));
}

CPerson *CRecord::OwnPerson() const
{
    CDataUnknown *data = m_person ? m_person->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

bool CRecord::GetPerson(XPtr<XChPerson> *out)
{
    if (out)
        *out = m_person;
    return m_person.Get() != nullptr;
}

XChPosition *CRecord::GetBoxInSubChart(XChSubChart *subChart)
{
    XObj *wanted = subChart;
    for (const ShownBox &shown : m_positions) {
        XChPosition *box = shown.box;
        XPtr<XObj> holding;
        if (box->GetSubChart(&holding) && holding.Get() == wanted)
            return box;
    }
    return nullptr;
}

XChAuxBox *CRecord::GetAuxBoxOf(XChPosition *box)
{
    XPtr<XChRecordBox> recordBox(box);
    XPtr<XChRecord> record;
    if (recordBox && recordBox->GetRecord(&record)) {
        if (auto *end = dynamic_cast<XChAuxBox *>(record.Get()))
            return end; // the hierarchy holds the record
    }
    return dynamic_cast<XChAuxBox *>(GetHolder());
}

int CRecord::GetAuxId()
{
    return GetId();
}

int CRecord::GetClassId()
{
    return ciRecord;
}

bool CRecord::GetValue(XVariant &out)
{
    out.Clear();
    if (!m_person)
        return false;
    out.SetObject(m_person.Get());
    return true;
}

void CRecord::SetValue(const XVariant &value)
{
    CTrackOperationGuard assignment(this, track_kind::tkPersonAssigned);
    // The assignment is a step of its own kind: its doing is replayed as an assignment.
    CTrackStepGuard assigningStep(this, track_kind::tkPersonAssigned);
    if (value.GetKind() == xvEmpty) {
        const std::int32_t none = -1;
        SetFieldValue(personTag, &none, 0);
        return;
    }
    if (value.GetKind() == xvObject) {
        XObj *object = value.GetObject();
        XPtr<XChPerson> person(object);
        CDataUnknown *data = record_file::dataOf(object);
        if (!object || (person && data)) {
            const std::int32_t id = object ? data->GetId() : -1;
            SetFieldValue(personTag, &id, 0);
            return;
        }
    }
    if (CDataHolder *factory = GetFactory())
        factory->SetResult(-2, false);
}

// The records of a record, from the file version that first carried them: the person's id
// while a person is linked, and the flag byte. Both codecs note their own change; a record
// answers 0 for every record, as it always has.
struct CRecordFields
{
    // Written while a person is linked; read whenever it comes.
    static void writePerson(const CRecord &record, int tag, XAction &action)
    {
        if (!record.m_person)
            return;
        const std::int32_t id = record.PersonId();
        action.OnField(tag, &id, 0);
    }
    static bool readPerson(CRecord &record, int, const void *data, int)
    {
        if (!data)
            return false;
        std::int32_t id = -1;
        std::memcpy(&id, data, sizeof id);
        record.linkPerson(id);
        return false;
    }
    static XObj *namedPerson(const CRecord &record) { return record.m_person.Get(); }
    static void remapPerson(CRecord &record, XRecache &mapper)
    {
        CDataUnknown *person = record.personObject();
        if (!person)
            return;
        CDataUnknown *replacement = Recached(mapper, person);
        if (replacement == person)
            return;
        // Only a person of the record's own project can be linked; anything else is dropped.
        const bool own = replacement && replacement->GetFactory() == record.GetFactory() &&
                         replacement->GetClassId() == ciPerson;
        record.linkPerson(own ? replacement->GetId() : -1);
    }
    static void writeFlags(const CRecord &record, int tag, XAction &action)
    {
        action.OnField(tag, &record.m_flags, 0);
    }
    static bool readFlags(CRecord &record, int, const void *data, int)
    {
        if (data)
            record.changeFlags(*static_cast<const std::uint8_t *>(data));
        return false;
    }

    static constexpr int since = fieldtable::carriedFrom(CRecord::fieldsFromVersion);
    static constexpr fieldtable::FieldRow<CRecord> rows[] = {
        {CRecord::personTag, since, nullptr, &writePerson, &readPerson,
         fieldtable::EFieldValue::ObjectId, record_file::boxPersonChanged, "person", &namedPerson,
         &remapPerson},
        {CRecord::flagsTag, since, nullptr, &writeFlags, &readFlags,
         fieldtable::EFieldValue::Scalar, record_file::ownFieldChanged, "flags"},
    };
};

int CRecord::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    // A record a table row does not describe is not the record's: it is passed over.
    fieldtable::ExchangeFieldRecord<CRecord>(CRecordFields::rows, *this, tag, data, count, changed);
    return 0;
}

ERecordFault CRecord::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CRecord>(CRecordFields::rows, tag, data, count);
}

std::unique_ptr<IExternAction> CRecord::GetExternActionPtr(EExtAction action)
{
    if (action == eaCreate)
        return std::make_unique<CRecordCreateHelper>(*this);
    if (action == eaDelete)
        return std::make_unique<CRecordDeleteHelper>(*this);
    return {};
}

bool CRecord::Attach()
{
    CDataUseGuard pin(this);
    bool attached = false;
    {
        // What GetExternActionPtr(eaCreate) hands out, held on the stack: every record that
        // joins its hierarchy (a read or a copy brings them by the hundred thousand) passes here.
        CRecordCreateHelper helper(*this);
        attached = CDataHolded::Attach();
    }
    pin.UnpinNoted();
    return attached;
}

void CRecord::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this, true);
    if (m_auxEnds && !model_services::IsReplayingHistory(this)) {
        // The auxiliary lines that end here cannot stay without their end; each deleted format
        // takes itself out of the list.
        CDataFactory *factory = model_services::FactoryOf(this);
        for (auto &ends : m_auxEnds->ends) {
            while (!ends.empty()) {
                CDataUnknown *format = ends.front();
                if (factory)
                    factory->DeleteObject(format);
                // A format that did not take itself out must not stall the loop.
                if (!ends.empty() && ends.front() == format)
                    ends.erase(ends.begin());
            }
        }
    }
    CDataHolded::Detach();
    pin.Unpin();
}

void CRecord::Finalize()
{
    m_person.Release();
    m_positions.clear();
    m_firstBox = nullptr;
    CDataHolded::Finalize();
}

void CRecord::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CRecord>(CRecordFields::rows, *this, mapper);
}

void CRecord::WriteHeader(XAction &action)
{
    fieldtable::ListFieldReferences<CRecord>(CRecordFields::rows, *this, action);
    CDataHolded::WriteHeader(action);
}

void CRecord::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CRecord>(CRecordFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

bool CRecord::HasName()
{
    return m_person.Get() != nullptr;
}

void CRecord::GetDisplayName(XVariant &out)
{
    XPtr<XObject> person(m_person.Get());
    if (person) {
        person->GetDisplayName(out);
        return;
    }
    out.Clear();
    out.SetText(invalidName);
}

void CRecord::AddPosition(XChPosition *box)
{
    addPosition(box, m_positions.empty() ? dynamic_cast<XChRecordBox *>(box) : nullptr, nullptr);
}

void CRecord::AddOwnPosition(XChRecordBox *box, CPosition *own)
{
    addPosition(box, box, own);
}

void CRecord::addPosition(XChPosition *box, XChRecordBox *asRecordBox, CPosition *own)
{
    if (!box)
        return;
    if (m_positions.empty())
        record_file::noteHierarchyOnce(GetHolder());
    // The person's boxes are more now: the next reset of their rule caches is not skipped.
    rule_cache_epoch::Advance();
    m_positions.push_back({box, own});
    if (m_positions.size() == 1)
        m_firstBox = asRecordBox;
}

void CRecord::RemovePosition(XChPosition *box)
{
    const auto before = m_positions.size();
    unlistPosition(box);
    if (m_positions.empty() && before != 0) {
        record_file::noteHierarchyOnce(GetHolder());
        if (!model_services::IsReplayingHistory(this)) {
            if (CDataFactory *factory = model_services::FactoryOf(this))
                factory->DeleteObject(this);
        }
    }
}

void CRecord::ForgetPosition(XChPosition *box)
{
    unlistPosition(box);
}

void CRecord::unlistPosition(XChPosition *box)
{
    m_positions.erase(box);
    m_firstBox =
        m_positions.empty() ? nullptr : dynamic_cast<XChRecordBox *>(m_positions.front().box);
}

void CRecord::OnPersonMapped(bool keyMissing)
{
    if (keyMissing)
        return;
    // Linking told the boxes already unless nothing was recorded then.
    CDataHolder *factory = GetFactory();
    if (factory && factory->IsRecordingOff())
        tellBoxesPersonChanged();
}

void CRecord::AddAuxEnd(int end, CDataUnknown *format)
{
    if (!format)
        return;
    if (!m_auxEnds)
        m_auxEnds = std::make_unique<AuxEndLists>();
    m_auxEnds->ends[end ? 1 : 0].push_back(format);
}

void CRecord::RemoveAuxEnd(int end, CDataUnknown *format)
{
    if (m_auxEnds)
        std::erase(m_auxEnds->ends[end ? 1 : 0], format);
}

const std::vector<CDataUnknown *> &CRecord::AuxEnds(int end) const
{
    return (m_auxEnds ? *m_auxEnds : noAuxEnds()).ends[end ? 1 : 0];
}

CRecord::AuxEndLists &CRecord::noAuxEnds()
{
    // Never filled: AddAuxEnd makes the record's own lists first.
    static AuxEndLists none;
    return none;
}

void CRecord::SetOwnKindFlag(bool on)
{
    m_flags = on ? (m_flags | ownKindFlag) : (m_flags & ~ownKindFlag);
}

int CRecord::PersonId() const
{
    CDataUnknown *person = personObject();
    return person ? person->GetId() : -1;
}

CDataUnknown *CRecord::personObject() const
{
    return record_file::dataOf(m_person.Get());
}

void CRecord::linkPerson(int personId)
{
    XPtr<XChPerson> newPerson;
    if (personId != -1) {
        CDataUnknown *holder = GetHolder();
        CDataUnknown *scenario = holder ? holder->GetHolder() : nullptr;
        XPtr<XObj> found;
        if (scenario && scenario->QueryNotified(ciPerson, personId, &found)) {
            // The engine's own person is handed on without a run-time cast.
            CDataUnknown *data = found ? found->AsDataUnknown() : nullptr;
            if (data && typeid(*data) == typeid(CPerson))
                newPerson = XPtr<XChPerson>(static_cast<CPerson *>(data));
            else
                newPerson = XPtr<XChPerson>(found.Get());
        }
    }
    if (newPerson.Get() == m_person.Get())
        return;
    XPtr<XChPerson> oldPerson = m_person;
    if (oldPerson) {
        oldPerson->DetachRecord(this);
        m_person.Release();
    }
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChangeShort(this, personTag, record_file::dataOf(oldPerson.Get()),
                                   record_file::dataOf(newPerson.Get()));
    if (newPerson) {
        m_person = newPerson;
        newPerson->AttachRecord(this);
    }
    CDataHolder *factory = GetFactory();
    if (factory && !factory->IsRecordingOff())
        tellBoxesPersonChanged();
    model_services::NoteChange(this, record_file::ownFieldChanged);
}

void CRecord::tellBoxesPersonChanged()
{
    for (const ShownBox &shown : m_positions) {
        auto *box = dynamic_cast<XChRecordBox *>(shown.box);
        if (!box)
            continue;
        XPtr<XChart> chart;
        // The chart and the sub-chart of every record's boxes are the same few: once a step.
        if (box->GetChart(&chart)) {
            record_file::noteOnce(record_file::dataOf(chart.Get()),
                                  record_file::recordsOfHierarchyChanged |
                                      record_file::chartPersonsChanged);
        }
        model_services::NoteChange(record_file::dataOf(box), record_file::boxPersonChanged);
        XPtr<XObj> subChart;
        if (box->GetSubChart(&subChart))
            record_file::noteOnce(record_file::dataOf(subChart.Get()),
                                  record_file::subChartBoxChanged);
        box->RefreshPersonState();
    }
}

void CRecord::changeFlags(std::uint8_t flags)
{
    // Bit 0 is the kind of every box that shows the record, given when each box took the
    // record: once boxes show it, a record arriving later (records fed after the boxes, a
    // damaged file) keeps the kind they have, so that reads, copies and undo agree.
    if (!m_positions.empty())
        flags = static_cast<std::uint8_t>((flags & ~ownKindFlag) | (m_flags & ownKindFlag));
    if (flags == m_flags)
        return;
    const std::uint8_t old = m_flags;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, flagsTag, &old, &flags, 0, 0);
    m_flags = flags;
    model_services::NoteChange(this, record_file::ownFieldChanged);
}

} // namespace kvx
