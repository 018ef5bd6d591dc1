// The entry points that make, empty and copy projects.

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/StarterChart.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "HolderDoubles.h"
#include "OrgCensus.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kvx::test::ProjectEntriesTest {

CProject *asProject(XObj *object)
{
    return object && object->AsDataUnknown() ? dynamic_cast<CProject *>(object->AsDataUnknown())
                                             : nullptr;
}

/// Takes over the reference an entry point handed out.
XPtr<CProject> taken(XProject *project)
{
    XPtr<CProject> held;
    held.Attach(asProject(project));
    return held;
}

XPtr<CProject> taken(XObj *object)
{
    XPtr<CProject> held;
    held.Attach(asProject(object));
    return held;
}

struct FieldSeen
{
    QString name;
    std::int32_t schema;
};

std::vector<FieldSeen> fieldsOf(CProject &project)
{
    std::vector<FieldSeen> seen;
    XPtr<XIterator> fields;
    project.GetFieldDefs(&fields);
    XPtr<XObj> field;
    while (fields && fields->Next(field)) {
        XVariant name;
        field->AsDataUnknown()->GetValue(name);
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema);
        field->AsDataUnknown()->GetProp(&style, false);
        seen.push_back({name.GetText(), style.m_schema});
    }
    return seen;
}

int countOf(XIterator *iterator)
{
    int count = 0;
    XPtr<XObj> each;
    while (iterator && iterator->Next(each))
        ++count;
    return count;
}

/// The sub-chart of the first chart of the first scenario, or null.
XPtr<XChSubChart> firstSubChart(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    if (!scenarios || !scenarios->Next(scenario))
        return {};
    XPtr<XIterator> charts;
    XPtr<XChScenario>(scenario.Get())->GetCharts(&charts);
    XPtr<XObj> chart;
    if (!charts || !charts->Next(chart))
        return {};
    XPtr<XChSubChart> subChart;
    XPtr<XChart>(chart.Get())->GetChartSubChart(&subChart);
    return subChart;
}

QString titleText(XChSubChart &subChart, int index)
{
    XPtr<XObj> title;
    if (!subChart.GetTitle(index, &title) || !title)
        return QStringLiteral("<none>");
    XVariant text;
    title->AsDataUnknown()->GetValue(text);
    return text.GetText();
}

struct Host
{
    Host()
    {
        app.richText = &richText;
        app.userInfo = &user;
        app.reports = &reports;
    }
    ChartAppDouble app;
    RichTextDouble richText;
    UserInfoDouble user;
    ReportsManagerDouble reports;
};

TEST(CreateProject, RefusesWhatItCannotBuildAndMakesNothing)
{
    Host host;
    XProject *notTemplate = nullptr;
    ASSERT_EQ(XCreateProject(&notTemplate, nullptr, false, nullptr), 0);
    XPtr<CProject> chartFile = taken(notTemplate);
    struct Row
    {
        const char *why;
        bool withOut;
        XChartApp *host;
        bool initialise;
        XProject *templateProject;
    };
    const Row rows[] = {
        {"no out place", false, &host.app, true, nullptr},
        {"a template project read from a chart file", true, &host.app, true, chartFile.Get()},
        {"default content without a host to build it with", true, nullptr, true, nullptr},
        {"no out place, no host", false, nullptr, false, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        XProject *made = reinterpret_cast<XProject *>(0x10);
        EXPECT_EQ(XCreateProject(row.withOut ? &made : nullptr, row.host, row.initialise,
                                 row.templateProject),
                  -2);
        if (row.withOut) {
            EXPECT_EQ(made, nullptr);
        }
    }
    EXPECT_TRUE(host.reports.updates.empty());
    EXPECT_TRUE(host.richText.given.empty());
}

TEST(CreateProject, WithoutContentTheProjectIsEmpty)
{
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, nullptr, false, nullptr), 0);
    XPtr<CProject> project = taken(made);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->IsAttached());
    EXPECT_TRUE(fieldsOf(*project).empty());
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    EXPECT_EQ(countOf(scenarios.Get()), 0);
    EXPECT_EQ(project->GetVersion()->GetFileType(), 29);
    EXPECT_EQ(project->GetHolder(), nullptr);
}

