// Scenarios: their hierarchies and persons, the order of their charts (moved, deleted and
// brought back by undo), the person links of their chart cache, new empty charts, and their
// stored form for current and older file versions.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "ProjectTestSupport.h"
#include "ScenarioFixture.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"
#include "TestModel.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::ScenarioTest {

namespace {

std::int32_t KeyNumber(CDataUnknown *chart)
{
    return static_cast<std::int32_t>(chart->GetKey64() & 0xffffffff);
}

std::int64_t LinkValue(int placed, int parent)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(placed) << 32) |
                                     static_cast<std::uint32_t>(parent));
}

// A child of a scenario that notes the notices it hears.
class NoticeChild final : public TestNode
{
public:
    NoticeChild(CDataUnknown *holder, int id, int classId, std::vector<std::string> &log)
        : TestNode(holder, id)
        , m_log(log)
        , m_name(classId == ciPerson ? "person " : "hierarchy ")
    {
        reportedClassId = classId;
    }
    void OnObjectCreated(XDataUnknown *) override { m_log.push_back(m_name + "created"); }
    void OnObjectDeleted(XDataUnknown *) override { m_log.push_back(m_name + "deleted"); }
    void OnFieldTypeChanging(XObj *, int) override { m_log.push_back(m_name + "type"); }
    void OnFieldKindChanging(XObj *, int) override { m_log.push_back(m_name + "owner"); }
    void OnFieldFlagChanging(XObj *) override { m_log.push_back(m_name + "link"); }
    int ExchAttr(int tag, const void *data, int count) override
    {
        if (tag == CScenario::ruleLinkTag)
            m_log.push_back(m_name + "rule " + std::to_string(count));
        return TestNode::ExchAttr(tag, data, count);
    }

private:
    std::vector<std::string> &m_log;
    std::string m_name;
};

class NoticeFieldDef final : public TestNode, public XChFieldDef
{
public:
    NoticeFieldDef(CDataUnknown *holder, int owner)
        : TestNode(holder, 1)
        , m_owner(owner)
    {
        reportedClassId = ciFieldDef;
    }
    long GetId() const override { return 1; }
    int FieldType() const override { return 1; }
    int TypeWord() const override { return 1; }
    int GetKind() const override { return m_owner; }

private:
    int m_owner;
};

class ScenarioFixture : public ScenarioProjectFixture
{
protected:
    std::vector<CDataUnknown *> Order()
    {
        XPtr<XIterator> charts;
        scenario->GetCharts(&charts);
        return ListOf(charts.Get());
    }
    void Move(int tag, CDataUnknown *chart, CDataUnknown *neighbour, int classId = ciChart)
    {
        CDoingScope step(&Project());
        CDataUnknown *pair[2] = {chart, neighbour};
        scenario->SetFieldValue(tag, pair, classId);
    }
};

} // namespace

TEST_F(ScenarioFixture, ANewScenarioAnswersEmptyListsAndItsCache)
{
    XPtr<XIterator> hierarchies;
    XPtr<XIterator> persons;
    XPtr<XIterator> charts;
    scenario->GetHierarchies(&hierarchies);
    scenario->GetPersons(&persons);
    scenario->GetCharts(&charts);
    ASSERT_TRUE(hierarchies && persons && charts) << "never null";
    EXPECT_EQ(hierarchies->Count(), 0);
    EXPECT_EQ(persons->Count(), 0);
    EXPECT_EQ(charts->Count(), 0);
    EXPECT_EQ(scenario->GetKey64(), (std::int64_t(ciScenario) << 32) | scenario->GetId());

    XPtr<XObj> office(static_cast<XObj *>(scenario.Get()));
    EXPECT_TRUE(scenario->FindChild(ciOffice, 12, &office));
    EXPECT_EQ(office.Get(), static_cast<XObj *>(scenario.Get())) << "left untouched";
    for (int id : {-1, 0, 77}) {
        XPtr<XObj> cache;
        EXPECT_TRUE(scenario->FindChild(ciChartCache, id, &cache));
        EXPECT_EQ(cache ? cache->AsDataUnknown() : nullptr, &scenario->ChartCache());
    }
    XVariant label;
    scenario->ChartCache().GetDisplayName(label);
    EXPECT_EQ(label.GetText(), QStringLiteral("--ChartCache--"));
    EXPECT_FALSE(scenario->ChartCache().HasName());
}

