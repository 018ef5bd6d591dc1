// The find settings of two charts whose projects have 2,000 fields each (the same names):
// BM_FindSwitchChart: the user goes to the other chart: its settings become the current ones
// (the first chart's settings now follow its four rows), and the four field lists of the
// Advanced Find rows are refilled from its project; target under 5 ms (`warm_ms`, `first_ms`).
// BM_CriteriaRebuild: the criteria built anew from four filled rows (a row's contents
// changed); target under 0.2 ms (`warm_ms` in milliseconds, `first_ms`).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FieldDefProviderHandler.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Smorvale/Model/XVariant.h"
#include "../Support/ChartViewInput.h"
#include "../Support/Rounds.h"

#include <QtWidgets/QComboBox>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int kFields = 2000;

/// A project of `kFields` fields, every tenth a number, the others texts, named "Field n".
struct CFieldsProject
{
    XPtr<CProject> project = CProject::MakeProject(&kvx::bench::benchApp());
    CFieldsProject()
    {
        project->Attach();
        CDoingScope step(project.Get());
        for (int at = 0; at < kFields; ++at) {
            XPtr<XChFieldDef> made;
            project->NewFieldDef(&made, -1);
            auto *own = dynamic_cast<CFieldDef *>(made.Get());
            if (!own)
                continue;
            const std::int32_t schema = at % 10 == 0 ? 0x904 : 0x101;
            own->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            XVariant name;
            name.SetText(QStringLiteral("Field %1").arg(at));
            own->SetValue(name);
        }
    }
};

struct CSwitchInput
{
    CFieldsProject first;
    CFieldsProject second;
    std::shared_ptr<nsFind::CommonSettings> common = std::make_shared<nsFind::CommonSettings>();
    std::array<std::shared_ptr<nsFind::FindInfoSettings>, 2> charts;
    std::array<std::unique_ptr<QComboBox>, 4> combos;
    std::array<std::shared_ptr<nsFind::Utils::FieldDefProviderHandler>, 4> fillers;

    CSwitchInput()
    {
        XProject *projects[] = {first.project.Get(), second.project.Get()};
        for (int at = 0; at < 2; ++at) {
            charts[at] = std::make_shared<nsFind::FindInfoSettings>(common);
            charts[at]->FieldDefs.Set(
                std::make_shared<nsFind::CProviderFieldDefs>(projects[at]));
        }
        for (auto &combo : combos)
            combo = std::make_unique<QComboBox>();
        Activate(0);
        // Four filled rows, fields late in the list (a follower looks them up by name): a
        // number field first (its contents read as a number), then text fields.
        nsFind::FindInfoSettings &current = *charts[0];
        const nsFind::EAdvOperation operations[] = {nsFind::eAdvFirstRow, nsFind::eAdvAnd,
                                                    nsFind::eAdvOr, nsFind::eAdvAnd};
        for (int row = 0; row < 4; ++row) {
            nsFind::CAdvFindExpression &r = *current.Expressions[row];
            if (row > 0)
                r.Operation.Set(operations[row]);
            r.Field.Set((*current.FieldDefs.Value())[row == 0 ? kFields - 9 : kFields - 10 * row]);
            r.Condition.Set(row == 0 ? nsFind::eCondGreater : nsFind::eCondContains);
            r.Value.Set(row == 0 ? QStringLiteral("1000") : QStringLiteral("Sales"));
        }
    }
    /// The chart `at` becomes the current one; the rows' field lists are filled from it.
    void Activate(int at)
    {
        common->FindInfoSettings.Set(charts[at]);
        for (int row = 0; row < 4; ++row)
            fillers[row] = std::make_shared<nsFind::Utils::FieldDefProviderHandler>(
                &charts[at]->FieldDefs, combos[row].get(), nullptr);
    }
};

CSwitchInput &switchInput()
{
    static auto *input = new CSwitchInput;
    return *input;
}

void BM_FindSwitchChart(benchmark::State &state)
{
    CSwitchInput &input = switchInput();
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        const int to = ++round % 2;
        const auto start = Clock::now();
        input.Activate(to);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    kvx::bench::putRounds(state, times);
    state.counters["items"] = double(input.combos[0]->count());
}
BENCHMARK(BM_FindSwitchChart)->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_CriteriaRebuild(benchmark::State &state)
{
    CSwitchInput &input = switchInput();
    nsFind::FindInfoSettings &chart = *input.charts[0];
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        const QString contents = ++round % 2 ? QStringLiteral("Sales") : QStringLiteral("Sale");
        const auto start = Clock::now();
        chart.Expressions[3]->Value.Set(contents); // the criteria is built anew
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    kvx::bench::putRounds(state, times);
    state.counters["built"] = chart.Criteria.Value() ? 1 : 0;
}
BENCHMARK(BM_CriteriaRebuild)->Unit(benchmark::kMicrosecond)->Iterations(1001);

} // namespace
