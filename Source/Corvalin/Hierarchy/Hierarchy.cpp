#include "Corvalin/Hierarchy/Hierarchy.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/BackBoneDown.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace kvx {

namespace hierarchy_file {
/// Field tags the hierarchy passes on instead of keeping.
constexpr int ruleLinkTag = -52;
constexpr int placeAfterTag = -36;
constexpr int placeBeforeTag = -20;
/// The change a moved top staging-area item reports on the hierarchy.
constexpr int stagingMovedMask = 4;
/// The kind of record that the top level leaves out (co-managed boxes).
constexpr int coManagedKind = 2;

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}
} // namespace hierarchy_file

class CHierarchy::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciHierarchy, sizeof(CHierarchy), "CHierarchy")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new CHierarchy(holder, id), out);
    }
};

namespace hierarchy_file {
// Every hierarchy of every scenario hears about created and deleted criteria, which its rule
// set and charts depend on.
const int criteriaNoticeClasses[] = {ciScenario, ciHierarchy};
const NoticePath criteriaNoticePath{2, criteriaNoticeClasses};

class CriteriaNoticeRegistration
{
public:
    CriteriaNoticeRegistration()
    {
        CDataFactory::RegisterCreationNotice(ciCriteria, &criteriaNoticePath);
        CDataFactory::RegisterDeletionNotice(ciCriteria, &criteriaNoticePath);
    }
    ~CriteriaNoticeRegistration() { CDataFactory::UnregisterNotice(&criteriaNoticePath); }
    CriteriaNoticeRegistration(const CriteriaNoticeRegistration &) = delete;
    CriteriaNoticeRegistration &operator=(const CriteriaNoticeRegistration &) = delete;
};
} // namespace hierarchy_file

namespace {
CHierarchy::Creator g_hierarchyCreator;
hierarchy_file::CriteriaNoticeRegistration g_hierarchyCriteriaNotices;
} // namespace

CHierarchy::CHierarchy(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
    , m_serialNumber(model_services::NextSerialNumber(this))
{}

CHierarchy::~CHierarchy() = default;

int CHierarchy::GetPeers(XPtr<XIterator> *out)
{
    if (out)
        out->Assign(new CFakeIterator);
    return 0;
}

int CHierarchy::GetDown(XPtr<XIterator> *out)
{
    XPtr<CStdListIterator> top;
    top.Assign(new CStdListIterator);
    if (CDataUnknown *first = m_charts.First()) {
        XPtr<XChart> chart(static_cast<XObj *>(first));
        XPtr<XChSubChart> subChart;
        XPtr<XChPosition> rootPosition;
        if (chart && chart->GetChartSubChart(&subChart) && subChart &&
            subChart->GetTopPosition(&rootPosition)) {
            if (XPtr<XChRecordBox> root = XPtr<XChRecordBox>(rootPosition.Get())) {
                std::vector<XObj *> found;
                CBackBoneDown::AppendRecordsBelow(*root, found, true);
                for (XObj *element : found) {
                    auto *record = dynamic_cast<XChRecord *>(element);
                    if (record && record->GetKind() != hierarchy_file::coManagedKind)
                        top->append(record);
                }
            }
        }
    }
    top->xiRestart();
    const int count = static_cast<int>(top->Count());
    if (out)
        *out = XPtr<XIterator>(top.Get());
    return count;
}

int CHierarchy::AddChart(XPtr<XChart> *out)
{
    return CreateChart(out);
}

void CHierarchy::VisitPositions(PositionFn fn, void *data)
{
    if (!fn)
        return;
    for (const auto &entry : m_records) {
        XPtr<XIterator> boxes;
        entry.second->GetPositions(&boxes);
        XIter<XChPosition> walk(boxes);
        XChPosition *box = nullptr;
        while (walk.Next(&box))
            fn(box, data);
    }
}

int CHierarchy::GetScenario(XPtr<XChScenario> *out)
{
    CDataUnknown *holder = GetHolder();
    if (!QueryFrom(holder ? static_cast<XObj *>(holder) : nullptr, out))
        return -1;
    return holder->GetId();
}

void CHierarchy::GetCharts(XPtr<XIterator> *out)
{
    GetChildrenWatched(ciChart, out);
}

std::vector<XPtr<CDataUnknown>> CHierarchy::ChartsInIdOrder()
{
    notifyAccess(dsChildrenNotLoaded); // as GetChildrenWatched
    std::vector<XPtr<CDataUnknown>> charts;
    charts.reserve(m_charts.Size());
    for (const auto &[id, chart] : m_charts) {
        if (chart)
            charts.push_back(chart);
    }
    return charts;
}

bool CHierarchy::GetChart(int id, XPtr<XChart> *out)
{
    XPtr<XObj> found;
    QueryNotified(ciChart, id, &found);
    return QueryFrom(found.Get(), out);
}

int CHierarchy::CreateChart(XPtr<XChart> *out)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciChart);
    if (!QueryFrom(made ? static_cast<XObj *>(made.Get()) : nullptr, out))
        return -1;
    return made->GetId();
}