TEST_F(ScenarioFixture, HierarchiesAndPersonsAreMadeAsOneUndoStepEach)
{
    const long before = UndoSteps(Project());
    CHierarchy *hierarchy = NewHierarchy();
    CPerson *person = NewPerson();
    ASSERT_TRUE(hierarchy && person);
    EXPECT_EQ(UndoSteps(Project()), before + 2);
    XPtr<XChHierarchy> found;
    EXPECT_TRUE(scenario->FindHierarchy(hierarchy->GetId(), &found));
    XPtr<XChPerson> foundPerson;
    EXPECT_TRUE(scenario->FindPerson(person->GetId(), &foundPerson));
    EXPECT_FALSE(scenario->FindPerson(person->GetId() + 100, &foundPerson));
    EXPECT_FALSE(foundPerson);

    Project().UndoRedo(-1);
    EXPECT_FALSE(Holds(*scenario, ciPerson, person->GetId()));
    EXPECT_TRUE(Holds(*scenario, ciHierarchy, hierarchy->GetId()));
    Project().UndoRedo(-1);
    EXPECT_FALSE(Holds(*scenario, ciHierarchy, hierarchy->GetId()));
    Project().UndoRedo(2);
    EXPECT_TRUE(Holds(*scenario, ciHierarchy, hierarchy->GetId()));
    EXPECT_TRUE(Holds(*scenario, ciPerson, person->GetId()));
}

TEST_F(ScenarioFixture, ChartsJoinTheOrderAndMoveWithUndo)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    CDataUnknown *c1 = NewChart(*hierarchy);
    CDataUnknown *c2 = NewChart(*hierarchy);
    CDataUnknown *c3 = NewChart(*hierarchy);
    ASSERT_TRUE(c1 && c2 && c3);
    using Order = std::vector<CDataUnknown *>;
    EXPECT_EQ(this->Order(), (Order{c1, c2, c3}));

    struct Row
    {
        int tag;
        CDataUnknown *chart;
        CDataUnknown *neighbour;
        Order expected;
        const char *why;
    };
    const Row rows[] = {
        {CScenario::placeAfterTag, c3, nullptr, {c3, c1, c2}, "after nobody: to the front"},
        {CScenario::placeBeforeTag, c3, nullptr, {c1, c2, c3}, "before nobody: to the end"},
        {CScenario::placeBeforeTag, c3, c3, {c1, c2, c3}, "before itself: stays, still recorded"},
        {CScenario::placeBeforeTag, c3, c1, {c3, c1, c2}, "directly before the neighbour"},
        {CScenario::placeAfterTag, c3, c1, {c1, c3, c2}, "directly after the neighbour"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const Order before = this->Order();
        const long steps = UndoSteps(Project());
        Move(row.tag, row.chart, row.neighbour);
        EXPECT_EQ(this->Order(), row.expected);
        EXPECT_EQ(UndoSteps(Project()), steps + 1) << "every move is an undo item";
        Project().UndoRedo(-1);
        EXPECT_EQ(this->Order(), before);
        Project().UndoRedo(1);
        EXPECT_EQ(this->Order(), row.expected);
    }

    const Order now = this->Order();
    Move(CScenario::placeBeforeTag, c1, nullptr, ciDrawing);
    EXPECT_EQ(this->Order(), now) << "another class's move changes nothing";
}