TEST(CreateProject, DefaultContentIsTheTwoFieldsATitledChartAndTheAuthor)
{
    Host host;
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<CProject> project = taken(made);
    ASSERT_TRUE(project);

    const std::vector<FieldSeen> fields = fieldsOf(*project);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].name, QStringLiteral("Name"));
    EXPECT_EQ(fields[0].schema, 0x702);
    EXPECT_EQ(fields[1].name, QStringLiteral("Title"));
    EXPECT_EQ(fields[1].schema, 0x601);
    // Both are listed in the tree's built-in index; the Search panel's stays empty (a new
    // chart has no search defined) and so does the staging area's until it is designed.
    for (const auto &[which, count] : {std::pair{1, 0}, std::pair{2, 2}, std::pair{3, 0}}) {
        XPtr<XChIndex> index;
        ASSERT_TRUE(project->Document().BuiltInIndex(which, &index, true));
        EXPECT_EQ(index->GetItemCount(), count) << "built-in index " << which;
    }

    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    EXPECT_EQ(countOf(scenarios.Get()), 1);
    XPtr<XChSubChart> subChart = firstSubChart(*project);
    ASSERT_TRUE(subChart);
    // The title was built once by the host's rich-text builder (the title reads it back).
    EXPECT_EQ(host.richText.reads, 1);
    ASSERT_FALSE(host.richText.given.empty());
    EXPECT_EQ(host.richText.given[0].text, QStringLiteral("<<Enter Your Chart Title Here>>"));
    EXPECT_EQ(titleText(*subChart, 2), QStringLiteral("<built><<Enter Your Chart Title Here>>"));
    EXPECT_EQ(titleText(*subChart, 0), QString()) << "the header takes the look, no text";

    EXPECT_EQ(project->GetVersion()->GetFileType(), 29);
    EXPECT_EQ(project->GetVersion()->GetTemplateType(), -1);
    EXPECT_EQ(project->VersionInfo().ProductName(), QStringLiteral("Zentrel 11.0"));
    QString path = QStringLiteral("x");
    project->GetVersion()->GetVersionText1(path);
    EXPECT_TRUE(path.isEmpty());

    XPtr<XIterator> authors;
    project->GetVersion()->GetAuthors(&authors);
    XPtr<XObj> author;
    ASSERT_TRUE(authors && authors->Next(author));
    auto *entry = dynamic_cast<XAuthor *>(author.Get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(QString::fromUtf16(entry->GetName()), QStringLiteral("Test User"));

    ASSERT_EQ(host.reports.updates.size(), 1u);
    EXPECT_EQ(host.reports.updates[0].first, static_cast<XProject *>(project.Get()));
    // The new project starts without history.
    EXPECT_FALSE(project->GetUndoSteps(nullptr));
}

TEST(CreateProject, ATemplateOfTypeZeroIsCopiedWhole)
{
    Host host;
    XProject *templateMade = nullptr;
    ASSERT_EQ(XCreateProject(&templateMade, &host.app, true, nullptr), 0);
    XPtr<CProject> templateProject = taken(templateMade);
    templateProject->VersionInfo().SetFileType(30, 0); // read from a template of type 0
    XPtr<XChFieldDef> extra;
    ASSERT_NE(templateProject->NewFieldDef(&extra, -1), -1);

    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, templateProject.Get()), 0);
    XPtr<CProject> project = taken(made);
    ASSERT_TRUE(project);
    EXPECT_EQ(fieldsOf(*project).size(), 3u);
    EXPECT_EQ(project->GetVersion()->GetFileType(), 29)
        << "the chart file of the template's generation";
    EXPECT_EQ(project->GetVersion()->GetTemplateType(), -1);
}

/// The line width the box's own entry of a box design gives; -1 without one.
double boxLineWidthOf(XChBoxDesign *design)
{
    auto *boxDesign = dynamic_cast<CBoxDesign *>(design);
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!boxDesign || !boxDesign->FindList(-1, &list) || !list ||
        !list->FindItem(xpLineStyle, &item) || !item)
        return -1;
    auto *line = dynamic_cast<const CLineStyle *>(item->HeldProp());
    return line ? line->m_width : -1;
}