void CHierarchy::GetRecords(XPtr<XIterator> *out)
{
    GetChildrenWatched(ciRecord, out);
}

bool CHierarchy::GetRecord(int id, XPtr<XChRecord> *out)
{
    XPtr<XObj> found;
    QueryNotified(ciRecord, id, &found);
    return QueryFrom(found.Get(), out);
}

CRecord *CHierarchy::RecordAt(int id)
{
    notifyAccess(dsChildrenNotLoaded);
    return m_records.At(id);
}

bool CHierarchy::GetRecordPositions(int recordId, XPtr<XIterator> *out)
{
    XPtr<XChRecord> record;
    if (!m_records.Find(recordId, &record)) {
        if (out)
            out->Release();
        return false;
    }
    record->GetPositions(out);
    return true;
}

bool CHierarchy::IsEmpty()
{
    return m_records.IsEmpty();
}

int CHierarchy::GetClamping(XPtr<XObj> *out)
{
    if (out)
        *out = XPtr<XObj>(static_cast<XObj *>(m_ruleSet.Get()));
    return m_ruleSet ? m_ruleSet->GetId() : -1;
}

int CHierarchy::CreateStagingItem(XPtr<XObj> *out)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciStagingAreaItem);
    if (out)
        *out = XPtr<XObj>(static_cast<XObj *>(made.Get()));
    return made ? made->GetId() : -1;
}

bool CHierarchy::CreateRuleItem(XPtr<XObj> *target, XPtr<XObj> *designList)
{
    XPtr<CDataUnknown> made = model_services::CreateChildInStep(this, ciClampingItem, 0);
    if (target)
        *target = XPtr<XObj>(made ? static_cast<XDataUnknown *>(made.Get()) : nullptr);
    if (designList) {
        designList->Release();
        if (made)
            made->FindChild(ciDesignList, 0, designList);
    }
    return made != nullptr;
}

bool CHierarchy::GetStagingItem(int id, XPtr<XObj> *out)
{
    return QueryNotified(ciStagingAreaItem, id, out);
}

void CHierarchy::GetStagingItems(XPtr<XIterator> *out)
{
    GetChildrenWatched(ciStagingAreaItem, out);
}

XChPosition *CHierarchy::GetBoxInSubChart(XChSubChart *)
{
    return nullptr;
}

XChAuxBox *CHierarchy::GetAuxBoxOf(XChPosition *box)
{
    XPtr<XChRecordBox> recordBox(box);
    XPtr<XChRecord> record;
    if (recordBox && recordBox->GetRecord(&record)) {
        if (auto *end = dynamic_cast<XChAuxBox *>(record.Get()))
            return end;
    }
    return this;
}

int CHierarchy::GetAuxId()
{
    return -1;
}

int CHierarchy::GetClassId()
{
    return ciHierarchy;
}

std::int64_t CHierarchy::GetKey64()
{
    return (static_cast<std::int64_t>(projectKeyFamily) << 32) |
           static_cast<std::uint32_t>(m_serialNumber);
}

CChildMap<CDataUnknown> *CHierarchy::mapOf(int classId)
{
    switch (classId) {
    case ciAuxFmt:
        return &m_auxFormats;
    case ciChart:
        return &m_charts;
    default:
        return nullptr;
    }
}

void CHierarchy::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    if (classId == ciRecord) {
        m_records.GetIterator(static_cast<XChHierarchy *>(this), out);
    } else if (classId == ciStagingAreaItem) {
        m_stagingItems.GetIterator(static_cast<XChHierarchy *>(this), out);
    } else if (CChildMap<CDataUnknown> *map = mapOf(classId)) {
        map->GetIterator(static_cast<XChHierarchy *>(this), out);
    } else if (classId == ciClamping) {
        out->Assign(new CFakeIterator(m_ruleSet ? static_cast<XObj *>(m_ruleSet.Get()) : nullptr));
    } else {
        out->Release();
    }
}

