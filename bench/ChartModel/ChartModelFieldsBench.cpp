// The chart model's field-definition write-back and the org-unit chart on generated
// organisations (COrgGenerator, boxes showing their fields).
// Define Fields: 20 new fields written back as one step "Define Fields" on an organisation of
// 100,000 boxes, 10 of them formulas reading the grade every person holds (each formula is
// computed for every box when the step ends). The engine has no command that puts a field into
// the boxes' layouts, so the fields are not added to the boxes. Target: under 5 s. The same
// with 20 plain fields (argument 0) shows what the formulas cost.
// Org-unit chart: an organisation of 100,000 boxes broken into 2,000 sub-charts; the tree read
// (the snapshot, on the user-interface thread) and the new chart built with its headcounts
// (the progress worker's part). Target: under 10 s.

#include "Smorvale/Progress/ProgressDlg.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Model/OrgUnitChartBuilder.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FormulaStyles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

constexpr int kManyBoxes = 100000;
constexpr int kNewFields = 20;
constexpr int kSubCharts = 2000;

/// A generated organisation with the default design (its boxes show their fields), the
/// project of a document's chart model.
struct CDesignedOrg : COrgModel
{
    explicit CDesignedOrg(CModelTestApp &app)
        : COrgModel(app, kManyBoxes, COrgGenerator::EShape::Organisation,
                    COrgGenerator::EDesign::Default)
    {}
};

/// 20 new fields, every `formulaEvery`-th a formula reading the grade (0: none).
void BM_DefineTwentyFieldsOnAHundredThousandBoxes(benchmark::State &state)
{
    const int formulaEvery = int(state.range(0));
    double first = -1;
    CModelTestApp app;
    CDesignedOrg org(app);
    if (!org.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const long grade = org.generator->Fields().Fields()[9]->GetId();
    for (auto _ : state) {
        CCmnFieldDefList list(org.Model().GetProject());
        for (int field = 0; field < kNewFields; ++field) {
            // Amounts; with argument -1 texts of the type a new field starts with.
            CCmnFieldDef &made = list.AddNew(QStringLiteral("Added %1").arg(field),
                                             formulaEvery < 0 ? CFieldDef::newSchema : 4);
            if (formulaEvery > 0 && field % formulaEvery == 0) {
                CCmnFieldDef::SFormula formula;
                formula.function = ThreeLetterCode("sum");
                formula.range = ThreeLetterCode("slf");
                formula.uses.push_back({0, grade});
                made.SetFormula(formula);
            }
        }
        const auto start = Clock::now();
        const EFieldDefsResult result = org.Model().ApplyFieldDefinitions(list);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (result != EFieldDefsResult::Applied || !org.Model().Undo()) {
            state.SkipWithError("the fields were not written, or not taken back");
            return;
        }
        if (first < 0)
            first = seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["boxes"] = double(org.generator->Boxes().size());
    state.counters["fields"] = double(kNewFields);
    state.counters["formulas"] = formulaEvery > 0 ? double(kNewFields / formulaEvery) : 0.0;
    state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_DefineTwentyFieldsOnAHundredThousandBoxes)
    ->Arg(2)
    ->Arg(0)
    ->Arg(-1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_OrgUnitChartOfTwoThousandSubCharts(benchmark::State &state)
{
    CModelTestApp app;
    CDesignedOrg org(app);
    if (!org.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    // Every 50th box (after the top) heads a sub-chart of its own.
    int made = 0;
    for (int box = kManyBoxes - 1; box > 0 && made < kSubCharts; box -= kManyBoxes / kSubCharts) {
        const QString name = QStringLiteral("Unit %1").arg(made);
        if (org.Model().InsertSubChartBreak(org.generator->Boxes()[std::size_t(box)], 0, &name,
                                            true))
            ++made;
    }
    double first = -1;
    XPtr<XChSubChart> top;
    if (auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(org.generator->Charts().front())))
        chart->GetChartSubChart(&top);
    for (auto _ : state) {
        XProject *fresh = nullptr;
        if (XCreateProject(&fresh, &app, true, nullptr) != 0 || !fresh) {
            state.SkipWithError("no fresh project");
            return;
        }
        XPtr<XProject> project;
        project.Attach(fresh);
        DProgress::CProgressCancelEvent cancel;
        DProgress::CProgressDLG dialog(DProgress::CProgressDLG::IDD_PROGRESS, 5416, nullptr,
                                       nullptr, &cancel);
        const auto start = Clock::now();
        const int depth = COrgUnitChartBuilder::DepthBelow(top.Get());
        COrgUnitChartBuilder builder(project.Get(), COrgUnitChartBuilder::Snapshot(top.Get(), depth),
                                     depth, true);
        const bool built = builder.PrepareFields() && builder.Build(&dialog);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!built) {
            state.SkipWithError("the org-unit chart was not built");
            return;
        }
        if (first < 0)
            first = seconds;
        state.SetIterationTime(seconds);
        state.counters["depth"] = double(depth);
    }
    state.counters["subcharts"] = double(made);
    state.counters["first_ms"] = first * 1000;
    state.counters["boxes"] = double(org.generator->Boxes().size());
}
BENCHMARK(BM_OrgUnitChartOfTwoThousandSubCharts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
