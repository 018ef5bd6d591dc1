// The Search panel over a generated organisation of 100,000 boxes in the new chart's design,
// its definition the chart's first six fields (`first_ms` the first round, `warm_ms` the median
// of the rounds after it).
// BM_SearchDepartment: "Department = <the most common department>" over the entire chart, the
// results listed in the grid (about an eighth of the people; target under 1 s).
// BM_SearchAllRecords: "All Records" with the empty criterion: every person listed (target
// under 2 s).
// BM_SearchReactivated: another document's view made active and then this one again: the
// panel keeps the state of the search and repeats it (target under 1 s).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/App/DataSearchHolder.h"
#include "Panovex/App/SearchDataHolder.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Search/SearchDataHolders.h"
#include "Panovex/Search/SearchDefinition.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "TessarinEdit/View/ZTView.h"
#include "../Support/Rounds.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double searchMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CSearchBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    CZTView *active = nullptr;
};

/// What an open document keeps of the panel's search, as the document base keeps it.
class CSearchBenchDocument final : public ISearchDataHolder
{
public:
    bool getSearchExpression(CDataSearchHolder *out) override
    {
        if (!kept.m_bHoldsSearch)
            return false;
        if (out)
            *out = kept;
        return true;
    }
    void storeSearchExpression(CDataSearchHolder *search, bool first, bool second) override
    {
        if (search)
            kept = *search;
        kept.m_bHoldsSearch = true;
        kept.m_bFirstFlag = first;
        if (second)
            kept.m_bSecondMark = true;
    }
    CDataSearchHolder kept;
};

/// The documents of the two charts.
class CSearchBenchDocuments final : public ISearchDataHolders
{
public:
    ISearchDataHolder *HolderOfProject(XProject *project) override
    {
        return project ? &documents[project] : nullptr;
    }
    std::map<XProject *, CSearchBenchDocument> documents;
};

struct CSearchBenchChart
{
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    std::unique_ptr<CZTView> view;
    QString department;
    int departmentCount = 0;

    CSearchBenchChart(CSearchBenchApp &app, int boxes)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, boxes);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChSubChart> top;
        XPtr<XChIndex> search;
        if (!chart || !chart->GetChartSubChart(&top) ||
            !nmSearchDefinition::GetSearchIndex(project.Get(), &search, true))
            return;
        const auto &fields = generator->Fields().Fields();
        for (std::size_t at = 0; at < fields.size() && at < 6; ++at) {
            XPtr<XChIndexItem> item;
            search->AddField(&item, int(fields[at]->GetId()), nullptr);
        }
        const int field = int(fields[test::COrgFields::designedDepartmentField]->GetId());
        std::map<QString, int> counts;
        for (CPosition *box : generator->Boxes()) {
            XPtr<XChPerson> person;
            CPerson *own = box->Record() && box->Record()->GetPerson(&person) && person
                               ? person->AsDataUnknown()->AsPerson()
                               : nullptr;
            XVariant scratch;
            const XVariant *value = own ? own->StoredValueForReading(field, scratch) : nullptr;
            if (value && value->GetKind() == xvText)
                ++counts[value->GetText()];
        }
        for (const auto &[name, count] : counts)
            if (count > departmentCount) {
                department = name;
                departmentCount = count;
            }
        view = std::make_unique<CZTView>();
        view->resize(800, 600);
        view->OnInitialUpdate();
        view->Init(top.Get());
    }
    bool Ready() const { return view && !department.isEmpty(); }
};

struct CSearchBench
{
    CSearchBenchApp app;
    CSearchBenchDocuments documents;
    CSearchBenchChart large{app, 100000};
    CSearchBenchChart small{app, 50};
    std::unique_ptr<CSearchPanel> panel;

    CSearchBench()
    {
        if (!large.Ready() || !small.Ready())
            return;
        app.Services().Register<ISearchDataHolders>(&documents);
        app.active = large.view.get();
        panel = std::make_unique<CSearchPanel>(&app, nullptr);
        panel->resize(450, 700);
        panel->show();
    }
    bool Ready() const { return panel && panel->isPanelCreated(); }
    void SetCriterion(const QString &text)
    {
        XPtr<CExpression> criterion;
        if (!text.isEmpty()) {
            CExprParser parser(false, nullptr, false, true);
            criterion = parser.ReadExpression(text, large.project.Get());
        }
        if (!criterion) {
            // The rows emptied as the panel's default settings leave them.
            panel->CurrentEditor()->DisableAllControls(true);
            panel->CurrentEditor()->EnableFirstRow();
        }
        panel->CurrentEditor()->setExpression(criterion.Get(), true);
    }
};

CSearchBench &bench()
{
    static auto *made = new CSearchBench;
    return *made;
}

void runSearch(benchmark::State &state, int scope, const QString &criterion, double target)
{
    CSearchBench &board = bench();
    if (!board.Ready()) {
        state.SkipWithError("no organisation");
        return;
    }
    board.app.active = board.large.view.get();
    board.panel->OnSelectionChanged(nullptr, board.large.view.get());
    board.panel->setScope(scope);
    QImage page(board.panel->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    for (auto _ : state) {
        board.SetCriterion(criterion);
        const auto start = Clock::now();
        board.panel->DoSearchResults(true);
        board.panel->render(&page);
        rounds.push_back(searchMsSince(start));
    }
    state.counters["found"] = double(board.panel->Results().size());
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = target;
}

void BM_SearchDepartment(benchmark::State &state)
{
    CSearchBench &board = bench();
    runSearch(state, CSearchPanel::scEntireChart,
              QStringLiteral("[Department] = \"%1\"").arg(board.large.department), 1000);
}
BENCHMARK(BM_SearchDepartment)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_SearchAllRecords(benchmark::State &state)
{
    runSearch(state, CSearchPanel::scAllRecords, QString(), 2000);
}
BENCHMARK(BM_SearchAllRecords)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_SearchReactivated(benchmark::State &state)
{
    CSearchBench &board = bench();
    if (!board.Ready()) {
        state.SkipWithError("no organisation");
        return;
    }
    board.app.active = board.large.view.get();
    board.panel->OnSelectionChanged(nullptr, board.large.view.get());
    board.panel->setScope(CSearchPanel::scEntireChart);
    board.SetCriterion(QStringLiteral("[Department] = \"%1\"").arg(board.large.department));
    board.panel->DoSearchResults(true);
    QImage page(board.panel->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    for (auto _ : state) {
        board.app.active = board.small.view.get();
        board.panel->OnSelectionChanged(nullptr, board.small.view.get());
        const auto start = Clock::now();
        board.app.active = board.large.view.get();
        board.panel->OnSelectionChanged(nullptr, board.large.view.get());
        board.panel->render(&page);
        rounds.push_back(searchMsSince(start));
    }
    state.counters["found"] = double(board.panel->Results().size());
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_SearchReactivated)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
