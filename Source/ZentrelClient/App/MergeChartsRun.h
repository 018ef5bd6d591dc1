#pragma once
// CMergeChartsRun: the merge command's run around the merge subsystem (IMergeCharts): its
// dialog, the warning that the merge clears the tracked changes (only when a chart has a
// non-empty change list; the backup box only when the result's chart has one, the choice kept
// in the settings), the merge, and the delivery: a new chart (tested first), the open chart,
// or a file saved and then opened. Nothing is thrown out of it: a merge error shows its text,
// any other fault the unexpected-error message.
//
// Merging into the open chart: a merge into the open document's own chart is one undoable step
// of that document ("Merge Charts"); a result that is another chart replaces the document's
// chart under its open views (CZentrelDoc::TakeMergedProject). Either way the document is
// modified.

#include "ZentrelClient/App/MergeCharts.h"

namespace kvx {

class CZentrelApp;

class CMergeChartsRun
{
public:
    enum class EResult {
        Cancelled,   ///< the dialog or the warning cancelled: nothing changed
        MergeFailed, ///< the merge failed and said so
        NewChart,    ///< the result opened as a new chart
        IntoOpen,    ///< the open document shows the merged chart
        Saved,       ///< the result saved to its file and opened
        NotSaved,    ///< the save failed (said so); nothing opened
        NoPath,      ///< a result without a file: nothing saved, nothing opened
        Error,       ///< a merge error or an unexpected fault, shown
    };

    CMergeChartsRun(CZentrelApp &app, IMergeCharts &merge)
        : m_app(app)
        , m_merge(merge)
    {}
    /// The run for `document` (may be null).
    EResult Run(CZentrelDoc *document);

private:
    EResult Deliver(CZentrelDoc *document, SMergeSettings &settings);
    EResult OpenAsNewChart(SMergeSettings &settings);

    CZentrelApp &m_app;
    IMergeCharts &m_merge;
};

} // namespace kvx
