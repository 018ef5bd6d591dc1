// Chart files and viewer files over organisations of every shape. Each shape is built through
// the engine's own operations (the generator, the edits a user makes, change tracking on),
// saved to a file through the save entry, opened through the open entry, and compared with the
// project it came from object by object and field by field, and by a census counted from the
// projects down. The comparison is with the source, never only with a second save, so a field
// the save leaves out is a difference even when the reopened project saves to the same bytes.

#include "ChartFileFixture.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Actions/ProjectActions.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChClamping.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::ChartFileRoundTripTest {

using namespace chart_file;

/// What a case adds to the generated organisation, each through the user's operations.
enum EExtra : unsigned {
    exNone = 0,
    exCoManagers = 1 << 0,
    exLayout6 = 1 << 1,   ///< a version 6 layout with merged cells and a sub-box on a box
    exFormulas = 1 << 2,  ///< a formula field of every range
    exClampings = 1 << 3, ///< criteria with conditions and rules switched on with looks
    exTracked = 1 << 4,   ///< tracked edits, adds, deletions and assignments
    exPassword = 1 << 5,
    /// formulas that read formulas made after them: an expression and a function argument
    exFormulaChain = 1 << 6,
};

struct Case
{
    const char *name;
    int boxes; ///< 0: a new project without an organisation
    std::uint32_t seed;
    bool persons;
    unsigned extras;
    /// Through the viewer format too (the largest organisation goes through the chart file,
    /// whose embedded copy is a viewer file, only).
    bool viewerFile = true;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

constexpr std::uint32_t seed = COrgGenerator::defaultSeed;
constexpr unsigned everyExtra =
    exCoManagers | exLayout6 | exFormulas | exClampings | exTracked | exPassword;

// Every generated organisation has two charts over one hierarchy, assistants and co-workers.
const Case cases[] = {
    {"AnEmptyProject", 0, seed, true, exNone},
    {"OneBox", 1, seed, true, exNone},
    {"OneBoxWithoutPersons", 1, seed, false, exNone},
    {"TenBoxes", 10, seed, true, exNone},
    {"TenBoxesAnotherSeed", 10, 7, true, exNone},
    {"ThousandBoxes", 1000, seed, true, exNone},
    {"ThousandBoxesAnotherSeed", 1000, 424242, true, exNone},
    {"ThousandBoxesWithoutPersons", 1000, seed, false, exNone},
    {"TenThousandBoxes", 10000, seed, true, exNone, false},
    {"CoManagers", 40, seed, true, exCoManagers},
    {"Layout6WithMergedCellsAndASubBox", 40, seed, true, exLayout6},
    {"FormulaFieldsOfEveryRange", 60, seed, true, exFormulas},
    {"FormulaFieldsWithoutPersons", 60, 99, false, exFormulas},
    {"FormulasThatReadFormulasMadeAfterThem", 60, seed, true, exFormulaChain},
    {"Clampings", 40, seed, true, exClampings},
    {"TrackedChanges", 40, seed, true, exTracked},
    {"TrackedChangesAnotherSeed", 40, 31337, true, exTracked},
    {"APasswordProtectedProject", 40, seed, true, exPassword},
    {"EveryShapeAtOnce", 200, 5, true, everyExtra},
};

constexpr const char *thePassword = "Round trip 7";

/// The routes through a file: the save entry's format code and the file's extension.
struct Route
{
    const char *name;
    int code;
    const char *extension;
};
const Route routes[] = {{"chart file", ftCurrentChart, "ztx"},
                        {"viewer file", ftCurrentViewer, "qyv"}};

/// The fields that differ by design between a project and its reopened copy: the dates and
/// times the save and the open give the project, and which of them are set; the key counter.
CComparerDrops byDesign()
{
    return CComparerDrops::SaveAndOpenDates();
}

/// The open merges equal formats once the file is read, keeping one object of each; the source
/// is given the same merge, so the comparison sees what the file holds.
void MergeEqualFormats(CProject &source)
{
    const bool outermost = source.BeginBatch() == 0;
    if (outermost)
        CacheAllFmt(source, currentVersionCode);
    source.EndBatch();
}

class ChartFileRoundTrip : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
    }
    void TearDown() override
    {
        generator.reset();
        for (XPtr<CProject> *held : {&reopened, &project})
            if (*held)
                (*held)->ClearHistory(true, true);
    }

    void Build(const Case &c)
    {
        if (c.boxes == 0)
            return;
        generator = std::make_unique<COrgGenerator>(*project, c.boxes, c.seed);
        generator->SetWithPersons(c.persons);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        if (c.extras & exCoManagers)
            MakeCoManagers();
        if (c.extras & exLayout6)
            GiveLayout6();
        if (c.extras & exFormulas)
            MakeFormulas();
        if (c.extras & exFormulaChain)
            MakeFormulaChain();
        if (c.extras & exClampings)
            MakeClampings();
        if (c.extras & exTracked)
            MakeTrackedChanges();
        object_stream::NameChartsAndSubCharts(*project);
        if (c.extras & exPassword) {
            setPassword(*project, QString::fromLatin1(thePassword));
            host.app.passwords.commandLine = QByteArray(thePassword);
        }
    }

    CPosition *Box(std::size_t index) const
    {
        const auto &boxes = generator->Boxes();
        return boxes.at(index % boxes.size());
    }
    CFieldDef *Field(int index) const
    {
        return generator->Fields().Fields().at(static_cast<std::size_t>(index));
    }
    void InStep(const std::function<void(CHierarchyEdit &)> &edit)
    {
        CDoingScope step(project.Get());
        CHierarchyEdit hierarchy(*generator->Hierarchy());
        edit(hierarchy);
    }
    int SetOn(CPosition *box, XProperty *property)
    {
        return project->ExecuteCommand(
            XCommand(static_cast<XObj *>(static_cast<XChPosition *>(box)), property));
    }

    /// Two boxes whose new subordinates become their co-managers; one pair, one of three.
    void MakeCoManagers()
    {
        for (const auto &[at, count] :
             {std::pair{std::size_t(3), 1}, std::pair{std::size_t(7), 2}}) {
            CPosition *scene = Box(at);
            InStep([&](CHierarchyEdit &hierarchy) {
                for (int i = 0; i < count; ++i)
                    hierarchy.AddSubordinate(nullptr, scene, -1);
                hierarchy.SetBranchStyle(scene, PositionStyleCode::coManagerStyle, -1);
            });
        }
    }

    /// A box's own version 6 layout: rows above and below, a block merged over two rows and
    /// two columns, a caption, a field and a sub-box of its own shape.
    void GiveLayout6()
    {
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        auto *layout = dynamic_cast<CL6Root *>(made.Get());
        ASSERT_NE(layout, nullptr);
        XPropAuto<CL6BoxLayoutStyleProp> shape(0xF0);
        shape.m_firstExtraRows = 1;
        shape.m_secondExtraRows = 1;
        shape.m_rowCount = 2;
        shape.m_columnCount = 3;
        layout->SetProp(&shape);
        XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
        spans.m_columnSpan = 2;
        spans.m_rowSpan = 2;
        layout->CellAt(0, 0)->SetProp(&spans);
        XPtr<kvxl6::ILSItem> entry;
        XPtr<kvxl6::ILSItem> placed;
        layout->GetItemByKey(-1, &entry);
        ASSERT_TRUE(entry && layout->CellAt(0, 2)->InsertItem(0, entry.Get(), &placed));
        layout->GetItemByKey(static_cast<int>(Field(COrgFields::departmentField)->GetId()), &entry);
        ASSERT_TRUE(entry && layout->CellAt(1, 2)->InsertItem(0, entry.Get(), &placed));
        layout->GetItemByKey(CL6Root::subBoxKey, &entry);
        XPtr<kvxl6::ILSItem> subBox;
        ASSERT_TRUE(entry && layout->CellAt(0, -4)->InsertItem(0, entry.Get(), &subBox));
        XPropAuto<CL6BoxLayoutStyleProp> inner(CL6BoxLayoutStyle::mRowCount |
                                               CL6BoxLayoutStyle::mColumnCount);
        inner.m_rowCount = 1;
        inner.m_columnCount = 2;
        dynamic_cast<CL6Root *>(subBox.Get())->SetProp(&inner);
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout);
        ASSERT_EQ(SetOn(Box(2), &style), 0);
    }

    /// A total of the grade over every range, recalculated through the chart.
    void MakeFormulas()
    {
        CFieldDef *grade = Field(9);
        XVariant argument;
        argument.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(grade)));
        static const char ranges[][4] = {"slf", "mgr", "top", "all", "ame", "ami",
                                         "bre", "brn", "sib", "lvl", "sub", "sui"};
        for (const auto &range : ranges) {
            XPtr<XChFieldDef> made;
            {
                CDoingScope step(project.Get());
                project->NewFieldDef(&made, -1);
            }
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            ASSERT_NE(field, nullptr) << range;
            XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption1 |
                                             CFormula6::mOption4 | CFormula6::mExtra |
                                             CFormula6::mRange);
            formula.m_function = ThreeLetterCode(range[0] == 's' ? "sum" : "cnt");
            formula.m_scope = ThreeLetterCode(range);
            CFormulaArg grades;
            grades.key = 0;
            grades.value = argument;
            formula.m_arguments = {grades};
            formula.m_option1 = 1;
            formula.m_option4 = 1;
            formula.m_extraSelector = 1;
            formula.m_extraValue = 2;
            formula.m_lower = -1e6;
            formula.m_upper = 1e6;
            CDoingScope step(project.Get());
            field->SetProp(&formula);
        }
        dynamic_cast<CChart *>(generator->Charts().front())->RecalcAggregates();
    }

    /// Three fields made in turn: the third totals the grade, the second totals the third and
    /// the first's expression reads the second; then the user moves each read formula after
    /// its reader. The file lists the definitions in the field order: a reader listed before
    /// what it reads would lose it when the file is read.
    void MakeFormulaChain()
    {
        for (int i = 0; i < 3; ++i) {
            XPtr<XChFieldDef> made;
            {
                CDoingScope step(project.Get());
                project->NewFieldDef(&made, -1);
            }
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            ASSERT_NE(field, nullptr);
            chain.push_back(field);
        }
        const auto giveFunction = [&](CFieldDef &on, const char(&function)[4], CFieldDef &read) {
            XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
            formula.m_function = ThreeLetterCode(function);
            formula.m_scope = ThreeLetterCode("sub");
            CFormulaArg argument;
            argument.key = 0;
            argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(&read)));
            formula.m_arguments = {argument};
            CDoingScope step(project.Get());
            on.SetProp(&formula);
        };
        giveFunction(*chain[2], "sum", *Field(9));
        giveFunction(*chain[1], "sum", *chain[2]);
        XPropAuto<CFormula6Prop> reading(CFormula6::mExpression);
        reading.m_hasExpression = 1;
        reading.m_expression = XPtr<CExpression>(new CExpression(
            new expression::CExprValueNode(static_cast<XChFieldDef *>(chain[1])), nullptr));
        {
            CDoingScope step(project.Get());
            const std::int16_t owner = 3;
            chain[0]->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
            chain[0]->SetProp(&reading);
        }
        ASSERT_TRUE(ReadsField(*chain[1], *chain[2], false, true));
        ASSERT_TRUE(ReadsField(*chain[0], *chain[1], true, false));
        for (int i : {1, 2}) {
            CDoingScope step(project.Get());
            CDataUnknown *pair[2] = {chain[i], chain[i - 1]};
            project->ExchAttr(lcCreated, pair, ciFieldDef);
        }
    }

    /// Whether `formula` reads `field` (by its expression, its function's arguments).
    static bool ReadsField(const CFieldDef &formula, const CFieldDef &field, bool fromExpression,
                           bool fromArguments)
    {
        std::vector<XChFieldDef *> read;
        formula.GetBasicFieldDefs(read, fromExpression, fromArguments, false);
        return std::any_of(read.begin(), read.end(), [&](XChFieldDef *each) {
            return each && each->GetId() == field.GetId();
        });
    }

    /// Three criteria, one by level, one for every box, one never; the first chart's rules
    /// of each switched on with a background of their own.
    void MakeClampings()
    {
        XVariant level;
        level.SetAmount(2);
        expression::IExprNodePtr variable(
            new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
        expression::IExprNodePtr number(new expression::CExprConstNode(level, false));
        expression::IExprNodePtr equal(
            new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
        const QByteArray conditions[] = {
            XPtr<CExpression>(new CExpression(equal.Get(), nullptr))->ToBytes(), QByteArray(),
            CExpression::New(false)->ToBytes()};
        for (int id = 1; id <= 3; ++id) {
            XPtr<XChCriteria> made;
            ASSERT_EQ(project->NewCriteria(&made, id), id);
            auto *criteria = dynamic_cast<CCriteria *>(made.Get());
            ASSERT_NE(criteria, nullptr);
            const QByteArray &stored = conditions[id - 1];
            if (!stored.isEmpty()) {
                CDoingScope step(project.Get());
                criteria->SetFieldValue(CCriteria::tagExpression, stored.constData(),
                                        static_cast<int>(stored.size()));
            }
        }
        CDataUnknown *chart = generator->Charts().front();
        XPtr<XObj> found;
        ASSERT_TRUE(chart->FindChild(ciClamping, chart->GetId(), &found) && found);
        auto *rules = dynamic_cast<CClamping *>(found.Get());
        ASSERT_NE(rules, nullptr);
        for (int id = 1; id <= 3; ++id) {
            XPtr<CClampingItem> item;
            ASSERT_TRUE(rules->GetItem(id, &item) && item) << id;
            XPtr<XChBoxDesign> design;
            auto *own =
                item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
            XPtr<CDesignList> list;
            ASSERT_TRUE(own && own->CDesignMap::FindList(CDesignList::defaultListId, &list));
            XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
            look.m_background.m_type = bkSimple;
            look.m_background.m_color = 0x10203 * std::uint32_t(id);
            XPtr<CDesignItem> entry;
            ASSERT_TRUE(list->FindItem(look.GetPropId(), &entry) && entry);
            {
                CDoingScope step(project.Get());
                const std::int32_t mask = look.GetMembers();
                entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
                entry->SetProp(&look);
            }
            CDoingScope step(project.Get());
            XVariant on;
            on.SetBool(id != 3);
            item->SetValue(on);
        }
    }

    /// With tracking on in the first chart: a typed-in value, a box added, a person taken from
    /// its box, a box deleted and a person deleted.
    void MakeTrackedChanges()
    {
        CTracking *tracking = CTracking::Of(project.Get());
        ASSERT_NE(tracking, nullptr);
        ASSERT_TRUE(tracking->SetTrackedChart(generator->Charts().front()->GetId()));
        auto personOf = [](CPosition *box) {
            XPtr<XChPerson> shown;
            if (box->Record())
                box->Record()->GetPerson(&shown);
            return XPtr<CPerson>(dynamic_cast<CPerson *>(shown.Get()));
        };
        XPtr<CPerson> edited = personOf(Box(2));
        ASSERT_TRUE(edited);
        XPtr<XObj> found;
        ASSERT_TRUE(edited->GetFieldValue(Field(COrgFields::departmentField)->GetId(), &found) &&
                    found);
        XVariant given;
        given.SetText(QStringLiteral("Edited while tracked"));
        {
            CDoingScope step(project.Get());
            dynamic_cast<CFieldVal *>(found.Get())->SetValue(given);
        }
        XPtr<CPosition> added;
        InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&added, Box(1), -1); });
        ASSERT_TRUE(added);
        {
            CDoingScope step(project.Get());
            Box(3)->Record()->SetValue(XVariant());
        }
        CPosition *leaf = generator->Boxes().back();
        InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(leaf); });
        XPtr<CPerson> gone = personOf(Box(4));
        ASSERT_TRUE(gone);
        {
            CDoingScope step(project.Get());
            project->DeleteObject(gone.Get());
        }
        ASSERT_GE(tracking->Items().size(), 4u);
    }

    /// Each chart of `opened` keeps, as the rule set its boxes ask, what a search of its
    /// children finds; answers how many charts there are.
    static int ExpectChartsKeepTheirRuleSets(CProject &opened)
    {
        int charts = 0;
        XPtr<XIterator> scenarios;
        opened.GetScenarios(&scenarios);
        XPtr<XObj> scenario;
        while (scenarios && scenarios->Next(scenario)) {
            XPtr<XChScenario> typed(scenario.Get());
            XPtr<XIterator> list;
            if (typed)
                typed->GetCharts(&list);
            XPtr<XObj> element;
            while (list && list->Next(element)) {
                CChart *chart = CChart::Of(element.Get());
                if (!chart)
                    continue;
                ++charts;
                XPtr<XObj> found;
                chart->FindChild(ciClamping, chart->GetId(), &found);
                EXPECT_EQ(chart->RuleSet(), dynamic_cast<XChClamping *>(found.Get()))
                    << "chart " << chart->GetId();
                EXPECT_NE(chart->RuleSet(), nullptr) << "chart " << chart->GetId();
            }
        }
        return charts;
    }

    /// `source` saved through the save entry as `route` and opened through the open entry.
    XPtr<CProject> SavedAndOpened(CProject &source, const Route &route, const char *name)
    {
        const std::wstring path =
            folder
                .filePath(QStringLiteral("%1.%2").arg(QString::fromLatin1(name),
                                                      QString::fromLatin1(route.extension)))
                .toStdWString();
        EXPECT_EQ(
            XSaveProjectFile(static_cast<XChProject *>(&source), path.c_str(), route.code, false),
            0)
            << route.name;
        XProject *read = nullptr;
        EXPECT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, -1), 0) << route.name;
        XPtr<CProject> opened;
        opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
        return opened;
    }

    Host host;
    QTemporaryDir folder;
    XPtr<CProject> project;
    XPtr<CProject> reopened;
    std::unique_ptr<COrgGenerator> generator;
    std::vector<CFieldDef *> chain; ///< the formula chain's fields, the reader first
};

