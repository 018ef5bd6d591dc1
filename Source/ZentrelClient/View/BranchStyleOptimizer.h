#pragma once
// CBranchStyleOptimizer: "Optimize Branch Styles" carried out for the main chart view. The
// optimisation mode is stored in the chart's chart style, and the layout optimiser then gives
// the branches their styles by that mode: of the sub-chart the view shows alone ("Active
// sub-chart"), in the view's own chart object, or of every sub-chart of the chart under the
// modal progress dialog, whose Cancel stops the run after the sub-chart being optimised. The
// sub-charts the view does not show are laid out in a temporary chart object each, living for
// its own sub-chart only; the first of them works out the page settings the later ones take.
// The views of the chart draw their stored pictures meanwhile (StoredOffscreenGuard), so no
// repaint meets a half-optimised chart. Everything is one undo step "Optimize Branch Style";
// a run that is cancelled or aborted in any way is rolled back whole, mode included.
//
// The progress dialog's worker thread only drives the run: each sub-chart is optimised on the
// user-interface thread (the model and the charts belong to it) while the dialog stays open,
// so Cancel is taken between two sub-charts.

#include "Tessarin/Pages/PageSettings.h"

#include <cstdint>
#include <vector>

namespace DProgress {
class IProgressDlg;
}

namespace kvx {

class CSubChart;
class CTessarin;
class CZentrelView;
class CZTView;
class XChart;
class XChSubChart;

class CBranchStyleOptimizer
{
public:
    enum class EResult {
        Done,      ///< the mode stored and the branch styles optimised, one undo step
        Refused,   ///< no chart, no chart object, a read-only chart or a step the model refused
        Cancelled, ///< the progress dialog cancelled or the run aborted: nothing changed
    };
    /// Over the chart that `view` shows.
    explicit CBranchStyleOptimizer(CZentrelView &view);

    /// Stores `mode` and optimises by it, as one step: the optimisation style (0 Auto, 1 Wide,
    /// 2 Stagger, 3 Compact) with COptimizeDlg's flags (kActiveSubChartFlag: that sub-chart alone).
    EResult Run(std::uint16_t mode);

    /// What the last run did: the sub-charts optimised, how many temporary chart objects it
    /// made, and whether it ran under the progress dialog.
    int OptimizedSubCharts() const { return m_context.optimized; }
    int TemporaryCharts() const { return m_context.temporaryCharts; }
    bool ShowedProgress() const { return m_showedProgress; }

    /// The progress dialog's worker over the run's context record: 0 when every sub-chart was
    /// optimised, -1 when the dialog was cancelled or a part is missing.
    static int OptimizeSubchartsWorker(DProgress::IProgressDlg *dlg, void *context);

    /// Puts the listed views into stored off-screen mode for its lifetime.
    class StoredOffscreenGuard
    {
    public:
        explicit StoredOffscreenGuard(std::vector<CZTView *> views);
        ~StoredOffscreenGuard();
        StoredOffscreenGuard(const StoredOffscreenGuard &) = delete;
        StoredOffscreenGuard &operator=(const StoredOffscreenGuard &) = delete;

    private:
        std::vector<CZTView *> m_views;
    };

private:
    /// The record the worker is handed.
    struct SContext
    {
        XChart *chart = nullptr;
        XChSubChart *viewSubChart = nullptr;
        CTessarin *viewChart = nullptr;
        std::int16_t mode = 0;
        /// The chart's sub-charts, gathered on the user-interface thread before the run.
        std::vector<CSubChart *> subCharts;
        CPageSettings pageSettings;
        int optimized = 0;
        int temporaryCharts = 0;
    };
    /// Optimises one sub-chart (on the user-interface thread).
    static void optimizeSubChart(SContext &context, XChSubChart *subChart);
    std::vector<CZTView *> viewsOfTheChart() const;

    CZentrelView &m_view;
    SContext m_context;
    bool m_showedProgress = false;
};

} // namespace kvx
