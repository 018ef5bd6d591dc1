// The fields' roles of Field Mapping over a project of 2,000 fields (every schema in turn):
// - the roles detected (a field named after a role among every few, none stored) from the
//   tracking settings, the schemas and the names, as "Identify Fields" and the features that
//   need the roles detect them: target under 10 ms (`detect_median_ms`, `detect_first_ms` the
//   first round);
// - "Identify Fields" from its making to its grid shown, every role's row with its list of the
//   fields that may play it: target under 200 ms (`identify_shown_median_ms`,
//   `identify_shown_first_ms`).
#include "NamedField.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Panovex/Expressions/IdentifyFieldsDlg.h"
#include "Panovex/Expressions/IdentifyFieldsGrid.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace kvx::identify_fields_bench {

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

constexpr std::array<std::int32_t, 13> schemas = {0x101, 0x201, 0x301, 0x401, 0x501, 0x601, 0x702,
                                                  0x806, 0x904, 0xA03, 0x20B03, 0xC05, 0xD01};

/// A new empty project of `app`; null when none is made.
XPtr<XChProject> newProject(CBenchApp &app)
{
    XProject *made = nullptr;
    XPtr<XChProject> project;
    if (XCreateProject(&made, &app, false, nullptr) == 0)
        project.Attach(dynamic_cast<XChProject *>(made));
    return project;
}

void BM_RoleDetection(benchmark::State &state)
{
    CBenchApp app;
    XPtr<XChProject> project = newProject(app);
    if (!project) {
        state.SkipWithError("no project");
        return;
    }
    const int count = int(state.range(0));
    const QStringList roleNames = {QStringLiteral("Employee ID"), QStringLiteral("Hire Date"),
                                   QStringLiteral("E-mail Address"), QStringLiteral("Phone"),
                                   QStringLiteral("Department")};
    for (int at = 0; at < count; ++at) {
        // The role names come last, so that the name passes walk nearly every field.
        const bool named = at >= count - int(roleNames.size());
        const QString name = named ? roleNames[at - (count - int(roleNames.size()))]
                                   : QStringLiteral("Field %1").arg(at);
        kvx::test::MakeNamedField(*project.Get(), name, schemas[std::size_t(at) % schemas.size()]);
    }
    std::vector<double> times;
    for (auto _ : state) {
        nmIdentifyFields::CRoleMap map;
        const auto start = Clock::now();
        GetIdentifyFieldMap(project.Get(), map, nullptr, -1);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!map.count(3) || !map.count(1)) {
            state.SkipWithError("the name and ID roles were not found");
            return;
        }
        benchmark::DoNotOptimize(map);
    }
    state.counters["detect_median_ms"] = medianOf(times);
    state.counters["detect_first_ms"] = times.empty() ? 0 : times.front();
    project->ClearHistory(true, true);
}
BENCHMARK(BM_RoleDetection)->Arg(2000)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_IdentifyFieldsShown(benchmark::State &state)
{
    CBenchApp app;
    XPtr<XChProject> project = newProject(app);
    if (!project) {
        state.SkipWithError("no project");
        return;
    }
    const int count = int(state.range(0));
    for (int at = 0; at < count; ++at)
        kvx::test::MakeNamedField(*project.Get(), QStringLiteral("Field %1").arg(at),
                                  schemas[std::size_t(at) % schemas.size()]);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        CIdentifyFieldsDlg dialog(static_cast<XProject *>(project.Get()), nullptr);
        dialog.show();
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!dialog.Grid() || dialog.Grid()->GetRowCount() < 27) {
            state.SkipWithError("the grid does not show every role");
            return;
        }
        dialog.reject();
    }
    state.counters["identify_shown_median_ms"] = medianOf(times);
    state.counters["identify_shown_first_ms"] = times.empty() ? 0 : times.front();
    project->ClearHistory(true, true);
}
BENCHMARK(BM_IdentifyFieldsShown)->Arg(2000)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace kvx::identify_fields_bench