TEST_P(ChartFileRoundTrip, SavedAndOpenedTheProjectIsTheSameObjectForObject)
{
    const Case &c = GetParam();
    Build(c);
    if (HasFatalFailure())
        return;
    MergeEqualFormats(*project);
    const COrgCensus census = COrgCensus::Take(*project);
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        if (route.code == ftCurrentViewer && !c.viewerFile)
            continue;
        if (reopened)
            reopened->ClearHistory(true, true);
        reopened = SavedAndOpened(*project, route, c.name);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(COrgCensus::Take(*reopened), census);
        EXPECT_GT(ExpectChartsKeepTheirRuleSets(*reopened), 0);
        if (c.extras & exFormulaChain) {
            CFieldDef *read[3] = {};
            for (int i = 0; i < 3; ++i)
                read[i] = reopened->Fields().FieldDefById(static_cast<int>(chain[i]->GetId()));
            ASSERT_TRUE(read[0] && read[1] && read[2]);
            EXPECT_TRUE(ReadsField(*read[1], *read[2], false, true)) << "the function's argument";
            EXPECT_TRUE(ReadsField(*read[0], *read[1], true, false)) << "the expression's field";
        }
        const std::vector<std::string> differences =
            CProjectComparer::Differences(*project, *reopened, byDesign(), 10);
        for (const std::string &difference : differences)
            ADD_FAILURE() << difference;
        EXPECT_TRUE(reopened->Steps().History().UndoList().empty())
            << "what the open made is no step to undo";
        // The open may draw key numbers of its own; the counter never goes back.
        EXPECT_GE(reopened->Keys().GetUniqueNumber(), project->Keys().GetUniqueNumber());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChartFileRoundTrip, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

// A chart and a sub-chart made by the user's operations (a sub-chart started at a box, a
// scenario made with its chart) and never named keep the names they were made with through a
// chart file and a viewer file: the saved and opened project is the same object for object,
// names included, without naming anything first.
class ChartFileNamesRoundTrip : public ChartFileRoundTrip
{};

TEST_F(ChartFileNamesRoundTrip, ChartsAndSubChartsMadeByEditsOpenUnderTheirNames)
{
    generator = std::make_unique<COrgGenerator>(*project, 40, seed);
    ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    XPtr<XChSubChart> started;
    for (CPosition *box : generator->Boxes()) {
        if (box->CanCreateSubChart(false) && box->CreateSubChart(&started, false))
            break;
    }
    ASSERT_TRUE(started);
    XPtr<XChScenario> scenario;
    ASSERT_NE(project->Creation().NewScenarioWithChart(&scenario), -1);
    ASSERT_TRUE(scenario);
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    XPtr<XObj> first;
    ASSERT_TRUE(charts && charts->Next(first) && first);
    auto *newChart = dynamic_cast<CChart *>(first->AsDataUnknown());
    ASSERT_NE(newChart, nullptr);
    auto *subChart = dynamic_cast<CSubChart *>(started->AsDataUnknown());
    ASSERT_NE(subChart, nullptr);
    // Made by an edit, each has its default name at once, as a read would give it.
    EXPECT_TRUE(subChart->NameText().startsWith(QStringLiteral("Sub-chart")))
        << subChart->NameText().toStdString();
    EXPECT_EQ(newChart->NameText(), QStringLiteral("Chart1"));

    MergeEqualFormats(*project);
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        if (reopened)
            reopened->ClearHistory(true, true);
        reopened = SavedAndOpened(*project, route, "names");
        ASSERT_TRUE(reopened);
        for (const std::string &difference :
             CProjectComparer::Differences(*project, *reopened, byDesign(), 10))
            ADD_FAILURE() << difference;
    }
}

