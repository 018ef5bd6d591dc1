#include "Corvalin/Scenarios/Scenario.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Persons/Office.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/SubCharts/OwnerChangeBatch.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <vector>

namespace kvx {

namespace scenario_impl {
/// Field definitions of this owner kind are fields of persons; of positionOwner, of boxes.
constexpr int personOwner = 1;
constexpr int positionOwner = 3;
/// Records with this flag bit are left out of the offices written for older files.
constexpr std::uint8_t noOfficeFlag = 0x1;

bool hasPersonOwner(XObj *fieldDef)
{
    XChFieldDef *typed = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    return typed && typed->GetKind() == personOwner;
}

/// Whether a person's value and format of the field answer a change of its schema between
/// the field's present type and `otherType`: only a change of the value type (the low byte)
/// touches them, as with the boxes' (CSubChart).
bool personsAnswerTypeChange(XObj *fieldDef, int otherType)
{
    XChFieldDef *typed = fieldDef ? fieldDef->AsFieldDef() : nullptr;
    return typed && typed->GetKind() == personOwner && typed->FieldType() != (otherType & 0xff);
}

/// The classes whose creation and deletion the scenario passes on to its children.
constexpr int noticeClasses[] = {ciFieldDef, ciProfile, ciReport, ciIndex, ciSummary};
const int scenarioOnly[] = {ciScenario};
const NoticePath scenarioNoticePath{1, scenarioOnly};

class ScenarioNoticeRegistration
{
public:
    ScenarioNoticeRegistration()
    {
        for (int classId : noticeClasses) {
            CDataFactory::RegisterCreationNotice(classId, &scenarioNoticePath);
            CDataFactory::RegisterDeletionNotice(classId, &scenarioNoticePath);
        }
    }
    ~ScenarioNoticeRegistration() { CDataFactory::UnregisterNotice(&scenarioNoticePath); }
    ScenarioNoticeRegistration(const ScenarioNoticeRegistration &) = delete;
    ScenarioNoticeRegistration &operator=(const ScenarioNoticeRegistration &) = delete;
};

/// Whether the hierarchies hear of a created or deleted object of that class.
bool hierarchiesHearOf(int classId)
{
    for (int noticeClass : noticeClasses) {
        if (noticeClass == classId)
            return true;
    }
    return false;
}
} // namespace scenario_impl

namespace {
const TClassCreator<CScenario> g_scenarioCreator(ciScenario, "CScenario");
const scenario_impl::ScenarioNoticeRegistration g_scenarioNotices;
} // namespace

CScenario::CScenario(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
    , m_chartCache(this)
{}

CScenario::~CScenario() = default;

int CScenario::GetClassId()
{
    return ciScenario;
}

std::int64_t CScenario::GetKey64()
{
    return (static_cast<std::int64_t>(ciScenario) << 32) | static_cast<std::uint32_t>(GetId());
}

// ---- children ----

template <class Fn> void CScenario::forEach(const CChildMap<CDataUnknown> &map, Fn &&fn)
{
    // A copy: a child may leave while it is told.
    std::vector<XPtr<CDataUnknown>> children;
    children.reserve(map.Size());
    for (const auto &entry : map)
        children.push_back(entry.second);
    for (const auto &child : children)
        fn(child.Get());
}

void CScenario::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (classId == ciHierarchy)
        m_hierarchies.GetIterator(static_cast<XChScenario *>(this), out);
    else if (classId == ciPerson)
        m_persons.GetIterator(static_cast<XChScenario *>(this), out);
    else
        out->Release();
}

bool CScenario::FindChild(int classId, int id, XPtr<XObj> *out)
{
    switch (classId) {
    case ciHierarchy:
        return m_hierarchies.Find(id, out);
    case ciPerson:
        return m_persons.Find(id, out);
    case ciChartCache:
        if (out)
            *out = XPtr<XObj>(static_cast<XObj *>(&m_chartCache));
        return true;
    case ciOffice:
        // Offices are not kept inside a scenario: a reader finds "one" and makes none, so the
        // records of an office that an older writer stored there go nowhere.
        return true;
    default:
        if (out)
            out->Release();
        return false;
    }
}

bool CScenario::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    CChildMap<CDataUnknown> *map = child->GetClassId() == ciHierarchy ? &m_hierarchies
                                   : child->GetClassId() == ciPerson  ? &m_persons
                                                                      : nullptr;
    if (!map)
        return false;
    // A second child under a taken id would push the first one out while it is still attached;
    // the same child attached again (undo and redo replay arrivals) stays.
    if (const CDataUnknown *held = map->At(child->GetId()))
        return held == child;
    return map->Add(child);
}

void CScenario::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    if (child->GetClassId() == ciHierarchy)
        m_hierarchies.Remove(child);
    else if (child->GetClassId() == ciPerson)
        m_persons.Remove(child);
}

void CScenario::GetHierarchies(XPtr<XIterator> *out)
{
    if (!out)
        return;
    GetChildrenWatched(ciHierarchy, out);
    if (!*out)
        out->Assign(new CFakeIterator);
}