TEST(CreateProject, ABoxDesignTemplateGivesTheNewChartItsLooksAndGoes)
{
    Host host;
    XProject *templateMade = nullptr;
    ASSERT_EQ(XCreateProject(&templateMade, &host.app, false, nullptr), 0);
    XPtr<CProject> templateProject = taken(templateMade);
    templateProject->VersionInfo().SetFileType(30, 1);
    {
        CDoingScope step(templateProject.Get());
        XPtr<XChBoxDesign> design;
        ASSERT_NE(templateProject->NewBoxDesign(&design, 0), -1);
        XPtr<CDesignList> list = dynamic_cast<CBoxDesign *>(design.Get())->EnsureList(-1);
        ASSERT_TRUE(list);
        XPtr<CDesignItem> item = list->EnsureItem(xpLineStyle);
        ASSERT_TRUE(item && item->HeldProp());
        XPtr<XProperty> change;
        ASSERT_TRUE(item->HeldProp()->Duplicate(&change));
        dynamic_cast<CLineStyle *>(change.Get())->m_width = 0.25;
        item->SetProp(change.Get());
    }

    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, templateProject.Get()), 0);
    XPtr<CProject> project = taken(made);
    ASSERT_TRUE(project);
    XPtr<XIterator> designs;
    project->GetBoxDesigns(&designs);
    EXPECT_EQ(countOf(designs.Get()), 0) << "the template's design does not stay";
    XPtr<XChSubChart> subChart = firstSubChart(*project);
    ASSERT_TRUE(subChart);
    EXPECT_EQ(titleText(*subChart, 2), QStringLiteral("<built><<Enter Your Chart Title Here>>"));
    XPtr<XChart> chart;
    ASSERT_NE(dynamic_cast<CSubChart *>(subChart.Get())->GetChart(&chart), -1);
    for (int level : {-1, 0, 1}) {
        XPtr<XChBoxDesign> levelDesign;
        ASSERT_TRUE(chart->GetBoxDesign(level, &levelDesign)) << level;
        EXPECT_EQ(boxLineWidthOf(levelDesign.Get()), 0.25) << level;
    }
    EXPECT_EQ(project->GetVersion()->GetFileType(), 29);
}

// A builder that records what it was asked and makes a plain scenario with a chart.
class StarterChartDouble final : public IStarterChartBuilder
{
public:
    int BuildStarterChart(XProject *project, XProject *templateProject,
                          XPtr<XChSubChart> *out) override
    {
        asked.push_back(templateProject);
        auto *own = asProject(project);
        XPtr<XChScenario> scenario;
        own->Creation().NewScenarioWithChart(&scenario);
        *out = firstSubChart(*own);
        return result;
    }
    std::vector<XProject *> asked;
    int result = 0;
};

TEST(CreateProject, ABranchTemplateBuildsThroughTheStarterChart)
{
    Host host;
    XProject *templateMade = nullptr;
    ASSERT_EQ(XCreateProject(&templateMade, &host.app, false, nullptr), 0);
    XPtr<CProject> templateProject = taken(templateMade);
    templateProject->VersionInfo().SetFileType(30, 2);

    StarterChartDouble builder;
    IStarterChartBuilder *before = InstallStarterChartBuilder(&builder);
    for (int result : {0, 136}) {
        SCOPED_TRACE(result);
        builder.result = result;
        XProject *made = nullptr;
        EXPECT_EQ(XCreateProject(&made, &host.app, true, templateProject.Get()), result);
        XPtr<CProject> project = taken(made);
        EXPECT_EQ(project.Get() != nullptr, result == 0);
        if (project) {
            ASSERT_TRUE(firstSubChart(*project));
            EXPECT_EQ(titleText(*firstSubChart(*project), 2),
                      QStringLiteral("<built><<Enter Your Chart Title Here>>"));
        }
    }
    InstallStarterChartBuilder(before);
    EXPECT_EQ(builder.asked.size(), 2u);
}

// Every kind from 0 to 61 but 40 has a creator; 62 (made only outside the engine), 40 and the
// ids outside the kinds are refused.
TEST(CreateProp, MakesTheKindsWithACreatorAndRefusesTheRest)
{
    for (int id : {0, 61, 26}) {
        XPtr<XProperty> made;
        EXPECT_TRUE(XCreateProp(&made, static_cast<EXProperty>(id))) << id;
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetPropId(), id);
    }
    for (int id : {-1, 40, 62, 63}) {
        XProperty *made = reinterpret_cast<XProperty *>(0x10);
        EXPECT_FALSE(XCreateProp(&made, static_cast<EXProperty>(id))) << id;
        EXPECT_EQ(made, nullptr);
    }
    EXPECT_EQ(XGetProject(nullptr), nullptr);
}

class OrganisationEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        source = taken(made);
        COrgGenerator generator(*source, 60);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        scenario = generator.Scenario();
    }
    Host host;
    XPtr<CProject> source;
    CScenario *scenario = nullptr;
};

