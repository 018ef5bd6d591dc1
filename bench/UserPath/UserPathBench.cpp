// What a user pays on a chart whose boxes show their fields (the generator's designed form: the
// new chart's design, name, title and department in each box), or, where a row says so, on
// bare boxes (a part: boxes without text). A fresh process a run: the organisation built, the
// chart object of the program's own kind (CZTEditChartBase) laid out for the first time and a
// 1920 x 1080 view at zoom 1 sharing it painted; then rounds of one kind of step, each made
// through the engine's edit (the value command, the box-size command) in one step of the
// project, its change record given to the chart's own update (OnItemsChanged, which decides
// from the record what to build, measure and lay out again and tells the views before and
// after), and the view repainted whole once as an update scope around it ends. Every round
// writes values or sizes never written before. The first round is printed beside the median of
// the warm rounds after it.
//
// BM_UserStep/boxes:N/step:S/design:D, S one of
//   0  every box's surname written (the text of every box changes; a new name every round)
//   1  one box's surname written (a box in the middle of the chart, sized by its text)
//   2  every box given a new least size by the box-size command (no text written)
//   3  one box given a new least size by the box-size command (a box in the middle)
// D 1 the designed form, 0 the bare form (a part: boxes without text).
// Counters: boxes, text_share (the share of boxes that show a field), first_layout_ms (the
// chart's first layout, every box measured, as a chart file opened is shown), first_frame_ms
// (the view's first painted frame after it), first_ms / median_ms (a round: step, update,
// repaint), update_first_ms / update_median_ms (the update alone), paint_median_ms,
// fresh_init_ms (a fresh chart object of the same sub-chart built and laid out by Init after
// the rounds, the first chart gone: the measure a step of every box should not exceed),
// rebuilt_rounds (rounds whose update built the tree again), resident_MB (the process after the
// first frame).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "GeneratedChart.h"
#include "OrgGenerator.h"
#include "Sharvel/EditChart/ZTEditChartBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

/// The element type of a field (CZTBoxElement::GetType).
constexpr int fieldElement = 0x40000;
constexpr int rounds = 6;

enum EStep { stepWriteEvery = 0, stepWriteOne = 1, stepResizeEvery = 2, stepResizeOne = 3 };

double since(Clock::time_point start)
{
    return Ms(Clock::now() - start).count();
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// A view showing the program's shared chart object instead of a chart of its own, as the
/// program's chart views do.
class CSharedChartView final : public CZTView
{
public:
    explicit CSharedChartView(CZTEditChartBase &chart)
        : m_chart(chart)
    {}
    ~CSharedChartView() override { m_chart.RemoveView(this); }
    void CreateTessarin(XChSubChart *, XChPosition *, const CTessarinAttr *) override
    {
        ClearRenderObjects();
        SetOwnerChart(false);
        AddRenderObject(&m_chart);
        m_chart.AddView(this);
    }

private:
    CZTEditChartBase &m_chart;
};

/// The share of `chart`'s boxes that show at least one field.
double textShare(CTessarin &chart, std::size_t &boxCount)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    std::size_t shown = 0, all = 0;
    for (CZTBox *box : list) {
        ++all;
        if (CZTBoxLayoutInfo *info = box->GetMainLayoutInfo())
            for (CZTBoxElement *element : info->GetElementList())
                if (element->GetType() == fieldElement) {
                    ++shown;
                    break;
                }
    }
    boxCount = all;
    return all ? double(shown) / double(all) : 0;
}