TEST_F(ScenarioFixture, ADeletedChartComesBackToItsPlace)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    XPtr<CDataUnknown> c1(NewChart(*hierarchy));
    XPtr<CDataUnknown> c2(NewChart(*hierarchy));
    XPtr<CDataUnknown> c3(NewChart(*hierarchy));
    {
        CDoingScope step(&Project());
        Project().DeleteObject(c2.Get());
    }
    using Order = std::vector<CDataUnknown *>;
    EXPECT_EQ(this->Order(), (Order{c1.Get(), c3.Get()}));
    Project().UndoRedo(-1);
    EXPECT_EQ(this->Order(), (Order{c1.Get(), c2.Get(), c3.Get()}));
    Project().UndoRedo(1);
    EXPECT_EQ(this->Order(), (Order{c1.Get(), c3.Get()}));
    // A chart moved while another is away: each comes back where it stood.
    Move(CScenario::placeAfterTag, c3.Get(), nullptr);
    EXPECT_EQ(this->Order(), (Order{c3.Get(), c1.Get()}));
    Project().UndoRedo(-2);
    EXPECT_EQ(this->Order(), (Order{c1.Get(), c2.Get(), c3.Get()}));
    Project().UndoRedo(1);
    // The creation of c3 undone and redone: it leaves and joins at the end.
    Project().UndoRedo(-2);
    EXPECT_EQ(this->Order(), (Order{c1.Get(), c2.Get()}));
    Project().UndoRedo(1);
    EXPECT_EQ(this->Order(), (Order{c1.Get(), c2.Get(), c3.Get()}));
}

TEST_F(ScenarioFixture, StoredOrderRecordsMoveTheirChartsBehindTheOthers)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    CDataUnknown *c1 = NewChart(*hierarchy);
    CDataUnknown *c2 = NewChart(*hierarchy);
    CDataUnknown *c3 = NewChart(*hierarchy);
    CChartCache &cache = scenario->ChartCache();
    for (CDataUnknown *chart : {c2, c1}) {
        const std::int32_t number = KeyNumber(chart);
        cache.ExchAttr(CChartCache::chartOrderTag, &number, 0);
    }
    using Order = std::vector<CDataUnknown *>;
    EXPECT_EQ(this->Order(), (Order{c3, c2, c1}));
    const std::int32_t nobody = KeyNumber(c3) + 1000;
    cache.ExchAttr(CChartCache::chartOrderTag, &nobody, 0);
    EXPECT_EQ(this->Order(), (Order{c3, c2, c1}));
}

TEST_F(ScenarioFixture, StoredLinksAreTakenOnlyBetweenFreePersonsAndNeverCloseACycle)
{
    CPerson *a = NewPerson();
    CPerson *b = NewPerson();
    CPerson *c = NewPerson();
    CPerson *held = NewPerson();
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(a && b && c && held && hierarchy);
    XPtr<XObj> item;
    hierarchy->CreateStagingItem(&item);
    ASSERT_TRUE(item);
    XVariant person;
    person.SetObject(static_cast<XChPerson *>(held));
    item->AsDataUnknown()->SetValue(person);

    CChartCache &cache = scenario->ChartCache();
    auto link = [&](CPerson *placed, int parentId) {
        const std::int64_t value = LinkValue(placed->GetId(), parentId);
        cache.ExchAttr(CChartCache::personLinkTag, &value, 0);
    };
    link(a, a->GetId());
    link(a, 999);
    link(a, held->GetId());
    link(held, a->GetId());
    EXPECT_TRUE(cache.IsEmpty()) << "self, unknown and held persons are not linked";

    link(a, b->GetId());
    link(b, c->GetId());
    link(c, a->GetId());
    EXPECT_EQ(cache.FindLink(a), b);
    EXPECT_EQ(cache.FindLink(c), a);
    EXPECT_EQ(cache.FindLink(b), nullptr) << "b pointed to c, which has no link of its own";
    std::vector<CDataUnknown *> below;
    EXPECT_TRUE(cache.CollectLinked(a, below));
    EXPECT_EQ(below, (std::vector<CDataUnknown *>{c}));
    XPtr<XChPerson> parent;
    EXPECT_TRUE(c->GetStagingParent(&parent)) << "persons read their links from the cache";
    EXPECT_EQ(parent.Get(), static_cast<XChPerson *>(a));
}