TEST_F(OrganisationEntries, CopyProjectCarriesTheContentAndTheFile)
{
    source->VersionInfo().SetFileType(30, 1);
    source->VersionInfo().SetProductName(QStringLiteral("Zentrel 10.0"));
    source->GetVersion()->SetVersionText1(QStringLiteral("/charts/acme.ztxt"));
    source->GetVersion()->SetVersionText2(QStringLiteral("Acme"));

    XProject *made = nullptr;
    ASSERT_EQ(XCopyProject(&made, source.Get()), 0);
    XPtr<CProject> copy = taken(made);
    ASSERT_TRUE(copy);
    EXPECT_EQ(COrgCensus::Take(*copy), COrgCensus::Take(*source));
    EXPECT_EQ(copy->GetHolder(), source->GetHolder());
    EXPECT_EQ(copy->GetVersion()->GetFileType(), 30);
    EXPECT_EQ(copy->GetVersion()->GetTemplateType(), 1);
    EXPECT_EQ(copy->VersionInfo().ProductName(), QStringLiteral("Zentrel 10.0"));
    QString text;
    copy->GetVersion()->GetVersionText1(text);
    EXPECT_EQ(text, QStringLiteral("/charts/acme.ztxt"));
    copy->GetVersion()->GetVersionText2(text);
    EXPECT_EQ(text, QStringLiteral("Acme"));
    XPtr<XIterator> authors;
    copy->GetVersion()->GetAuthors(&authors);
    XPtr<XObj> author;
    ASSERT_TRUE(authors && authors->Next(author));
    EXPECT_EQ(QString::fromUtf16(dynamic_cast<XAuthor *>(author.Get())->GetName()),
              QStringLiteral("Test User"));

    EXPECT_EQ(XCopyProject(nullptr, source.Get()), -2);
    made = reinterpret_cast<XProject *>(0x10);
    EXPECT_EQ(XCopyProject(&made, nullptr), -2);
    EXPECT_EQ(made, nullptr);
}

/// The field ids of the values each person of `scenario` holds, by person id.
std::map<int, std::vector<int>> heldValuesByPerson(CScenario &scenario)
{
    std::map<int, std::vector<int>> held;
    XPtr<XIterator> persons;
    scenario.GetPersons(&persons);
    for (XPtr<XObj> element; persons && persons->Next(element);) {
        auto *person = dynamic_cast<CPerson *>(element.Get());
        if (!person)
            continue;
        std::vector<int> &ids = held[person->CDataTNamed::GetId()];
        XPtr<XIterator> values;
        person->GetFieldValues(&values);
        for (XPtr<XObj> value; values && values->Next(value);)
            ids.push_back(value->AsDataUnknown()->GetId());
    }
    return held;
}

/// The scenario of `project` with the id of `like`; null when there is none.
CScenario *scenarioLike(CProject &project, CScenario &like)
{
    XPtr<XObj> found;
    project.FindChild(ciScenario, like.CDataTNamed::GetId(), &found);
    return found ? dynamic_cast<CScenario *>(found->AsDataUnknown()) : nullptr;
}

TEST_F(OrganisationEntries, CopiedPersonsHoldTheValuesTheirSourcesHoldAndNoEmptyOnes)
{
    const std::map<int, std::vector<int>> before = heldValuesByPerson(*scenario);
    std::vector<int> personFields;
    for (const XPtr<CDataUnknown> &object : source->Fields().FieldDefsInOrder()) {
        auto *fieldDef = dynamic_cast<CFieldDef *>(object.Get());
        if (fieldDef && fieldDef->GetKind() == 1)
            personFields.push_back(fieldDef->CDataTNamed::GetId());
    }
    const auto lacks = [](const std::vector<int> &held, int field) {
        return std::find(held.begin(), held.end(), field) == held.end();
    };
    int emptyField = -1;
    const auto withEmptyField = std::find_if(before.begin(), before.end(), [&](const auto &entry) {
        for (int field : personFields) {
            if (lacks(entry.second, field)) {
                emptyField = field;
                return true;
            }
        }
        return false;
    });
    ASSERT_NE(withEmptyField, before.end()) << "the organisation leaves some fields empty";

    XProject *made = nullptr;
    ASSERT_EQ(XCopyProject(&made, source.Get()), 0);
    XPtr<CProject> copy = taken(made);
    ASSERT_TRUE(copy);
    CScenario *copied = scenarioLike(*copy, *scenario);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(heldValuesByPerson(*copied), before);

    // An empty field of a copied person reads as empty, as it does in its source.
    XPtr<XObj> copiedPerson;
    ASSERT_TRUE(copied->FindChild(ciPerson, withEmptyField->first, &copiedPerson));
    auto *person = dynamic_cast<CPerson *>(copiedPerson.Get());
    ASSERT_NE(person, nullptr);
    XPtr<XObj> read;
    ASSERT_TRUE(person->GetFieldValue(emptyField, &read));
    XVariant value;
    read->AsDataUnknown()->GetValue(value);
    EXPECT_TRUE(value.IsEmpty() || value.GetText().isEmpty());
    EXPECT_EQ(heldValuesByPerson(*copied), before) << "reading an empty field makes no value";
}