bool CHierarchy::FindChild(int classId, int id, XPtr<XObj> *out)
{
    if (classId == ciRecord)
        return m_records.Find(id, out);
    if (classId == ciStagingAreaItem)
        return m_stagingItems.Find(id, out);
    if (CChildMap<CDataUnknown> *map = mapOf(classId))
        return map->Find(id, out);
    if (classId == ciClamping && m_ruleSet) {
        if (out)
            *out = XPtr<XObj>(static_cast<XObj *>(m_ruleSet.Get()));
        return true;
    }
    if (out)
        out->Release();
    return false;
}

int CHierarchy::ExchAttr(int tag, const void *data, int count)
{
    if (tag == hierarchy_file::ruleLinkTag) {
        forEachChart([&](CDataUnknown *chart) { chart->ExchAttr(tag, data, count); });
        return 0;
    }
    if (tag == hierarchy_file::placeAfterTag || tag == hierarchy_file::placeBeforeTag) {
        // The order of charts is kept above the hierarchy, by the scenario.
        if (count == ciChart && GetHolder())
            GetHolder()->ExchAttr(tag, data, count);
        if (count == ciStagingAreaItem && data) {
            auto *const *pair = static_cast<CDataUnknown *const *>(data);
            moveStagingItem(tag, pair[0], pair[1]);
        }
        return 0;
    }
    const int mask = CDataTNamed::ExchAttr(tag, data, count);
    if (mask != 0)
        model_services::NoteChange(this, mask);
    return 0;
}

void CHierarchy::SetKeyNumber(int number)
{
    // Filed again only while it is in the chart: a hierarchy a reader made and never attached
    // would otherwise stay in the index, found by its key and kept alive by it.
    StoreKeyNumber(number, &m_serialNumber);
}

bool CHierarchy::Attach()
{
    CDataFactory *factory = model_services::FactoryOf(this);
    // The rule set comes with a new hierarchy; an undo or redo brings it back from the history.
    // Without a rule set class in the engine there is nothing to make.
    if (factory && !m_ruleSet && !model_services::IsReplayingHistory(this) &&
        CDataHolder::FindCreator(ciClamping)) {
        XPtr<CDataUnknown> ruleSet;
        if (CDataHolder::CreateByClass(this, ciClamping, GetId(), &ruleSet) && ruleSet)
            factory->InsertObject(ruleSet.Get());
    }
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

void CHierarchy::Detach()
{
    CDataUseGuard pin;
    pin.Pin(this, true);
    if (!model_services::IsReplayingHistory(this)) {
        model_services::DeleteEachChild(this,
                                        [this]() -> CDataUnknown * { return m_charts.First(); });
        model_services::DeleteEachChild(this,
                                        [this]() -> CDataUnknown * { return m_records.First(); });
        model_services::DeleteEachChild(this, [this]() -> CDataUnknown * {
            return m_stagingItems.IsEmpty() ? nullptr : m_stagingItems.Items().front().Get();
        });
    }
    leaveCurrent();
    if (!model_services::IsReplayingHistory(this)) {
        CDataFactory *factory = model_services::FactoryOf(this);
        while (factory && m_ruleSet) {
            CDataUnknown *ruleSet = m_ruleSet.Get();
            factory->DeleteObject(ruleSet);
            if (m_ruleSet.Get() == ruleSet)
                break;
        }
    }
    CDataTNamed::Detach();
    pin.Unpin();
}

void CHierarchy::Finalize()
{
    m_ruleItem.Release();
    m_ruleSet.Release();
    m_records.Clear();
    m_auxFormats.Clear();
    m_charts.Clear();
    m_stagingItems.Clear();
    CDataTNamed::Finalize();
}

bool CHierarchy::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    const int classId = child->GetClassId();
    if (classId == ciRecord) {
        auto *record = child ? child->AsRecord() : nullptr;
        return record && m_records.Add(record);
    }
    if (classId == ciStagingAreaItem) {
        // The same item attached again (undo and redo replay arrivals) keeps its place.
        const auto &items = m_stagingItems.Items();
        if (std::any_of(items.begin(), items.end(),
                        [child](const XPtr<CDataUnknown> &item) { return item.Get() == child; }))
            return true;
        return m_stagingItems.Add(child);
    }
    if (CChildMap<CDataUnknown> *map = mapOf(classId))
        return map->Add(child);
    if (classId == ciClampingItem) {
        m_ruleItem = XPtr<CDataUnknown>(child);
        return true;
    }
    if (classId == ciClamping) {
        m_ruleSet = XPtr<CDataUnknown>(child);
        return true;
    }
    return false;
}