TEST_F(ScenarioFixture, PersonsSetTheirLinksAsUndoItemsInTheCache)
{
    CPerson *a = NewPerson();
    CPerson *b = NewPerson();
    ASSERT_TRUE(a && b);
    {
        CDoingScope step(&Project());
        a->SetFieldValue(CPerson::stagingParentTag, static_cast<CDataUnknown *>(b), 0);
    }
    EXPECT_EQ(scenario->ChartCache().FindLink(a), b);
    Project().UndoRedo(-1);
    EXPECT_EQ(scenario->ChartCache().FindLink(a), nullptr);
    Project().UndoRedo(1);
    EXPECT_EQ(scenario->ChartCache().FindLink(a), b);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(b);
    }
    EXPECT_TRUE(scenario->ChartCache().IsEmpty()) << "a deleted person takes its links along";
    Project().UndoRedo(-1);
    EXPECT_EQ(scenario->ChartCache().FindLink(a), b);
}

TEST_F(ScenarioFixture, AnEmptyChartComesWithItsOwnHierarchyAndNameInOneStep)
{
    const long steps = UndoSteps(Project());
    const QString name = QStringLiteral("Sales");
    XPtr<XChart> chart;
    const int id = scenario->CreateChart(&chart, nullptr, nullptr, &name, false);
    ASSERT_NE(id, -1);
    ASSERT_TRUE(chart);
    EXPECT_EQ(UndoSteps(Project()), steps + 1);
    CDataUnknown *made = static_cast<XObj *>(chart.Get())->AsDataUnknown();
    EXPECT_EQ(made->GetId(), id);
    XVariant value;
    made->GetValue(value);
    EXPECT_EQ(value.GetText(), name);
    XPtr<XIterator> hierarchies;
    scenario->GetHierarchies(&hierarchies);
    EXPECT_EQ(hierarchies->Count(), 1);
    EXPECT_EQ(Order(), (std::vector<CDataUnknown *>{made}));

    Project().UndoRedo(-1);
    scenario->GetHierarchies(&hierarchies);
    EXPECT_EQ(hierarchies->Count(), 0) << "chart, hierarchy and name go at once";
    EXPECT_TRUE(Order().empty());
    Project().UndoRedo(1);
    EXPECT_EQ(Order(), (std::vector<CDataUnknown *>{made}));
    made->GetValue(value);
    EXPECT_EQ(value.GetText(), name);
}

TEST_F(ScenarioFixture, AnEmptyChartTakesTheChartStyleOfItsTemplateSubChart)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    auto *model = dynamic_cast<CChart *>(NewChart(*hierarchy));
    ASSERT_TRUE(model);
    {
        CDoingScope step(&Project());
        XPropAuto<CChartStyleProp> style(CChartStyle::mNumbering | CChartStyle::mOrientation |
                                         CChartStyle::mMergeFields);
        style.m_numberBase = 4;
        style.m_numberStep = 2;
        style.m_orientation = coUp;
        style.m_mergeFields = 1;
        model->SetProp(&style);
    }
    // The template is a sub-chart of the model chart.
    XPtr<TestNode> templateSubChart = MakeNode(model, 3);
    templateSubChart->reportedClassId = ciSubChart;

    XPtr<XChart> chart;
    ASSERT_NE(scenario->CreateChart(&chart, nullptr, static_cast<XObj *>(templateSubChart.Get()),
                                    nullptr, false),
              -1);
    auto *made = dynamic_cast<CChart *>(chart.Get());
    ASSERT_TRUE(made);
    XPropAuto<CChartStyleProp> read(0);
    ASSERT_TRUE(made->GetProp(&read, false));
    EXPECT_EQ(read.m_numberBase, 4);
    EXPECT_EQ(read.m_numberStep, 2);
    EXPECT_EQ(read.m_orientation, coUp);
    EXPECT_EQ(read.m_mergeFields, 0) << "not among the members a new chart takes";

    XPtr<XChart> plain;
    ASSERT_NE(
        scenario->CreateChart(&plain, nullptr, static_cast<XObj *>(hierarchy), nullptr, false), -1)
        << "a reference that is no sub-chart is not used";
    ASSERT_TRUE(dynamic_cast<CChart *>(plain.Get())->GetProp(&read, false));
    EXPECT_EQ(read.m_numberBase, 1);
}

