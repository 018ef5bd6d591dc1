// The field-definition edit copies over a project of the application's services:
// - the list of a project of 2,000 fields (the schemas of the edit copies' table in turn, a
//   number field among every few with a value map) built anew, as the define-fields dialog
//   builds it when it opens: target under 50 ms (`median_ms`, `first_ms` the first round);
// - a value map of 10,000 rows (text keys, number values) turned into the editor's rows, and
//   the rows written back into a map with their keys and values parsed: target under 200 ms
//   each way.

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"

#include "../Support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace kvx::field_defs_bench {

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

struct FieldsProject
{
    CBenchApp app;
    XPtr<XChProject> project;
    CFieldDef *key = nullptr;
    CFieldDef *mapped = nullptr;

    FieldsProject()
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

    bool ValueMap(CFieldDef *field, CFieldDef *from, int entries)
    {
        XPtr<CMapsTo6> map(new CMapsTo6(static_cast<XProject *>(project.Get())));
        map->SetKeyType(from->TypeWord(), nullptr);
        map->SetValType(field->TypeWord(), nullptr, nullptr);
        for (int at = 0; at < entries; ++at) {
            XVariant keyValue, value;
            keyValue.SetText(QStringLiteral("Cost centre %1").arg(at));
            value.SetAmount(at * 1.25);
            map->SetAt(keyValue, value, at == 0);
        }
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mValueMap);
        formula.m_function = ThreeLetterCode("map");
        formula.m_scope = ThreeLetterCode("all");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(from)));
        formula.m_arguments.push_back(argument);
        formula.m_valueMap = XPtr<XMapsTo6>(map.Get());
        CDoingScope step(project.Get());
        field->SetProp(&formula);
        return field->IsFormulaField();
    }
};

void BM_InitTwoThousandFields(benchmark::State &state)
{
    FieldsProject fields;
    if (!fields.project) {
        state.SkipWithError("no project");
        return;
    }
    const int count = int(state.range(0));
    CFieldDef *lastText = nullptr;
    for (int at = 0; at < count; ++at) {
        const std::int32_t schema = schemas[std::size_t(at) % schemas.size()];
        CFieldDef *made = fields.Field(QStringLiteral("Field %1").arg(at), schema);
        if (schema == 0x101)
            lastText = made;
        else if (schema == 0x904 && lastText && at % 5 == 0)
            fields.ValueMap(made, lastText, 20);
    }
    CCmnFieldDefList list(nullptr);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        list.Init(fields.project.Get());
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (int(list.Items().size()) != count) {
            state.SkipWithError("the list does not hold every field");
            return;
        }
    }
    state.counters["median_ms"] = medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_InitTwoThousandFields)->Arg(2000)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_ValueMapEachWay(benchmark::State &state)
{
    FieldsProject fields;
    const int entries = int(state.range(0));
    CFieldDef *key = fields.project ? fields.Field(QStringLiteral("Cost centre"), 0x101) : nullptr;
    CFieldDef *mapped = key ? fields.Field(QStringLiteral("Budget"), 0x904) : nullptr;
    if (!mapped || !fields.ValueMap(mapped, key, entries)) {
        state.SkipWithError("the value map was not made");
        return;
    }
    CCmnFieldDefList list(fields.project.Get());
    CCmnFieldDef *copy = list.Find(mapped->GetId());
    std::vector<double> toRows, toMap;
    for (auto _ : state) {
        CCmnFieldDef::MapRows rows;
        auto start = Clock::now();
        copy->ConvertCMapsTo6ToRow(copy->getMapsTo(), rows);
        toRows.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        XPtr<CMapsTo6> table(new CMapsTo6(static_cast<XProject *>(fields.project.Get())));
        start = Clock::now();
        copy->ConvertToCMapsTo6(table.Get(), rows, nullptr);
        toMap.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (int(rows.size()) != entries || table->Count() != entries) {
            state.SkipWithError("a row was lost on the way");
            return;
        }
    }
    state.counters["to_rows_median_ms"] = medianOf(toRows);
    state.counters["to_rows_first_ms"] = toRows.empty() ? 0 : toRows.front();
    state.counters["to_map_median_ms"] = medianOf(toMap);
    state.counters["to_map_first_ms"] = toMap.empty() ? 0 : toMap.front();
}
BENCHMARK(BM_ValueMapEachWay)->Arg(10000)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace kvx::field_defs_bench

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