void CHierarchy::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    const int classId = child->GetClassId();
    if (classId == ciRecord) {
        if (auto *record = child ? child->AsRecord() : nullptr)
            m_records.Remove(record);
    } else if (classId == ciStagingAreaItem) {
        m_stagingItems.Remove(child);
    } else if (CChildMap<CDataUnknown> *map = mapOf(classId)) {
        map->Remove(child);
    } else if (classId == ciClampingItem || classId == ciClamping) {
        XPtr<CDataUnknown> &member = classId == ciClamping ? m_ruleSet : m_ruleItem;
        if (member.Get() == child) {
            XPtr<CDataUnknown> kept = std::move(member);
            member.Release();
            Delete(child);
        }
    }
}

void CHierarchy::moveStagingItem(int tag, CDataUnknown *item, CDataUnknown *neighbour)
{
    XPtr<CDataUnknown> previous;
    const bool moved = tag == hierarchy_file::placeBeforeTag
                           ? m_stagingItems.MoveBefore(item, neighbour, &previous)
                           : m_stagingItems.MoveAfter(item, neighbour, &previous);
    if (!moved)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordRefSwapped(item, tag, neighbour, previous.Get());
    model_services::NoteChange(this, hierarchy_file::stagingMovedMask);
}

template <class Fn> void CHierarchy::forEachChart(Fn &&fn)
{
    // A copy: a chart may leave while it is told.
    std::vector<XPtr<CDataUnknown>> charts;
    for (const auto &entry : m_charts)
        charts.push_back(entry.second);
    for (const auto &chart : charts)
        fn(chart.Get());
}

namespace hierarchy_file {
enum class ENoticeRoute { None, RuleSetAndCharts, Charts };

ENoticeRoute routeOf(XDataUnknown *subject)
{
    switch (subject ? subject->GetClassId() : ciNone) {
    case ciCriteria:
    case ciFieldDef:
        return ENoticeRoute::RuleSetAndCharts;
    case ciProfile:
    case ciReport:
    case ciIndex:
    case ciSummary:
        return ENoticeRoute::Charts;
    default:
        return ENoticeRoute::None;
    }
}
} // namespace hierarchy_file

void CHierarchy::OnObjectDeleted(XDataUnknown *subject)
{
    const auto route = hierarchy_file::routeOf(subject);
    if (route == hierarchy_file::ENoticeRoute::RuleSetAndCharts && m_ruleSet)
        m_ruleSet->OnObjectDeleted(subject);
    if (route != hierarchy_file::ENoticeRoute::None)
        forEachChart([&](CDataUnknown *chart) { chart->OnObjectDeleted(subject); });
}

void CHierarchy::OnObjectCreated(XDataUnknown *subject)
{
    const auto route = hierarchy_file::routeOf(subject);
    if (route == hierarchy_file::ENoticeRoute::RuleSetAndCharts && m_ruleSet)
        m_ruleSet->OnObjectCreated(subject);
    if (route != hierarchy_file::ENoticeRoute::None)
        forEachChart([&](CDataUnknown *chart) { chart->OnObjectCreated(subject); });
}

void CHierarchy::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    forEachChart([&](CDataUnknown *chart) { chart->OnFieldTypeChanging(fieldDef, newType); });
}

void CHierarchy::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    if (m_ruleSet)
        m_ruleSet->OnFieldTypeChanged(fieldDef, oldType);
    forEachChart([&](CDataUnknown *chart) { chart->OnFieldTypeChanged(fieldDef, oldType); });
}

void CHierarchy::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    forEachChart([&](CDataUnknown *chart) { chart->OnFieldKindChanging(fieldDef, newKind); });
}

void CHierarchy::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    forEachChart([&](CDataUnknown *chart) { chart->OnFieldKindChanged(fieldDef, oldKind); });
}

void CHierarchy::OnFieldFlagChanging(XObj *fieldDef)
{
    forEachChart([&](CDataUnknown *chart) { chart->OnFieldFlagChanging(fieldDef); });
}

void CHierarchy::OnFieldFlagChanged(XObj *fieldDef)
{
    forEachChart([&](CDataUnknown *chart) { chart->OnFieldFlagChanged(fieldDef); });
}

void CHierarchy::WriteChildren(XAction &action)
{
    // A missing rule set is not handed on: receivers take every child as an object.
    if (m_ruleSet)
        action.OnChild(m_ruleSet.Get());
    m_records.VisitChildren(action);
    m_auxFormats.VisitChildren(action);
    m_charts.VisitChildren(action);
    m_stagingItems.VisitChildren(action);
    CDataTNamed::WriteChildren(action);
}

int CHierarchy::FindRecordPerson(int recordId) const
{
    int personId = -1;
    m_recordPersons.Find(recordId, &personId);
    return personId;
}

} // namespace kvx