TEST_F(OrganisationEntries, ClearProjectEmptiesOrTakesAFullCopy)
{
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<CProject> target = taken(made);
    target->VersionInfo().SetFileType(31, -1);
    target->GetVersion()->SetVersionText1(QStringLiteral("/old/path.qyv"));

    EXPECT_EQ(XClearProject(static_cast<XChProject *>(target.Get()), source.Get()), 0);
    EXPECT_EQ(COrgCensus::Take(*target), COrgCensus::Take(*source));
    EXPECT_EQ(target->GetVersion()->GetFileType(), 29);
    QString path;
    target->GetVersion()->GetVersionText1(path);
    EXPECT_TRUE(path.isEmpty());

    EXPECT_EQ(XClearProject(static_cast<XChProject *>(target.Get()), nullptr), 0);
    EXPECT_TRUE(fieldsOf(*target).empty());
    XPtr<XIterator> scenarios;
    target->GetScenarios(&scenarios);
    EXPECT_EQ(countOf(scenarios.Get()), 0);

    XPtr<XProperty> notAProject;
    ASSERT_TRUE(XCreateProp(&notAProject, xpBoxStyle));
    EXPECT_EQ(XClearProject(notAProject.Get(), source.Get()), -2);
    EXPECT_EQ(XClearProject(nullptr, source.Get()), -2);
}

TEST_F(OrganisationEntries, CopyPersonsTakesOnePersonOrAWalkOfThem)
{
    XPtr<XIterator> persons;
    scenario->GetPersons(&persons);
    XPtr<XObj> first;
    ASSERT_TRUE(persons && persons->Next(first));
    XPtr<XObj> second;
    ASSERT_TRUE(persons->Next(second));

    auto personsIn = [](XObj *copy) {
        XPtr<XIterator> scenarios;
        asProject(copy)->GetScenarios(&scenarios);
        XPtr<XObj> copied;
        if (!scenarios || !scenarios->Next(copied))
            return -1;
        XPtr<XIterator> each;
        XPtr<XChScenario>(copied.Get())->GetPersons(&each);
        return countOf(each.Get());
    };

    XObj *copy = nullptr;
    ASSERT_EQ(XCopyPersons(&copy, first.Get()), 0);
    XPtr<CProject> one = taken(copy);
    EXPECT_EQ(personsIn(one.Get()), 1);

    XPtr<CStdListIterator> two;
    two.Assign(new CStdListIterator);
    two->append(first.Get());
    two->append(second.Get());
    copy = nullptr;
    ASSERT_EQ(XCopyPersons(&copy, static_cast<XIterator *>(two.Get())), 0);
    XPtr<CProject> both = taken(copy);
    EXPECT_EQ(personsIn(both.Get()), 2);

    XPtr<CStdListIterator> none;
    none.Assign(new CStdListIterator);
    copy = reinterpret_cast<XObj *>(0x10);
    EXPECT_EQ(XCopyPersons(&copy, static_cast<XIterator *>(none.Get())), 1);
    EXPECT_EQ(copy, nullptr);
    copy = reinterpret_cast<XObj *>(0x10);
    EXPECT_EQ(XCopyPersons(&copy, nullptr), 1);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(XCopyPersons(nullptr, first.Get()), -2);
}

TEST(CopySelectionEntry, AsksForItsOutputAndASelection)
{
    XObj *copy = reinterpret_cast<XObj *>(0x10);
    EXPECT_EQ(XCopySelection(&copy, nullptr), -2);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(XCopySelection(nullptr, nullptr), -2);
    EXPECT_EQ(XCopySelection2(nullptr, nullptr, nullptr), -2);
}

} // namespace kvx::test::ProjectEntriesTest
