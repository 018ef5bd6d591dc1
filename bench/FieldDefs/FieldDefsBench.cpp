// The field-definition edit copies over a project of the application's services:
// - the list of a project of 2,000 fields (the schemas of the edit copies' table in turn, a
//   number field among every few with a value map) built anew, as the define-fields dialog
//   builds it when it opens: target under 50 ms (`median_ms`, `first_ms` the first round);
// - a value map of 10,000 rows (text keys, number values) turned into the editor's rows, and
//   the rows written back into a map with their keys and values parsed: target under 200 ms
//   each way;
// - the Mapping dialog of a mapped field of 10,000 rows keyed on "Department" of a designed
//   organisation of 100,000 boxes, from its making to its grid shown (the key values collected
//   over every box, the rows sorted, one grid row each): target under 500 ms (`shown_median_ms`,
//   `shown_first_ms`);
// - a workbook of 10,000 rows (written by the table export's writer) imported into that
//   dialog's rows beside none, as its import does after the file is chosen: the sheet read,
//   each row merged, the grid filled again: target under 1 s (`import_median_ms`,
//   `import_first_ms`).

#include "NamedField.h"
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
#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "OfficeHelpers/Sheetrin/TableWorkbookReader.h"
#include "OfficeHelpers/Sheetrin/ValueMapSheet.h"
#include "Widgora/ValueMaps/MapImport.h"
#include "Widgora/ValueMaps/MapTable.h"
#include "Widgora/ValueMaps/MappedFieldsDlg.h"
#include "Widgora/ValueMaps/MappedFill.h"
#include "Widgora/ValueMaps/MappingDlg.h"

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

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
        return kvx::test::MakeNamedField(*project.Get(), name, schema);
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

/// A designed organisation of `boxes` boxes whose mapped field "Unit" maps `rows` department
/// texts (the chart's own and made-up ones) to unit names, and its field list.
struct MappedOrganisation
{
    CBenchApp app;
    bench::GeneratedOrganisation org;
    std::unique_ptr<CCmnFieldDefList> list;
    CCmnFieldDef *mapped = nullptr;

    MappedOrganisation(int boxes, int rows)
        : org(boxes, true, test::COrgGenerator::EShape::Organisation, &app,
              test::COrgGenerator::EDesign::Default)
    {
        if (org.result != test::COrgGenerator::EBuild::Built)
            return;
        CFieldDef *department =
            org.generator->Fields().Fields()[test::COrgFields::designedDepartmentField];
        XChProject *project = static_cast<XChProject *>(org.project.Get());
        XPtr<XChFieldDef> made;
        CFieldDef *unit = nullptr;
        {
            CDoingScope step(project);
            project->NewFieldDef(&made, -1);
            unit = dynamic_cast<CFieldDef *>(made.Get());
            const std::int32_t schema = 0x101;
            XVariant name;
            name.SetText(QStringLiteral("Unit"));
            if (unit) {
                unit->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
                unit->SetValue(name);
            }
        }
        if (!unit || !department)
            return;
        XPtr<CMapsTo6> map(new CMapsTo6(static_cast<XProject *>(project)));
        map->SetKeyType(department->TypeWord(), nullptr);
        map->SetValType(unit->TypeWord(), nullptr, nullptr);
        for (int at = 0; at < rows; ++at) {
            XVariant key, value;
            key.SetText(QStringLiteral("Department %1").arg(rows - at));
            value.SetText(QStringLiteral("Unit %1").arg(at));
            map->SetAt(key, value, at == 0);
        }
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mValueMap);
        formula.m_function = ThreeLetterCode("map");
        formula.m_scope = ThreeLetterCode("slf");
        CFormulaArg argument;
        argument.key = 1;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(department)));
        formula.m_arguments.push_back(argument);
        formula.m_valueMap = XPtr<XMapsTo6>(map.Get());
        {
            CDoingScope step(project);
            unit->SetProp(&formula);
        }
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project));
        mapped = list->Find(unit->GetId());
    }
};

void BM_MappingGridShown(benchmark::State &state)
{
    MappedOrganisation chart(int(state.range(0)), 10000);
    if (!chart.mapped || !chart.mapped->isMap()) {
        state.SkipWithError("the mapped field was not made");
        return;
    }
    CMappedFieldsDlg fields(*chart.list, nullptr);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        CMappingDlg dialog(*chart.mapped, fields, nullptr);
        dialog.show();
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (dialog.Grid()->GetRowCount() != 10000 || dialog.KeyValues().empty()) {
            state.SkipWithError("the grid does not show every row");
            return;
        }
        dialog.reject();
    }
    state.counters["shown_median_ms"] = medianOf(times);
    state.counters["shown_first_ms"] = times.empty() ? 0 : times.front();
    state.counters["boxes"] = double(state.range(0));
    state.counters["text_share"] = 1.0;
}
BENCHMARK(BM_MappingGridShown)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WorkbookImport(benchmark::State &state)
{
    const int rows = int(state.range(0));
    MappedOrganisation chart(100, 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("units.xlsx"));
    QString text = QStringLiteral("Value\tMaps To\tDefault\r\n");
    for (int at = 0; at < rows; ++at)
        text += QStringLiteral("Department %1\tUnit %2\t%3\r\n").arg(at).arg(at).arg(at == 7 ? 1 : 0);
    if (!chart.mapped || !CTableWorkbook::Write(path, text, {})) {
        state.SkipWithError("the chart or the workbook was not made");
        return;
    }
    CMappedFieldsDlg fields(*chart.list, nullptr);
    std::vector<double> times;
    for (auto _ : state) {
        CMappingDlg dialog(*chart.mapped, fields, nullptr);
        dialog.show();
        CMapImport import(&dialog); // its settings as it first opens: rows kept, header left out
        const auto start = Clock::now();
        dialog.BuildKeyIndex();
        CTableWorkbookReader::Rows sheet;
        if (CTableWorkbookReader::Read(path, sheet) != CTableWorkbookReader::EReadResult::Read) {
            state.SkipWithError("the workbook was not read");
            return;
        }
        CMappedFill fill(dialog, import);
        CValueMapSheet::Fill(sheet, fill);
        dialog.RefillGrid();
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (int(dialog.WorkingRows().size()) != rows) {
            state.SkipWithError("a row was lost on the way");
            return;
        }
        dialog.reject();
    }
    state.counters["import_median_ms"] = medianOf(times);
    state.counters["import_first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_WorkbookImport)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace kvx::field_defs_bench

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