// Each template type saved as a template file and opened as that type: the template project
// the save made, object for object.
TEST(ChartFileTemplateRoundTrip, EveryTemplateTypeOpensAsTheTemplateItsSaveMade)
{
    Host host;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    XProject *created = nullptr;
    ASSERT_EQ(XCreateProject(&created, &host.app, true, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(created ? dynamic_cast<CProject *>(created->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(project);
    COrgGenerator generator(*project, 40);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        host.backing.templatesPaths[type] = folder.filePath(QString::number(type));
        ASSERT_TRUE(QDir().mkpath(host.backing.templatesPaths[type]));
        const std::wstring path =
            (host.backing.templatesPaths[type] + QStringLiteral("/round.ztxt")).toStdWString();
        // Design and combined templates are made of a chart, box and branch templates of a box.
        XChPosition *subject =
            type == 0 || type == 3
                ? static_cast<XChPosition *>(COrgGenerator::RootOf(generator.Charts().front()))
                : static_cast<XChPosition *>(generator.Boxes().at(1));
        XProject *out = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(subject), path.c_str(), &out), 0);
        XPtr<XProject> made;
        made.Attach(out);
        auto *saved = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        ASSERT_NE(saved, nullptr);
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        auto *back = opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->VersionInfo().TemplateType(), type);
        EXPECT_EQ(COrgCensus::Take(*back), COrgCensus::Take(*saved));
        // Design and combined templates hold the chart's formats and compare with what the
        // save made. Box and branch templates hold only the formats their objects use and the
        // open completes the project's default records: each opened template is compared with
        // itself saved and opened again as a template too.
        if (type == 0 || type == 3) {
            for (const std::string &difference :
                 CProjectComparer::Differences(*saved, *back, byDesign(), 10))
                ADD_FAILURE() << difference;
        }
        const std::wstring again =
            (host.backing.templatesPaths[type] + QStringLiteral("/again.ztxt")).toStdWString();
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(back), again.c_str(), 30, false), 0);
        XProject *reread = nullptr;
        ASSERT_EQ(XOpenProjectFile(&reread, &host.app, again.c_str(), 0, type), 0);
        XPtr<XProject> second;
        second.Attach(reread);
        auto *twice = second ? dynamic_cast<CProject *>(second->AsDataUnknown()) : nullptr;
        ASSERT_NE(twice, nullptr);
        EXPECT_EQ(COrgCensus::Take(*twice), COrgCensus::Take(*saved));
        for (const std::string &difference :
             CProjectComparer::Differences(*back, *twice, byDesign(), 10))
            ADD_FAILURE() << difference;
        twice->ClearHistory(true, true);
        back->ClearHistory(true, true);
        saved->ClearHistory(true, true);
    }
    project->ClearHistory(true, true);
}

} // namespace kvx::test::ChartFileRoundTripTest