void CScenario::GetPersons(XPtr<XIterator> *out)
{
    if (!out)
        return;
    GetChildrenWatched(ciPerson, out);
    if (!*out)
        out->Assign(new CFakeIterator);
}

bool CScenario::FindHierarchy(int id, XPtr<XChHierarchy> *out)
{
    XPtr<XObj> found;
    QueryNotified(ciHierarchy, id, &found);
    return QueryFrom(found.Get(), out);
}

bool CScenario::FindPerson(int id, XPtr<XChPerson> *out)
{
    XPtr<XObj> found;
    QueryNotified(ciPerson, id, &found);
    return QueryFrom(found.Get(), out);
}

int CScenario::CreateHierarchy(XPtr<XChHierarchy> *out)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciHierarchy);
    if (!QueryFrom(made ? static_cast<XObj *>(made.Get()) : nullptr, out) || !made)
        return -1;
    return made->GetId();
}

int CScenario::AddHierarchy(XPtr<XChHierarchy> *out)
{
    return CreateHierarchy(out);
}

int CScenario::CreatePerson(XPtr<XChPerson> *out)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciPerson);
    // A person made here is the engine's own: handed out without a run-time cast.
    if (auto *person = made ? made->AsPerson() : nullptr) {
        if (out)
            *out = XPtr<XChPerson>(person);
        return made->GetId();
    }
    if (!QueryFrom(made ? static_cast<XObj *>(made.Get()) : nullptr, out) || !made)
        return -1;
    return made->GetId();
}

// ---- chart order and person links ----

void CScenario::GetCharts(XPtr<XIterator> *out)
{
    m_chartCache.GetCharts(static_cast<XChScenario *>(this), out);
}

void CScenario::moveChart(int tag, CDataUnknown *chart, CDataUnknown *neighbour)
{
    if (!chart)
        return;
    XPtr<CDataUnknown> keptNeighbour(neighbour);
    // The predecessor stays listed, so the pointer answered stays valid.
    CDataUnknown *predecessor = m_chartCache.MoveChart(chart, neighbour, tag == placeBeforeTag);
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        factory->RecordRefSwapped(chart, tag, neighbour, predecessor);
        factory->RecordObjectChange(chart, chartMovedMask);
    }
}

CDataUnknown *CScenario::GetStagingParentOf(CDataUnknown *person)
{
    return m_chartCache.FindLink(person);
}

void CScenario::SetStagingParentOf(CDataUnknown *person, CDataUnknown *parent)
{
    m_chartCache.SetLink(person, parent);
}

std::vector<CDataUnknown *> CScenario::GetStagingChildrenOf(CDataUnknown *person)
{
    std::vector<CDataUnknown *> children;
    m_chartCache.CollectLinked(person, children);
    return children;
}

// ---- records and messages ----

int CScenario::ExchAttr(int tag, const void *data, int count)
{
    if (tag == ruleLinkTag) {
        forEach(m_hierarchies,
                [&](CDataUnknown *hierarchy) { hierarchy->ExchAttr(tag, data, count); });
        return 0;
    }
    if (tag == placeBeforeTag || tag == placeAfterTag) {
        if (count == ciChart && data) {
            auto *const *pair = static_cast<CDataUnknown *const *>(data);
            moveChart(tag, pair[0], pair[1]);
        }
        return 0;
    }
    if (const int mask = CDataTNamed::ExchAttr(tag, data, count)) {
        if (CDataFactory *factory = model_services::FactoryOf(this))
            factory->RecordObjectChange(this, mask);
    }
    return 0;
}

// ---- life ----

bool CScenario::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

void CScenario::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this, true);
    if (!model_services::IsReplayingHistory(this)) {
        // Hierarchies first: their records and staging items let go of the persons.
        for (CChildMap<CDataUnknown> *children : {&m_hierarchies, &m_persons}) {
            model_services::DeleteEachChild(
                this, [children]() -> CDataUnknown * { return children->First(); });
        }
    }
    // Charts that left keep their holders alive, this scenario among them.
    m_chartCache.LetGoOfDepartedCharts();
    CDataTNamed::Detach();
    pin.Unpin();
}

void CScenario::Finalize()
{
    m_chartCache.Clear();
    m_hierarchies.Clear();
    m_persons.Clear();
    CDataTNamed::Finalize();
}

// ---- stored form ----

void CScenario::writeOffices(XAction &action)
{
    for (const auto &[hierarchyId, hierarchy] : m_hierarchies) {
        XPtr<XIterator> records;
        hierarchy->GetChildren(ciRecord, &records);
        XPtr<XObj> element;
        while (records && records->Next(element)) {
            CDataUnknown *data = element ? element->AsDataUnknown() : nullptr;
            CRecord *record = data ? data->AsRecord() : nullptr;
            if (!record || (record->Flags() & scenario_impl::noOfficeFlag) || record->GetId() < 0)
                continue;
            XPtr<COffice> office = COffice::Make(this, record->GetId());
            if (!office)
                continue;
            office->SetMark(true);
            const std::int32_t personId = record->PersonId();
            office->ExchAttr(COffice::personTag, &personId, 4);
            action.OnChild(static_cast<XObj *>(office.Get()));
        }
    }
}

