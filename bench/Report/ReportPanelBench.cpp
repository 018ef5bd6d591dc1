// The Reports and Summary panels over a designed organisation of 100,000 boxes (every box
// showing its fields), its project's application the panels' observer hub:
// BM_ReportsPanelFirstShow: a new panel shown on the chart with a six-column report as the
// chart's current one in entire-chart mode: the list filled, the report chosen and the grid
// filled; target under 2 s.
// BM_ReportsPanelAfterOneBoxEdit: one box's title changed in a step of the project, its update
// handed to the application's observers as the document's model does (timed: the step, the
// panel's notice and the grid filled again); target under 2 s.
// BM_SummaryPanelRefresh: the Summary panel's refresh of a five-row summary (its items read and
// the top box's values written: the top box found from the chart's root, the rows written and
// fitted); target under 50 ms.
// Each prints its first round (`first_ms`) beside the median of the others (`warm_ms`).

#include "../Support/GeneratedOrganisation.h"
#include "../Support/Rounds.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/SummaryGrid.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Services/ReportWrap.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <chrono>

namespace report_panel_bench {

using namespace kvx;
using PanelClock = std::chrono::steady_clock;

constexpr int kPanelBoxes = 100000;

class CPanelBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    void implementShowDockableFindByFace(bool) override {}
};

struct CPanelInput
{
    CPanelBenchApp app;
    bench::GeneratedOrganisation org{kPanelBoxes, true, test::COrgGenerator::EShape::Organisation,
                                     &app, test::COrgGenerator::EDesign::Default};
    XChReport *report = nullptr;
    CFieldDef *title = nullptr;
    XChSummary *summary = nullptr;
    bool made = false;

    CPanelInput()
    {
        if (!org.Built())
            return;
        const auto &fields = org.generator->Fields().Fields();
        if (fields.size() < 6)
            return;
        title = fields[test::COrgFields::designedTitleField];
        XPtr<CReportWrap> wrap(new CReportWrap(org.project.Get(), QStringLiteral("Six columns")));
        wrap->m_expand = 1;
        for (std::size_t at = 0; at < 6; ++at) {
            CRepSelWrap column;
            column.m_field = fields[at];
            wrap->m_selected.push_back(column);
        }
        wrap->Save(org.project.Get());
        report = wrap->GetOriginalReport();
        if (!report ||
            org.project->ExecuteCommand(XCommand(ckMoveTo, static_cast<XObj *>(report),
                                                 static_cast<XObj *>(chartObject()))) != 0)
            return;
        CDoingScope step(org.project.Get());
        XPtr<CDataUnknown> holder =
            org.project->CreateObject(org.project.Get(), ciSummary, 6, nullptr);
        auto *own = dynamic_cast<CSummary *>(holder.Get());
        if (!own)
            return;
        for (std::size_t at = 0; at < 5; ++at)
            own->AddItem(int(fields[at]->CDataTNamed::GetId()), nullptr);
        summary = dynamic_cast<XChSummary *>(static_cast<XObj *>(own));
        made = summary != nullptr;
    }
    XDataUnknown *chartObject() const
    {
        return static_cast<XDataUnknown *>(org.generator->Charts().front());
    }
    XChart *chart() const { return dynamic_cast<XChart *>(static_cast<XObj *>(chartObject())); }
    XChPosition *root() const
    {
        XPtr<XChPosition> up(static_cast<XChPosition *>(org.generator->Boxes().front()));
        for (XPtr<XChPosition> parent; up->GetParent(&parent) && parent; parent.Release())
            up = parent;
        return up.Get();
    }
    bool editOneBox(int round)
    {
        CPosition *box = org.generator->Boxes()[std::size_t(round * 7919 % kPanelBoxes)];
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return false;
        CPerson *own = person->AsDataUnknown() ? person->AsDataUnknown()->AsPerson() : nullptr;
        XPtr<XObj> value;
        if (!own || !own->GetFieldValue(title->CDataTNamed::GetId(), &value) || !value)
            return false;
        XVariant text;
        text.SetText(QStringLiteral("Edited %1").arg(round));
        // One step as the document's model runs it: opened, the command, closed, and its
        // update handed to the application's observers.
        org.project->OpenStep(0, 0, true);
        const bool done = org.project->ExecuteCommand(XCommand(value.Get(), text)) == 0;
        XUpdator *update = org.project->FinishStep();
        if (update) {
            app.NotifyItemsChanged(update);
            update->Reset();
        }
        return done && update;
    }
};

CPanelInput &panelInput()
{
    static CPanelInput input;
    return input;
}

/// A panel made and shown as the main window shows it.
std::unique_ptr<CReportPanel> shownPanel(CPanelInput &input)
{
    auto panel = std::make_unique<CReportPanel>(nullptr, nullptr);
    panel->doCreate(&input.app, nullptr);
    panel->resize(400, 600);
    panel->show();
    QCoreApplication::processEvents();
    panel->RunCommand(CReportPanel::cmdModeEntireChart);
    return panel;
}

void BM_ReportsPanelFirstShow(benchmark::State &state)
{
    CPanelInput &input = panelInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::vector<double> rounds;
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CReportPanel> panel = shownPanel(input);
        state.ResumeTiming();
        const auto start = PanelClock::now();
        panel->ShowChart(input.org.project.Get(), input.chart(), nullptr, nullptr);
        rounds.push_back(
            std::chrono::duration<double, std::milli>(PanelClock::now() - start).count());
        rows = panel->Grid()->LastRow() - 1;
        if (panel->Grid()->GetReport() != input.report || rows < kPanelBoxes) {
            state.SkipWithError("the panel did not show the report over every box");
            return;
        }
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
    bench::putRounds(state, rounds);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReportsPanelFirstShow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReportsPanelAfterOneBoxEdit(benchmark::State &state)
{
    CPanelInput &input = panelInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its report were not made");
        return;
    }
    std::unique_ptr<CReportPanel> panel = shownPanel(input);
    panel->ShowChart(input.org.project.Get(), input.chart(), nullptr, nullptr);
    std::vector<double> rounds;
    int round = 0;
    for (auto _ : state) {
        const auto start = PanelClock::now();
        const bool edited = input.editOneBox(++round);
        rounds.push_back(
            std::chrono::duration<double, std::milli>(PanelClock::now() - start).count());
        if (!edited) {
            state.SkipWithError("the edit was refused");
            return;
        }
    }
    // The panel heard the steps: the last edited title is in the grid.
    const QString last = QStringLiteral("Edited %1").arg(round);
    bool shown = false;
    for (long row = 2; row <= panel->Grid()->LastRow() && !shown; ++row)
        for (long column = 2; column <= panel->Grid()->LastColumn() && !shown; ++column) {
            QString text;
            panel->Grid()->GetInnerText(column, row, text);
            shown = text == last;
        }
    if (!shown)
        state.SkipWithError("the panel did not fill again after the step");
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_ReportsPanelAfterOneBoxEdit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SummaryPanelRefresh(benchmark::State &state)
{
    CPanelInput &input = panelInput();
    if (!input.made) {
        state.SkipWithError("the organisation or its summary were not made");
        return;
    }
    CSummaryGrid grid;
    grid.resize(400, 300);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = PanelClock::now();
        grid.LoadSummary(input.summary);
        grid.ShowValues(CSummaryPanel::findFirstHitPos(input.root()));
        rounds.push_back(
            std::chrono::duration<double, std::milli>(PanelClock::now() - start).count());
        if (grid.GetRowCount() != 5) {
            state.SkipWithError("the summary's rows were not written");
            return;
        }
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_SummaryPanelRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace report_panel_bench