TEST_F(ScenarioFixture, NoticesReachTheChildrenTheyConcern)
{
    std::vector<std::string> log;
    XPtr<NoticeChild> hierarchy;
    hierarchy.Assign(new NoticeChild(scenario.Get(), 1, ciHierarchy, log));
    XPtr<NoticeChild> person;
    person.Assign(new NoticeChild(scenario.Get(), 1, ciPerson, log));
    ASSERT_TRUE(Project().InsertObject(hierarchy.Get()));
    ASSERT_TRUE(Project().InsertObject(person.Get()));
    XPtr<NoticeFieldDef> personField;
    personField.Assign(new NoticeFieldDef(&Project(), 1));
    XPtr<NoticeFieldDef> boxField;
    boxField.Assign(new NoticeFieldDef(&Project(), 3));
    XPtr<TestNode> report = MakeNode(&Project(), 4);
    report->reportedClassId = ciReport;
    XPtr<TestNode> otherPerson = MakeNode(&Project(), 5);
    otherPerson->reportedClassId = ciPerson;

    using Log = std::vector<std::string>;
    struct Row
    {
        std::function<void()> notice;
        Log expected;
        const char *why;
    };
    const Row rows[] = {
        {[&] { scenario->OnObjectCreated(personField.Get()); },
         {"hierarchy created"},
         "a new person field: hierarchies only (a person takes nothing from it)"},
        {[&] { scenario->OnObjectDeleted(boxField.Get()); },
         {"hierarchy deleted"},
         "a box field: hierarchies only"},
        {[&] { scenario->OnObjectDeleted(report.Get()); }, {"hierarchy deleted"}, "a report"},
        {[&] { scenario->OnObjectDeleted(otherPerson.Get()); }, {}, "a person: nobody"},
        {[&] { scenario->OnFieldTypeChanging(static_cast<XChFieldDef *>(personField.Get()), 2); },
         {"hierarchy type", "person type"},
         "type of a person field"},
        {[&] { scenario->OnFieldTypeChanging(static_cast<XChFieldDef *>(boxField.Get()), 2); },
         {"hierarchy type"},
         "type of a box field"},
        {[&] { scenario->OnFieldKindChanging(static_cast<XChFieldDef *>(boxField.Get()), 1); },
         {"person owner"},
         "to persons"},
        {[&] { scenario->OnFieldKindChanging(static_cast<XChFieldDef *>(boxField.Get()), 3); },
         {"hierarchy owner"},
         "to boxes"},
        {[&] { scenario->OnFieldKindChanging(static_cast<XChFieldDef *>(boxField.Get()), 2); },
         {},
         "to another owner"},
        {[&] { scenario->OnFieldFlagChanging(static_cast<XChFieldDef *>(personField.Get())); },
         {"person link", "hierarchy link"},
         "link flag: persons first"},
        {[&] { scenario->ExchAttr(CScenario::ruleLinkTag, report.Get(), 1); },
         {"hierarchy rule 1"},
         "a rule link message: hierarchies only"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        log.clear();
        row.notice();
        EXPECT_EQ(log, row.expected);
    }
}

TEST_F(ScenarioFixture, StoredFormKeepsOrderAndLinksAndWritesOfficesOnlyForOlderFiles)
{
    CPerson *a = NewPerson();
    CPerson *b = NewPerson();
    CPerson *c = NewPerson();
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(a && b && c && hierarchy);
    CDataUnknown *c1 = NewChart(*hierarchy);
    CDataUnknown *c2 = NewChart(*hierarchy);
    Move(CScenario::placeAfterTag, c2, nullptr);
    {
        CDoingScope step(&Project());
        b->SetFieldValue(CPerson::stagingParentTag, static_cast<CDataUnknown *>(c), 0);
    }
    XPtr<CDataUnknown> record = Project().CreateObject(hierarchy, ciRecord, 40, nullptr);
    XPtr<CDataUnknown> hidden = Project().CreateObject(hierarchy, ciRecord, 41, nullptr);
    ASSERT_TRUE(record && hidden);
    const std::uint8_t noOffice = 0x1;
    hidden->SetFieldValue(CRecord::flagsTag, &noOffice, 0);
    XVariant person;
    person.SetObject(static_cast<XChPerson *>(a));
    record->SetValue(person);

    struct Row
    {
        int version;
        std::vector<int> children;
    };
    // The two new records came with a new person each.
    const std::vector<int> persons(5, ciPerson);
    const auto then = [&persons](std::vector<int> rest) {
        rest.insert(rest.begin(), persons.begin(), persons.end());
        return rest;
    };
    const Row rows[] = {
        {currentFileVersion, then({ciHierarchy, ciChartCache})},
        {CScenario::recordPersonVersion, then({ciHierarchy, ciChartCache})},
        {CScenario::recordPersonVersion - 1, then({ciOffice, ciHierarchy, ciChartCache})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        const StoredTreeNode stored = WriteStoredTree(*scenario, row.version);
        EXPECT_EQ(StoredChildClasses(stored), row.children);
        for (const StoredTreeNode &child : stored.children) {
            if (child.classId != ciOffice)
                continue;
            EXPECT_EQ(child.id, 40) << "the record with the flag bit has no office";
            ASSERT_EQ(child.records.size(), 1u);
            std::int32_t personId = -1;
            std::memcpy(&personId, child.records[0].data.constData(), sizeof personId);
            EXPECT_EQ(personId, a->GetId());
        }
    }

    // Read back into a second project: the order and the link come back.
    const StoredTreeNode stored = WriteStoredTree(*scenario);
    XPtr<CProject> other = AttachedProject();
    other->BeginBatch();
    XPtr<CDataUnknown> copy = other->CreateObject(other.Get(), ciScenario, stored.id, nullptr);
    ASSERT_TRUE(copy);
    ReadStoredTree(*other, *copy, stored);
    other->EndBatch();
    auto *readBack = dynamic_cast<CScenario *>(copy.Get());
    ASSERT_TRUE(readBack);
    std::vector<std::int32_t> numbers;
    XPtr<XIterator> charts;
    readBack->GetCharts(&charts);
    for (CDataUnknown *chart : ListOf(charts.Get()))
        numbers.push_back(KeyNumber(chart));
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{KeyNumber(c2), KeyNumber(c1)}));
    XPtr<XChPerson> readC;
    XPtr<XChPerson> readB;
    ASSERT_TRUE(readBack->FindPerson(c->GetId(), &readC));
    ASSERT_TRUE(readBack->FindPerson(b->GetId(), &readB));
    EXPECT_EQ(readBack->ChartCache().FindLink(static_cast<XObj *>(readB.Get())->AsDataUnknown()),
              static_cast<XObj *>(readC.Get())->AsDataUnknown());
    const StoredTreeNode again = WriteStoredTree(*readBack);
    EXPECT_EQ(StoredChildClasses(again), StoredChildClasses(stored));
    ASSERT_FALSE(again.children.empty());
    EXPECT_EQ(again.children.back(), stored.children.back()) << "the cache's records come back";
    readC.Release();
    readB.Release();
    charts.Release();
    copy.Release();
    other->ClearHistory(true, true);
    other->Detach();
}

TEST_F(ScenarioFixture, AnEmptyCacheIsNotWrittenAndDeletingTheScenarioTakesItAllAlong)
{
    EXPECT_EQ(StoredChildClasses(WriteStoredTree(*scenario)), std::vector<int>{});
    CHierarchy *hierarchy = NewHierarchy();
    CPerson *person = NewPerson();
    ASSERT_TRUE(hierarchy && person);
    NewChart(*hierarchy);
    XPtr<CDataUnknown> keptHierarchy(hierarchy);
    XPtr<CDataUnknown> keptPerson(person);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(scenario.Get());
    }
    EXPECT_TRUE(keptHierarchy->IsDeleted());
    EXPECT_TRUE(keptPerson->IsDeleted());
    Project().UndoRedo(-1);
    EXPECT_FALSE(keptHierarchy->IsDeleted());
    EXPECT_FALSE(keptPerson->IsDeleted());
    EXPECT_EQ(Order().size(), 1u);
}

} // namespace kvx::test::ScenarioTest