void BM_UserStep(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    const auto step = EStep(state.range(1));
    const bool designed = state.range(2) != 0;
    XPtr<CProject> project = CProject::MakeProject(&test::COrgDesign::Host());
    project->Attach();
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetWithPersons(true);
        generator.SetDesign(designed ? test::COrgGenerator::EDesign::Default
                                     : test::COrgGenerator::EDesign::Bare);
        XPtr<XChSubChart> subChart;
        if (generator.Build() != test::COrgGenerator::EBuild::Built ||
            !bench::GeneratedSubChart(generator, subChart)) {
            state.SkipWithError("the organisation was not built");
            project->Detach();
            return;
        }
        project->ClearHistory(true, true);

        // The first layout and the first painted frame, as a chart opened is shown.
        auto start = Clock::now();
        auto chart = std::make_unique<CZTEditChartBase>(subChart.Get());
        chart->Flags().EnableWaitCursor(false);
        chart->Init(nullptr);
        const double firstLayout = since(start);
        start = Clock::now();
        auto view = std::make_unique<CSharedChartView>(*chart);
        view->resize(1920, 1080);
        view->show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        view->Invalidate(true);
        QCoreApplication::processEvents();
        const double firstFrame = since(start);
        const double resident = residentMb();

        std::size_t boxCount = 0;
        const double share = textShare(*chart, boxCount);

        // What the steps write: every position's surname value (or the middle box's), or
        // every position's size.
        CFieldDef *surname = generator.Fields().Fields()[test::COrgFields::surnameField];
        std::vector<CPosition *> positions;
        {
            CZTBoxList list;
            chart->GetBoxList(&list, 0);
            for (CZTBox *box : list)
                if (auto *position = dynamic_cast<CPosition *>(box->GetRecord()))
                    positions.push_back(position);
        }
        const bool sizing = step == stepResizeEvery || step == stepResizeOne;
        if ((step == stepWriteOne || step == stepResizeOne) && !positions.empty())
            positions = {positions[positions.size() / 2]};
        std::vector<CFieldVal *> values;
        std::vector<QString> originals;
        if (!sizing)
            for (CPosition *position : positions)
                if (CFieldVal *value = box_field_value::ValueOf(position, surname)) {
                    values.push_back(value);
                    XVariant held;
                    value->GetValue(held);
                    originals.push_back(held.GetKind() == xvText ? held.GetText() : QString());
                }
        if (positions.empty() || (!sizing && values.size() != positions.size())) {
            state.SkipWithError("a box holds no surname");
        }

        std::vector<double> totals, updates, paints;
        int round = 0, rebuilt = 0;
        for (auto _ : state) {
            if (positions.empty() || (!sizing && values.size() != positions.size()))
                break;
            const int instance = chart->GetChartInstance();
            // Values and sizes never written before: the round's own suffix, the round's own
            // draw of sizes.
            std::vector<XVariant> written;
            std::vector<CDSize> sizes;
            if (sizing) {
                std::mt19937 random(1000u + unsigned(round));
                std::uniform_real_distribution<double> widths(1.2, 2.2), heights(0.6, 1.2);
                sizes.reserve(positions.size());
                for (std::size_t i = 0; i < positions.size(); ++i)
                    sizes.emplace_back(widths(random), heights(random));
            } else {
                written.resize(values.size());
                const QString suffix = QStringLiteral("-%1").arg(round + 1);
                for (std::size_t i = 0; i < values.size(); ++i)
                    written[i].SetText(originals[i] + suffix);
            }
            start = Clock::now();
            project->OpenStep(0, 0, true);
            bool applied = true;
            if (sizing) {
                for (std::size_t i = 0; i < positions.size(); ++i) {
                    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                    layout.m_boxSize = sizes[i];
                    applied =
                        project->ExecuteCommand(XCommand(positions[i], &layout)) == 0 && applied;
                }
            } else {
                for (std::size_t i = 0; i < values.size(); ++i)
                    applied =
                        project->ExecuteCommand(XCommand::ForVariant(values[i], written[i])) == 0 &&
                        applied;
            }
            XUpdator *record = project->FinishStep();
            if (!applied || !record) {
                state.SkipWithError("the step wrote nothing");
                break;
            }
            Clock::time_point updated, painted;
            const auto update = Clock::now();
            {
                // The update's own repaint waits for this scope, whose end repaints the window
                // whole, once.
                CZTViewUpdator scope(view.get());
                chart->OnItemsChanged(record);
                record->Reset();
                updated = Clock::now();
                view->Invalidate(true);
            }
            painted = Clock::now();
            totals.push_back(Ms(painted - start).count());
            updates.push_back(Ms(updated - update).count());
            paints.push_back(Ms(painted - updated).count());
            rebuilt += chart->GetChartInstance() != instance ? 1 : 0;
            ++round;
        }
        // A fresh chart object of the same sub-chart, as a chart opened again would be, once
        // the first is gone (no two charts held at once).
        view.reset();
        chart.reset();
        double freshInit = 0;
        {
            start = Clock::now();
            auto fresh = std::make_unique<CZTEditChartBase>(subChart.Get());
            fresh->Flags().EnableWaitCursor(false);
            fresh->Init(nullptr);
            freshInit = since(start);
        }
        const auto warm = [](const std::vector<double> &all) {
            return all.size() > 1 ? medianOf(std::vector<double>(all.begin() + 1, all.end()))
                                  : medianOf(all);
        };
        state.counters["boxes"] = double(boxCount);
        state.counters["text_share"] = share;
        state.counters["first_layout_ms"] = firstLayout;
        state.counters["first_frame_ms"] = firstFrame;
        state.counters["resident_MB"] = resident;
        state.counters["first_ms"] = totals.empty() ? 0 : totals.front();
        state.counters["median_ms"] = warm(totals);
        state.counters["update_first_ms"] = updates.empty() ? 0 : updates.front();
        state.counters["update_median_ms"] = warm(updates);
        state.counters["paint_median_ms"] = warm(paints);
        state.counters["fresh_init_ms"] = freshInit;
        state.counters["rebuilt_rounds"] = rebuilt;
        subChart.Release();
        project->ClearHistory(true, true);
    }
    project->Detach();
}
BENCHMARK(BM_UserStep)
    ->ArgNames({"boxes", "step", "design"})
    ->Args({10000, stepWriteEvery, 1})
    ->Args({100000, stepWriteEvery, 1})
    ->Args({100000, stepWriteOne, 1})
    ->Args({10000, stepResizeEvery, 1})
    ->Args({100000, stepResizeEvery, 1})
    ->Args({100000, stepResizeEvery, 0})
    ->Args({100000, stepResizeOne, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rounds);

} // namespace

// The chart measures text and the view is a window: a widget application, on the offscreen
// platform unless another is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
