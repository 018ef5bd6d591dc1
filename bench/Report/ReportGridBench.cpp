// The report grid over a designed organisation of 100,000 boxes (every box showing its
// fields), its people's values as the generator drew them:
// BM_GridFill: a report of six columns, 2 groups and 2 sort keys filled in entire-chart mode;
// target under 1.5 s (`median_ms`, `first_ms` the first round).
// BM_GridFillAfterEdit: the same fill after one box's value was changed by the engine's
// command (timed: the fill alone); target under 1.5 s.
// BM_RelationshipSort: the 100,000 rows sorted by their relationship texts in entire-chart
// mode; target under 3 s.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/PositionPredInt.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportsFactory.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XChReport.h"
#include "Tessarin/Services/ReportWrap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace report_grid_bench {

using namespace kvx;
using GridClock = std::chrono::steady_clock;

constexpr int kGridBoxes = 100000;

double gridMedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The application object whose locale the sort formats names with.
class CGridBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void implementShowDockableFindByFace(bool) override {}
};

struct CGridInput
{
    CGridBenchApp app;
    bench::GeneratedOrganisation org{kGridBoxes, true, test::COrgGenerator::EShape::Organisation,
                                     &app, test::COrgGenerator::EDesign::Default};
    XChReport *report = nullptr;
    XChReport *relationship = nullptr;
    std::unique_ptr<Report::CReportCtrl> grid;
    CFieldDef *title = nullptr;
    XPtr<CXARObjList> selection{new CXARObjList};
    bool made = false;

    CFieldDef *fieldOfType(int type, int skip = 0) const
    {
        for (CFieldDef *field : org.generator->Fields().Fields())
            if (field->FieldType() == type && skip-- == 0)
                return field;
        return nullptr;
    }
    CGridInput()
    {
        if (!org.Built())
            return;
        const auto &fields = org.generator->Fields().Fields();
        CFieldDef *name = fields[test::COrgFields::designedNameField];
        title = fields[test::COrgFields::designedTitleField];
        CFieldDef *department = fields[test::COrgFields::designedDepartmentField];
        CFieldDef *money = fieldOfType(3);
        CFieldDef *amount = fieldOfType(4);
        CFieldDef *text = fieldOfType(1, 3);
        if (!money || !amount || !text)
            return;
        XPtr<CReportWrap> wrap(new CReportWrap(org.project.Get(), QStringLiteral("Bench")));
        wrap->m_expand = 1;
        for (CFieldDef *field : {name, title, department, money, amount, text}) {
            CRepSelWrap column;
            column.m_field = field;
            wrap->m_selected.push_back(column);
        }
        for (CFieldDef *field : {department, title}) {
            XPtr<CRepGroupWrap> group(new CRepGroupWrap(org.project.Get(), rftField));
            group->m_field = field;
            group->m_groupType = 1;
            group->m_summaries[stTotals].Add(money);
            wrap->m_groups.push_back(group);
        }
        wrap->m_sorts = {CRepSortWrap{name, false}, CRepSortWrap{money, true}};
        wrap->Save(org.project.Get());
        report = wrap->GetOriginalReport();

        XPtr<CReportWrap> related(new CReportWrap(org.project.Get(), QStringLiteral("Related")));
        CRepSelWrap column;
        column.m_field = name;
        related->m_selected.push_back(column);
        related->m_groups.push_back(
            XPtr<CRepGroupWrap>(new CRepGroupWrap(org.project.Get(), rftRelationship)));
        related->Save(org.project.Get());
        relationship = related->GetOriginalReport();

        grid = std::make_unique<Report::CReportCtrl>(report);
        grid->SetDisplayMode(kvxutils::PosListOptions::chEntireChart);
        grid->SetFillWhileHidden(true);
        made = report && relationship;
    }
    XObj *chart() const { return static_cast<XDataUnknown *>(org.generator->Charts().front()); }
    /// One box's title changed by the engine's command, as an edit in the chart does.
    bool editOneBox(int round)
    {
        CPosition *box = org.generator->Boxes()[std::size_t(round * 7919 % kGridBoxes)];
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return false;
        CPerson *own = person->AsDataUnknown() ? person->AsDataUnknown()->AsPerson() : nullptr;
        XPtr<XObj> value;
        if (!own || !own->GetFieldValue(title->CDataTNamed::GetId(), &value) || !value)
            return false;
        XVariant text;
        text.SetText(QStringLiteral("Edited %1").arg(round));
        return org.project->ExecuteCommand(XCommand(value.Get(), text)) == 0;
    }
};

CGridInput &gridInput()
{
    static CGridInput input;
    return input;
}

void BM_GridFill(benchmark::State &state)
{
    CGridInput &input = gridInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = GridClock::now();
        input.grid->Fill(input.chart(), input.selection.Get());
        times.push_back(std::chrono::duration<double, std::milli>(GridClock::now() - start).count());
    }
    state.counters["median_ms"] = gridMedianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["rows"] = input.grid->LastRow() - 1;
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_GridFillAfterEdit(benchmark::State &state)
{
    CGridInput &input = gridInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool edited = input.editOneBox(++round);
        state.ResumeTiming();
        if (!edited) {
            state.SkipWithError("the edit was refused");
            return;
        }
        const auto start = GridClock::now();
        input.grid->Fill(input.chart(), input.selection.Get());
        times.push_back(std::chrono::duration<double, std::milli>(GridClock::now() - start).count());
    }
    state.counters["median_ms"] = gridMedianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_GridFillAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_RelationshipSort(benchmark::State &state)
{
    CGridInput &input = gridInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::vector<XPtr<XChPosition>> positions;
    std::vector<XPtr<XObj>> objects;
    kvxutils::PosListOptions options;
    options.m_chart = XPtr<XChart>(input.chart());
    options.m_positions = &positions;
    options.m_objects = &objects;
    options.m_choice = kvxutils::PosListOptions::chEntireChart;
    kvxutils::CreatePositionsList(options);
    const Report::ReportWrapPtr view =
        Report::CReportsFactory::GetReportWrap(input.relationship);
    // The relationship key compares only against an object list: the panel's empty selection.
    XPtr<CXARObjList> selection(new CXARObjList);
    std::vector<double> times;
    std::size_t sorted = 0;
    for (auto _ : state) {
        std::vector<XObj *> rows;
        for (const XPtr<XObj> &object : objects)
            rows.push_back(object.Get());
        const auto start = GridClock::now();
        Report::CPositionPredInt order(view, selection.Get(),
                                       kvxutils::PosListOptions::chEntireChart, false);
        order.Sort(rows);
        times.push_back(std::chrono::duration<double, std::milli>(GridClock::now() - start).count());
        sorted = rows.size();
    }
    state.counters["median_ms"] = gridMedianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["rows"] = double(sorted);
}
BENCHMARK(BM_RelationshipSort)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace report_grid_bench
