// The field assigner between two projects of the application's services with 1,000 fields
// each (every schema of the edit copies in turn; of the destination's fields 600 carry the
// source's names, 200 the same names written in capitals with underscores for blanks, 200
// other names, and every tenth one of the others is computed): the assigner made and its
// Assign run with the matching flag (the roles in two passes, then exact and unified names),
// as a template is applied: target under 50 ms (`median_ms`, `first_ms` the first round);
// - the element scan of a template of 300 elements (100 profiles, 100 directories, 100 reports,
//   each of four fields, half of them named like the destination's) over the destination of a
//   designed organisation of 100,000 boxes, with every kind and match-by-name: target under
//   100 ms (`scan_median_ms`, `scan_first_ms`);
// - "Map Fields" made and shown for 1,000 source and 1,000 destination fields (half of them
//   paired by name): its rows and unmapped list filled, target under 200 ms (`fill_median_ms`,
//   `fill_first_ms`);
// - its commit creating 200 new fields, 100 of them formulas over the other 100, in the
//   project of a designed organisation of 100,000 boxes, inside one step: target under 1 s
//   (`apply_median_ms`, `apply_first_ms`; each round is undone before the next).

#include "NamedField.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Widgora/FieldMapping/ElementFieldScan.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"

#include "../Support/GeneratedOrganisation.h"

#include "../Support/GuiBenchmarkMain.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace kvx::field_mapping_bench {

using Clock = std::chrono::steady_clock;

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr std::array<std::int32_t, 6> schemas = {0x101, 0x702, 0xA03, 0x904, 0xC05, 0x806};

struct FieldsProject
{
    CBenchApp &app;
    XPtr<XChProject> project;

    explicit FieldsProject(CBenchApp &host)
        : app(host)
    {
        XProject *made = nullptr;
        if (XCreateProject(&made, &app, false, nullptr) == 0)
            project.Attach(dynamic_cast<XChProject *>(made));
    }
    ~FieldsProject()
    {
        if (project)
            project->ClearHistory(true, true);
    }

    CFieldDef *Field(const QString &name, std::int32_t schema)
    {
        return kvx::test::MakeNamedField(*project.Get(), name, schema);
    }
    /// `field` computed as the upper case of `read`.
    bool Computed(CFieldDef *field, CFieldDef *read)
    {
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
        formula.m_function = ThreeLetterCode("upr");
        formula.m_scope = ThreeLetterCode("all");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
        formula.m_arguments.push_back(argument);
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }
};

