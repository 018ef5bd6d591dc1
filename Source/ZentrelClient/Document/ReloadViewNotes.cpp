#include "ZentrelClient/Document/ReloadViewNotes.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// The identifier of the chart of page `index`; -1 without one.
std::int32_t pageChartId(CZTChildTabWnd &tabs, int index)
{
    auto *chart = dynamic_cast<XDataUnknown *>(tabs.PageChart(index));
    return chart ? chart->GetId() : -1;
}

/// The chart view of page `index`; null for the insert page or a page without a view.
CZentrelView *pageView(CZTChildTabWnd &tabs, int index)
{
    return tabs.PageChart(index) ? dynamic_cast<CZentrelView *>(tabs.PageView(index)) : nullptr;
}

} // namespace

void CReloadViewNotes::Note(const std::vector<CChildFrame *> &frames)
{
    m_notes.clear();
    for (CChildFrame *frame : frames) {
        CZTChildTabWnd *tabs = frame ? frame->TabWnd() : nullptr;
        for (int index = 0; tabs && index < tabs->GetPageCount(); ++index) {
            CZentrelView *view = pageView(*tabs, index);
            // A page never shown has drawn no chart: it is built as new after the reload.
            if (!view || !view->GetXSubChart())
                continue;
            m_notes.push_back({frame, view->RememberedSubChartId(), view->RememberedChartId(),
                               view->RememberedHierarchyId(), view->RememberedScenarioId()});
        }
    }
}

void CReloadViewNotes::Restore(const std::vector<CChildFrame *> &frames)
{
    const std::vector<SNote> notes = std::move(m_notes);
    m_notes.clear();
    for (CChildFrame *frame : frames) {
        CZTChildTabWnd *tabs = frame ? frame->TabWnd() : nullptr;
        for (int index = 0; tabs && index < tabs->GetPageCount(); ++index) {
            CZentrelView *view = pageView(*tabs, index);
            if (!view)
                continue;
            const std::int32_t chart = pageChartId(*tabs, index);
            for (const SNote &note : notes) {
                if (note.frame != frame || note.chart != chart)
                    continue;
                // Only the page of that chart takes the note, and only while its sub-chart
                // is there: otherwise the page shows its own chart's first sub-chart.
                view->SetRememberedIds(note.subChart, note.chart, note.hierarchy, note.scenario);
                if (!view->FindRememberedSubChart())
                    continue;
                view->OnUpdate(CZentrelView::kAfterReloadHint);
                break;
            }
        }
    }
}

} // namespace kvx
