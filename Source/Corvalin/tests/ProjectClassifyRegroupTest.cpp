// The project's work on the change bits of a step when its outermost step ends, per chart: the
// regrouping and what follows from it, the updates that were only marked during the step, and
// when the classification runs at all.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "ProjectClassifyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::ProjectClassifyRegroupTest {

using namespace kvx::test::ProjectClassifyFixture;

// ---- per chart: regrouping and what follows from it ----

TEST_F(ProjectClassify, GroupingExpressionDecidesHowTheViewIsRegrouped)
{
    struct Row
    {
        const char *what;
        int groupBits;
        int hierarchyBits;
        int chartBits;
        std::vector<std::string> services;
    };
    const Row rows[] = {
        {"expression rebuilt", 0x8000, 0, 0x2000, {"chart1 RebuildGroupView"}},
        {"hierarchy regrouped",
         0,
         0x20000,
         0x2000,
         {"chart1 RebuildGroupView", "chart1 RecalcAggregates", "chart1 RebuildGroupView",
          "chart1 ForEachBox(subordinates)", "box10 ResetRuleCache"}},
        {"chart regrouped", 0, 0, 0x10000, {"chart1 RebuildGroupView"}},
        {"marks with the first flag",
         0x4000 | 0x2000,
         0,
         0x2000,
         {"chart1 RefreshGroupMarks(true)"}},
        {"marks without it", 0x4000, 0, 0x2000, {"chart1 RefreshGroupMarks(false)"}},
        {"nothing of the grouping", 0x10, 0, 0x2000, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        project->OpenStep(0, 0, true);
        XPtr<ClassifyHolder> group = AddHolder(chart.Get(), ciRefGroup, 5, "group");
        chart->groupExpr = group;
        project->CloseStep(0, false);
        chart->rebuildResult = false;
        log.calls.clear();
        Step([&] {
            if (row.groupBits)
                Report(group.Get(), row.groupBits);
            if (row.hierarchyBits)
                Report(hierarchy.Get(), row.hierarchyBits);
            Report(chart.Get(), row.chartBits);
        });
        EXPECT_EQ(log.Names(), row.services);
        EXPECT_EQ(Flags(chart.Get()) & 0x1F0000 & ~0x40000, 0) << "the inputs are dropped";
    }
}

TEST_F(ProjectClassify, RegroupOutcomeIsReadFromTheChartAgain)
{
    struct Row
    {
        const char *what;
        int reported; ///< what the chart reports while its view is rebuilt
        bool hasRules;
        int present;
        int absent;
        bool listsRebuilt;
    };
    const Row rows[] = {
        {"restructured", 0x80000, false, 0x200 | 0x800 | 0x40000, 0x80000, true},
        {"rules to apply", 0x100000, true, 0x200 | 0x2000 | 0x40000, 0x100, false},
        {"no rules", 0x100000, false, 0x200 | 0x100 | 0x40000, 0x2000, false},
        {"rule set changed", 0x100, false, 0x100, 0x200 | 0x40000, false},
        {"colour only", 0x20, false, 0x20, 0x200, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        project->OpenStep(0, 0, true);
        XPtr<ClassifyHolder> group = AddHolder(chart.Get(), ciRefGroup, 5, "group");
        chart->groupExpr = group;
        project->CloseStep(0, false);
        chart->hasRules = row.hasRules;
        bool reported = false;
        chart->onRebuild = [&] {
            if (!std::exchange(reported, true))
                Report(chart.Get(), row.reported);
        };
        log.calls.clear();
        Step([&] { Report(group.Get(), 0x8000); });
        const int word = Flags(chart.Get());
        EXPECT_EQ(word & row.present, row.present) << Hex(word);
        EXPECT_EQ(word & row.absent, 0) << Hex(word);
        EXPECT_EQ(log.Count("chart1 RebuildSubChartLists"), row.listsRebuilt ? 1 : 0);
    }
}

TEST_F(ProjectClassify, ProjectAndHierarchyBitsReachTheCharts)
{
    struct Row
    {
        const char *what;
        int projectBits;
        int fieldDefBits;
        int hierarchyBits;
        int chartWord; ///< with recalculation suspended
        int subChartBits;
    };
    const Row rows[] = {
        // A chart with a word of its own leaves its sub-charts unmarked.
        {"layout", 0x10000, 0, 0, 0x2000, 0},
        {"restructure wins over what follows", 0x20000 | 0x40000, 0, 0, 0x201200, 0},
        {"layout again", 0x40000, 0, 0, 0x2000, 0},
        {"recalculation", 0x80000, 0, 0, 0x200000, 0},
        {"sub-charts", 0x100000, 0, 0, 0, 0x200 | 0x80},
        {"links", 0x200000, 0, 0, 0x4000000, 0},
        {"field definitions", 0, 0x4000, 0, 0x2000, 0},
        {"field definitions 0x8", 0, 0x8, 0, 0x2000, 0},
        {"hierarchy sub-charts", 0, 0, 0x10000, 0, 0x100},
        {"nothing for the charts", 0, 0x4, 0, 0, 0x8000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        StoreProjectStyle(false, true);
        XPtr<XChFieldDef> made;
        ASSERT_EQ(project->NewFieldDef(&made, 7), 7);
        XPtr<CFieldDef> fieldDef(CFieldDef::Of(made.Get()));
        ASSERT_TRUE(fieldDef);
        log.calls.clear();
        Step([&] {
            if (row.projectBits)
                Report(project.Get(), row.projectBits);
            if (row.fieldDefBits)
                Report(fieldDef.Get(), row.fieldDefBits);
            if (row.hierarchyBits)
                Report(hierarchy.Get(), row.hierarchyBits);
        });
        EXPECT_EQ(Flags(chart.Get()), row.chartWord) << Hex(Flags(chart.Get()));
        EXPECT_EQ(Flags(subChart.Get()), row.subChartBits) << Hex(Flags(subChart.Get()));
    }
}

TEST_F(ProjectClassify, RecalculationTellsUsersOfNewValueMapFields)
{
    MakeOneChart();
    struct Made
    {
        int id;
        int kind;
        bool link;
        std::int32_t code;
    };
    const Made made[] = {
        {21, 3, true, CFormula6::mapFunction},  // told
        {22, 3, false, CFormula6::mapFunction}, // no link option
        {23, 3, true, ThreeLetterCode("cnt")},  // another formula
        {24, 1, true, CFormula6::mapFunction},  // not a formula field
    };
    Step([&] {
        // Each made and set by the project's and the field's own edits: a formula field by its
        // owner and function, the link option by the field-definition style.
        XPtr<XChFieldDef> read; // what the formulas read
        ASSERT_EQ(project->NewFieldDef(&read, 20), 20);
        CFormulaArg readArgument;
        readArgument.value.SetObject(read.Get());
        for (const Made &m : made) {
            XPtr<XChFieldDef> field;
            ASSERT_EQ(project->NewFieldDef(&field, m.id), m.id);
            CFieldDef *fieldDef = CFieldDef::Of(field.Get());
            ASSERT_NE(fieldDef, nullptr);
            if (m.kind == CFieldDef::formulaOwner) {
                // A formula field first (with its default formula), then its function.
                const std::int16_t owner = CFieldDef::formulaOwner;
                fieldDef->SetFieldValue(CFieldDef::tagOwner, &owner, 0);
                XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
                formula.m_function = m.code;
                formula.m_scope = ThreeLetterCode("all");
                formula.m_arguments = {readArgument};
                fieldDef->SetProp(&formula);
                XPropAuto<CFormula6Prop> taken(CFormula6::mFunction);
                ASSERT_TRUE(fieldDef->GetProp(&taken, false));
                ASSERT_EQ(taken.m_function, m.code) << m.id;
            }
            ASSERT_EQ(fieldDef->GetKind(), m.kind) << m.id;
            XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
            style.m_flags = m.link ? CFieldDefStyle::flagOf(CFieldDefStyle::mLink) : 0;
            fieldDef->SetProp(&style);
        }
        Report(chart.Get(), 0x80000 | 0x2000); // input bit only: no recalculation
        Report(project.Get(), 0x80000);        // aggregates to be recalculated
    });
    // The link option's edit tells the users itself; the step's end tells them once more, of
    // the value-map formula alone.
    auto toldAtTheEnd = [&](const std::string &what) {
        return std::count_if(log.calls.begin(), log.calls.end(), [&](const ServiceCall &call) {
            return call.what == what && call.internal;
        });
    };
    EXPECT_EQ(toldAtTheEnd("scenario OnFieldFlagChanged 21"), 1);
    for (const char *name : {"scenario OnFieldFlagChanged 22", "scenario OnFieldFlagChanged 23",
                             "scenario OnFieldFlagChanged 24"})
        EXPECT_EQ(toldAtTheEnd(name), 0) << name;
    EXPECT_EQ(Flags(chart.Get()) & (0x40000 | 0x200000), 0x40000);
}

// ---- the updates marked during the step ----

TEST_F(ProjectClassify, MarkedBoxUpdatesRunInsideTheStep)
{
    MakeOneChart();
    project->OpenStep(0, 0, true);
    XPtr<BoxDouble> other = AddBox(subChart.Get(), 11, "box11", subChart.Get());
    XPtr<BoxDouble> gone = AddBox(subChart.Get(), 12, "box12", subChart.Get());
    project->CloseStep(0, false);
    // The update changes the box inside a step of its own: it nests into the running step.
    box->onUpdate = [&] {
        EXPECT_EQ(project->OpenStep(0, 0, true), 1);
        std::int32_t old = 0, now = 7;
        project->RecordChange(box.Get(), 0x14, &old, &now, 0, 0);
        EXPECT_EQ(project->CloseStep(0, false), 0);
    };
    const std::size_t undoBefore = [&] {
        std::size_t count = 0;
        XPtr<XIterator> list;
        if (project->GetUndoSteps(&list))
            count = static_cast<std::size_t>(list->Count());
        return count;
    }();
    XUpdator &info = Step(
        [&] {
            Report(box.Get(), 0x200000 | 0x10);
            Report(other.Get(), 0x400000);
            Report(gone.Get(), 0x200000 | 0x400000);
            project->DeleteObject(gone.Get());
        },
        true);
    EXPECT_EQ(log.Count("box10 NormalizeEmployeeRows"), 1);
    EXPECT_EQ(log.Count("box11 SortGroups"), 1);
    EXPECT_EQ(log.Count("box10 SortGroups"), 0);
    EXPECT_EQ(log.Count("box12 NormalizeEmployeeRows") + log.Count("box12 SortGroups"), 0)
        << "a deleted box is not updated";
    const ServiceCall *normalize = log.Find("box10 NormalizeEmployeeRows");
    ASSERT_NE(normalize, nullptr);
    EXPECT_EQ(normalize->depth, 1);
    EXPECT_FALSE(normalize->internal);
    EXPECT_EQ(info.GetClassFlags(ciPosition) & (0x200000 | 0x400000), 0);
    EXPECT_EQ(Flags(box.Get()), 0x10);
    EXPECT_EQ(Flags(other.Get()), 0);
    EXPECT_EQ(Flags(gone.Get()), 0x2);
    XPtr<XIterator> undo;
    ASSERT_TRUE(project->GetUndoSteps(&undo));
    EXPECT_EQ(static_cast<std::size_t>(undo->Count()), undoBefore + 1)
        << "the update's change belongs to the step";
}

TEST_F(ProjectClassify, OneFieldDefinitionOfType13CarriesTheMark)
{
    struct Row
    {
        const char *what;
        std::vector<std::pair<int, int>> fieldDefs; ///< type word, option word
        bool reported;
        std::vector<std::vector<int>> written; ///< per definition, the option words written
    };
    const Row rows[] = {
        {"the first of type 13 gets it",
         {{1, 0}, {fieldType13Word, 0x5}, {fieldType13Word, 0}},
         true,
         {{}, {0x45}, {}}},
        {"one already has it", {{fieldType13Word, 0x1}, {fieldType13Word, 0x40}}, true, {{}, {}}},
        {"no definition of type 13", {{1, 0}, {13, 0}}, true, {{}, {}}},
        {"without an option word",
         {{fieldType13Word, -1}, {fieldType13Word, 0x8}},
         true,
         {{}, {0x48}}},
        {"not asked for", {{fieldType13Word, 0}}, false, {{}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        std::vector<XPtr<OptionFieldDef>> fieldDefs;
        project->OpenStep(0, 0, true);
        int id = 30;
        for (auto [type, option] : row.fieldDefs)
            fieldDefs.push_back(Add(new OptionFieldDef(project.Get(), id++, type, option)));
        project->CloseStep(0, false);
        XUpdator &info =
            Step([&] { Report(fieldDefs.front().Get(), row.reported ? 0x80000 : 0x4); });
        for (std::size_t i = 0; i < fieldDefs.size(); ++i)
            EXPECT_EQ(fieldDefs[i]->writtenOptionWords, row.written[i]) << i;
        EXPECT_EQ(info.GetClassFlags(ciFieldDef) & 0x80000, 0);
        fieldDefs.clear();
    }
}

// ---- when the classification runs ----

TEST_F(ProjectClassify, StepWithoutChangesIsNotClassified)
{
    MakeOneChart();
    XUpdator &info = Step([] {}, true);
    EXPECT_FALSE(info.HasChanges());
    EXPECT_EQ(Flags(subChart.Get()), 0) << "no sub-chart marked untouched";
    EXPECT_TRUE(log.calls.empty());

    // A rolled-back step leaves nothing to classify either.
    Step([&] {
        Report(project.Get(), everything);
        std::int32_t old = 0, now = 1;
        project->RecordChange(box.Get(), 0x14, &old, &now, 0, 0);
        project->SetResult(3, true);
    });
    EXPECT_EQ(update->GetClassFlags(ciChart), 0);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ProjectClassify, DesignatedFieldsAreChosenWhenFieldDefinitionsChanged)
{
    // A definition that joins while nothing is collected.
    project->Steps().SetMuted(true);
    XPtr<CDataUnknown> made;
    ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciFieldDef, 40, &made));
    XPtr<CFieldDef> fieldDef(made->AsFieldDefinition());
    ASSERT_TRUE(fieldDef);
    const std::int32_t nameSchema = 2;
    fieldDef->SetFieldValue(CFieldDef::tagSchema, &nameSchema, 0);
    ASSERT_EQ(fieldDef->FieldType(), 2) << "a name";
    ASSERT_TRUE(project->InsertObject(fieldDef.Get()));
    project->Steps().SetMuted(false);
    ASSERT_EQ(project->Fields().DesignatedField(1), nullptr);

    Step([&] { Report(fieldDef.Get(), 0x4); });
    EXPECT_EQ(project->Fields().DesignatedField(1), nullptr) << "0x4 does not concern the choice";

    XUpdator &info = Step([&] { Report(fieldDef.Get(), 0x10); });
    EXPECT_EQ(project->Fields().DesignatedField(1), static_cast<CDataUnknown *>(fieldDef.Get()));
    EXPECT_NE(info.GetClassFlags(ciFieldDef) & 0x8000, 0) << "the changed choice is reported";
}

} // namespace kvx::test::ProjectClassifyRegroupTest