void BM_AssignThousandFields(benchmark::State &state)
{
    CBenchApp app;
    FieldsProject src(app), dst(app);
    if (!src.project || !dst.project) {
        state.SkipWithError("no project");
        return;
    }
    const int count = int(state.range(0));
    CFieldDef *srcText = nullptr, *dstText = nullptr;
    int paired = 0;
    for (int at = 0; at < count; ++at) {
        const std::int32_t schema = schemas[std::size_t(at) % schemas.size()];
        const QString name = QStringLiteral("Field number %1").arg(at);
        CFieldDef *from = src.Field(name, schema);
        QString dstName = name;
        if (at % 5 == 3)
            dstName = QStringLiteral("FIELD_NUMBER_%1").arg(at);
        else if (at % 5 == 4)
            dstName = QStringLiteral("Other %1").arg(at);
        CFieldDef *to = dst.Field(dstName, schema);
        if (!from || !to) {
            state.SkipWithError("a field was not made");
            return;
        }
        if (schema == 0x101) {
            // Every tenth text pair after the first computed alike in both.
            if (srcText && dstText && at % 10 == 6 && at % 5 != 4 &&
                (!src.Computed(from, srcText) || !dst.Computed(to, dstText))) {
                state.SkipWithError("a formula was not set");
                return;
            }
            if (!from->IsFormulaField()) {
                srcText = from;
                dstText = to;
            }
        }
        if (at % 5 != 4)
            ++paired;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        CFieldAssigner assigner(dst.project.Get(), src.project.Get(), CFieldAssigner::amTemplate);
        const int made = assigner.Assign(nullptr, nullptr, 0, false, CFieldAssigner::afMatch);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (made < paired) {
            state.SkipWithError("a pair was not made");
            return;
        }
        benchmark::DoNotOptimize(made);
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_AssignThousandFields)->Arg(1000)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_ElementScan(benchmark::State &state)
{
    CBenchApp app;
    bench::GeneratedOrganisation destination(int(state.range(0)), true,
                                             test::COrgGenerator::EShape::Organisation, &app,
                                             test::COrgGenerator::EDesign::Default);
    bench::GeneratedOrganisation source(20, true, test::COrgGenerator::EShape::Organisation, &app,
                                        test::COrgGenerator::EDesign::Default);
    if (destination.result != test::COrgGenerator::EBuild::Built ||
        source.result != test::COrgGenerator::EBuild::Built) {
        state.SkipWithError("no organisation");
        return;
    }
    auto *src = static_cast<XChProject *>(source.project.Get());
    auto *dst = static_cast<XChProject *>(destination.project.Get());
    const auto &fields = source.generator->Fields().Fields();
    auto name = [](XChProject *project, XObj *element, const QString &text) {
        CDoingScope step(project);
        XVariant value;
        value.SetText(text);
        element->AsDataUnknown()->SetValue(value);
    };
    for (int at = 0; at < 100; ++at) {
        const QString label = QStringLiteral("Element %1").arg(at);
        auto fieldAt = [&](int k) { return int(fields[std::size_t(3 + (at + k) % 15)]->GetId()); };
        XPtr<XChProfile> profile;
        XPtr<XChIndex> index;
        XPtr<XChReport> report;
        if (src->NewProfile(&profile) < 0 || src->NewIndex(&index) < 0 ||
            src->NewReport(&report) < 0) {
            state.SkipWithError("an element was not made");
            return;
        }
        name(src, profile.Get(), label);
        name(src, index.Get(), label);
        name(src, report.Get(), label);
        CDoingScope step(src);
        for (int k = 0; k < 4; ++k) {
            profile->AddItem(nullptr, fieldAt(k), nullptr);
            index->AddField(nullptr, fieldAt(k), nullptr);
        }
        auto *own = dynamic_cast<CReport *>(report.Get());
        own->AddItem(ciRepGroupItem, fieldAt(0), nullptr);
        own->AddItem(ciRepSortItem, fieldAt(1), nullptr);
        own->AddItem(ciRepSelItem, fieldAt(2), nullptr);
        own->AddItem(ciRepSelItem, fieldAt(3), nullptr);
        if (at % 2 == 0) {
            XPtr<XChProfile> namesake;
            if (dst->NewProfile(&namesake) >= 0 && namesake)
                name(dst, namesake.Get(), label);
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        CElementFieldScan scan(src, dst, FirstChartOf(dst).Get());
        const std::vector<XChFieldDef *> used = scan.Scan(0x1FE, true);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (used.size() < 15) {
            state.SkipWithError("a field was not found");
            return;
        }
        benchmark::DoNotOptimize(used.data());
    }
    state.counters["scan_median_ms"] = medianOf(times);
    state.counters["scan_first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_ElementScan)->Arg(100000)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_MapFieldDialogFill(benchmark::State &state)
{
    CBenchApp app;
    FieldsProject src(app), dst(app);
    if (!src.project || !dst.project) {
        state.SkipWithError("no project");
        return;
    }
    const int count = int(state.range(0));
    for (int at = 0; at < count; ++at) {
        const std::int32_t schema = schemas[std::size_t(at) % schemas.size()];
        const QString name = QStringLiteral("Field number %1").arg(at);
        if (!src.Field(name, schema) ||
            !dst.Field(at % 2 ? QStringLiteral("Chart field %1").arg(at) : name, schema)) {
            state.SkipWithError("a field was not made");
            return;
        }
    }
    CFieldAssigner assigner(dst.project.Get(), src.project.Get(), CFieldAssigner::amChartData);
    if (assigner.Assign(nullptr, nullptr, 0, false, 0) != count / 2) {
        state.SkipWithError("the pairs were not made");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
        dialog.show();
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (dialog.RowCount() != count) {
            state.SkipWithError("the rows were not filled");
            return;
        }
        benchmark::DoNotOptimize(dialog.RowCount());
    }
    state.counters["fill_median_ms"] = medianOf(times);
    state.counters["fill_first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_MapFieldDialogFill)->Arg(1000)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_ApplyAssigned(benchmark::State &state)
{
    CBenchApp app;
    bench::GeneratedOrganisation destination(int(state.range(0)), true,
                                             test::COrgGenerator::EShape::Organisation, &app,
                                             test::COrgGenerator::EDesign::Default);
    FieldsProject src(app);
    if (destination.result != test::COrgGenerator::EBuild::Built || !src.project) {
        state.SkipWithError("no organisation");
        return;
    }
    auto *dst = static_cast<XChProject *>(destination.project.Get());
    for (int at = 0; at < 100; ++at) {
        CFieldDef *basic = src.Field(QStringLiteral("Template field %1").arg(at), 0x101);
        CFieldDef *formula = src.Field(QStringLiteral("Template formula %1").arg(at), 0x101);
        if (!basic || !formula || !src.Computed(formula, basic)) {
            state.SkipWithError("a template field was not made");
            return;
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        CFieldAssigner assigner(dst, src.project.Get(), CFieldAssigner::amChartData);
        assigner.Assign(nullptr, nullptr, 0, false, 0);
        CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
        dialog.AddUnmappedAsNew();
        const int before = dialog.DstRowCount();
        const auto start = Clock::now();
        bool applied = false;
        {
            CDoingScope step(dst);
            applied = dialog.ApplyAssigned();
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!applied || dialog.DstRowCount() != before + 200 ||
            assigner.GetAssignedCount() != 200) {
            state.SkipWithError("the fields were not made");
            return;
        }
        state.PauseTiming();
        destination.project->UndoRedo(-1);
        state.ResumeTiming();
    }
    state.counters["apply_median_ms"] = medianOf(times);
    state.counters["apply_first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_ApplyAssigned)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace kvx::field_mapping_bench

int main(int argc, char **argv)
{
    return kvx::bench::RunOffscreenGuiBenchmarks<QApplication>(argc, argv);
}
