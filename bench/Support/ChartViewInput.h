#pragma once
// What the chart window's benchmarks share: a designed organisation (every box showing its
// fields) and a main view of it shown on its first chart in a 1920 x 1080 window, made once for
// the run and kept to its end (the window outlives the benchmarks' statics, so it is never
// destroyed after the application). Every input of a process shares one application, as the
// program has one: a second application becomes the current one, and the steps of a chart made
// beside the first no longer reached its view (its clicks timed no update at all).

#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/tests/EditingToolsSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::bench {

/// The application of the process's chart-window benchmarks: made at its first use, never
/// destroyed (the inputs that use it outlive the benchmarks' statics).
inline test::CModelTestApp &benchApp()
{
    static auto *app = new test::CModelTestApp;
    return *app;
}

/// A main view of `model` shown on `subChart` in a 1920 x 1080 window.
inline std::unique_ptr<CZentrelView> openBenchView(CZTModel &model, XChSubChart *subChart)
{
    auto view = std::make_unique<CZentrelView>(&model);
    view->resize(1920, 1080);
    view->SetInitXSubChart(subChart);
    view->OnInitialUpdate();
    view->show();
    QApplication::processEvents();
    return view;
}

/// A designed organisation of `boxes` boxes in `shape` (the generator's organisation unless
/// told) and its main view, shown at `zoom` (0: as the view opens it); no view when it was not
/// built.
struct CChartViewInput
{
    test::CModelTestApp &app = benchApp();
    test::COrgModel org;
    std::unique_ptr<CZentrelView> view;

    explicit CChartViewInput(
        int boxes, double zoom = 0,
        test::COrgGenerator::EShape shape = test::COrgGenerator::EShape::Organisation)
        : org(app, boxes, shape, test::COrgGenerator::EDesign::Default)
    {
        if (org.built)
            view = openBenchView(org.Model(), org.FirstSubChart().Get());
        if (view && zoom > 0)
            view->ZoomCommands().DoSetZoomLevel(zoom);
    }
    /// Whether the organisation and its view were made.
    bool Ready() const { return view && view->GetTessarin(); }
};

/// The median of `values`; 0 for none.
inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace kvx::bench
