// BM_TrackerStep: one step of a box resize by its bottom-right handle on the chart of a
// generated organisation of 100,000 boxes with persons in the new chart's design (every box
// shows its fields), in a 1920 x 1080 view at zoom 1
// around a box in the middle of the chart: the pointer moved a pixel or two, the tracker's
// step (the class library's adjustment, the rectangle kept in the chart, the feedback given
// to its owner), the outline taken away and drawn again, and the repaint of the strips they
// cover (target under 4 ms; `median_ms` of 300 steps, `first_ms` the first step, `p99_ms`;
// `boxes` and `text_share`, the share of them showing a field).

#include "Corvalin/tests/support/OrgDesign.h"
#include "GeneratedChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using TrackerClock = std::chrono::steady_clock;

constexpr int trackerSteps = 300;

/// The organisation shown by a full-HD view at zoom 1 around a box in the middle of its
/// chart; the box.
struct CTrackerInput
{
    XPtr<CProject> project = CProject::MakeProject(&test::COrgDesign::Host());
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;
    CZTBox *box = nullptr;
    std::size_t boxCount = 0;
    double share = 0;

    CTrackerInput()
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetWithPersons(true);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built ||
            !bench::GeneratedSubChart(*generator, subChart))
            return;
        project->ClearHistory(true, true);
        view = std::make_unique<CZTView>();
        view->resize(1920, 1080);
        view->show();
        QCoreApplication::processEvents();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        CTessarin *chart = view->GetTessarin();
        if (!chart)
            return;
        share = bench::TextShare(*chart, boxCount);
        CZTBoxList list;
        chart->GetBoxList(&list, 0);
        std::vector<CZTBox *> boxes(list.begin(), list.end());
        if (boxes.empty())
            return;
        box = boxes[boxes.size() / 2];
        CDRect middle = box->GetDrawRect();
        view->ABStoDP(middle);
        const zt::platform::Rect client = view->GetClientRect();
        const zt::platform::Point at = view->GetDeviceScrollPosition();
        view->ScrollToDevicePosition(
            {static_cast<std::int32_t>(at.x + int(middle.left) - client.width() / 2),
             static_cast<std::int32_t>(at.y + int(middle.top) - client.height() / 2)});
        view->Invalidate(true);
        view->UpdateWindowOffscreen();
        QCoreApplication::processEvents();
    }
    ~CTrackerInput()
    {
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CTrackerInput(const CTrackerInput &) = delete;
    CTrackerInput &operator=(const CTrackerInput &) = delete;
};

void trackerMouse(QWidget *port, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

/// Counts the paint events of the widgets while it is installed.
class CPaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

double trackerPercentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void BM_TrackerStep(benchmark::State &state)
{
    // Made for the run and let go before the application ends.
    auto input = std::make_unique<CTrackerInput>();
    if (!input->view || !input->box) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZTView &view = *input->view;
    QWidget *port = view.viewport();
    CViewTrackerOwner owner(&view);
    int feedback = 0;
    owner.SetTrackInfo([&feedback](const CDRect &, CZTTracker &) { ++feedback; });
    std::vector<double> times;
    CPaintCounter counter;
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        CShapeTracker tracker(&owner);
        tracker.SetLogicalRect(input->box->GetRect(false));
        const zt::platform::Rect start = tracker.m_rect;
        zt::platform::Point grab{start.right + 2, start.bottom + 2};
        if (!tracker.AdjustPointToHandle(grab)) {
            state.SkipWithError("the box's corner handle was not found");
            return;
        }
        int step = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (step == trackerSteps) {
                timer.stop();
                trackerMouse(port, QEvent::MouseButtonRelease, {grab.x + step, grab.y + step / 2},
                             Qt::LeftButton, Qt::NoButton);
                return;
            }
            ++step;
            const QPoint at(grab.x + step, grab.y + step / 2);
            const auto begin = TrackerClock::now();
            trackerMouse(port, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            QCoreApplication::processEvents(); // the strips' repaint
            times.push_back(std::chrono::duration<double, std::milli>(TrackerClock::now() - begin).count());
        });
        timer.start(0);
        if (!tracker.Track(grab) || step != trackerSteps) {
            state.SkipWithError("the drag did not run to its end");
            return;
        }
    }
    qApp->removeEventFilter(&counter);
    if (counter.paints < trackerSteps)
        state.SkipWithError("the steps did not repaint the window");
    state.counters["paints"] = double(counter.paints);
    state.counters["boxes"] = double(input->boxCount);
    state.counters["text_share"] = input->share;
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["median_ms"] = trackerPercentile(times, 0.5);
    state.counters["p99_ms"] = trackerPercentile(times, 0.99);
    state.counters["feedback_steps"] = double(feedback);
    input.reset();
}
BENCHMARK(BM_TrackerStep)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