void CScenario::WriteChildren(XAction &action)
{
    m_persons.VisitChildren(action);
    const int *version = action.GetVersion();
    if ((version ? *version : currentFileVersion) < recordPersonVersion)
        writeOffices(action);
    m_hierarchies.VisitChildren(action);
    if (!m_chartCache.IsEmpty())
        action.OnChild(static_cast<XObj *>(&m_chartCache));
    CDataTNamed::WriteChildren(action);
}

// ---- notices ----

void CScenario::OnObjectDeleted(XDataUnknown *subject)
{
    const int classId = subject ? subject->GetClassId() : ciNone;
    if (!scenario_impl::hierarchiesHearOf(classId))
        return;
    forEach(m_hierarchies, [&](CDataUnknown *child) { child->OnObjectDeleted(subject); });
    if (classId == ciFieldDef && scenario_impl::hasPersonOwner(subject))
        forEach(m_persons, [&](CDataUnknown *child) { child->OnObjectDeleted(subject); });
}

void CScenario::OnObjectCreated(XDataUnknown *subject)
{
    const int classId = subject ? subject->GetClassId() : ciNone;
    if (!scenario_impl::hierarchiesHearOf(classId))
        return;
    // Persons take nothing from a new object (a new field's values come as they are set), so
    // only the hierarchies are told: telling every person of a large chart, once for each field
    // a maker of many fields makes, was most of a new field's cost.
    forEach(m_hierarchies, [&](CDataUnknown *child) { child->OnObjectCreated(subject); });
}

void CScenario::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    forEach(m_hierarchies,
            [&](CDataUnknown *child) { child->OnFieldTypeChanging(fieldDef, newType); });
    if (scenario_impl::personsAnswerTypeChange(fieldDef, newType))
        forEach(m_persons,
                [&](CDataUnknown *child) { child->OnFieldTypeChanging(fieldDef, newType); });
}

void CScenario::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    forEach(m_hierarchies,
            [&](CDataUnknown *child) { child->OnFieldTypeChanged(fieldDef, oldType); });
    if (scenario_impl::personsAnswerTypeChange(fieldDef, oldType))
        forEach(m_persons,
                [&](CDataUnknown *child) { child->OnFieldTypeChanged(fieldDef, oldType); });
}

void CScenario::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    if (newKind == scenario_impl::personOwner)
        forEach(m_persons,
                [&](CDataUnknown *child) { child->OnFieldKindChanging(fieldDef, newKind); });
    else if (newKind == scenario_impl::positionOwner)
        forEach(m_hierarchies,
                [&](CDataUnknown *child) { child->OnFieldKindChanging(fieldDef, newKind); });
}

void CScenario::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    CProjectServices *project = oldKind == scenario_impl::personOwner ? ProjectOf(this) : nullptr;
    COwnerChangeBatch *batch = project ? project->OwnerChangeBatch() : nullptr;
    if (batch && batch->Admits(fieldDef)) {
        // A field just made: the batch tells each person of all such fields at once.
        batch->KeepForPersons(*this, fieldDef, oldKind);
        return;
    }
    if (oldKind == scenario_impl::personOwner)
        forEach(m_persons,
                [&](CDataUnknown *child) { child->OnFieldKindChanged(fieldDef, oldKind); });
    else if (oldKind == scenario_impl::positionOwner)
        forEach(m_hierarchies,
                [&](CDataUnknown *child) { child->OnFieldKindChanged(fieldDef, oldKind); });
}

void CScenario::OnFieldFlagChanging(XObj *fieldDef)
{
    if (scenario_impl::hasPersonOwner(fieldDef))
        forEach(m_persons, [&](CDataUnknown *child) { child->OnFieldFlagChanging(fieldDef); });
    forEach(m_hierarchies, [&](CDataUnknown *child) { child->OnFieldFlagChanging(fieldDef); });
}

void CScenario::OnFieldFlagChanged(XObj *fieldDef)
{
    if (scenario_impl::hasPersonOwner(fieldDef))
        forEach(m_persons, [&](CDataUnknown *child) { child->OnFieldFlagChanged(fieldDef); });
    forEach(m_hierarchies, [&](CDataUnknown *child) { child->OnFieldFlagChanged(fieldDef); });
}

void CScenario::ApplyValueSubstitutions(int fieldDefId,
                                        std::shared_ptr<nsField::Score> substitutions)
{
    // Only the values of persons are substituted; boxes take theirs from their records.
    auto *project = dynamic_cast<XProject *>(GetProject());
    XPtr<XChFieldDef> fieldDef;
    if (!project || !project->GetFieldDef(fieldDefId, &fieldDef) || !fieldDef ||
        fieldDef->GetKind() != scenario_impl::personOwner)
        return;
    forEach(m_persons, [&](CDataUnknown *child) {
        child->ApplyValueSubstitutions(fieldDefId, substitutions);
    });
}

} // namespace kvx
