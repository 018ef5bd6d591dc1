// The field assigner between two projects of the application's services with 1,000 fields
// each (every schema of the edit copies in turn; of the destination's fields 600 carry the
// source's names, 200 the same names written in capitals with underscores for blanks, 200
// other names, and every tenth one of the others is computed): the assigner made and its
// Assign run with the matching flag (the roles in two passes, then exact and unified names),
// as a template is applied: target under 50 ms (`median_ms`, `first_ms` the first round).

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/FieldAssigner.h"

#include "../Support/GuiBenchmarkMain.h"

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
        CDoingScope step(project.Get());
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant text;
        text.SetText(name);
        field->SetValue(text);
        return field;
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

} // namespace kvx::field_mapping_bench

int main(int argc, char **argv)
{
    return kvx::bench::RunOffscreenGuiBenchmarks<QApplication>(argc, argv);
}
