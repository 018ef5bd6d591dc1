#pragma once
// CChartInsertion: the document's Insert New Chart. The active chart view must show a
// sub-chart of the document; the one box selected in it (when exactly one is) is the anchor.
// Asked from the frame's insert tab, the chart is made with the default name without a
// dialog (once: the next request shows the dialog again); otherwise the new-chart dialog
// asks. The frame then shows the new chart's tab.

namespace kvx {

class CChildFrame;
class CZentrelDoc;
class CZentrelView;
class XChart;

class CChartInsertion
{
public:
    explicit CChartInsertion(CZentrelDoc &document)
        : m_document(document)
    {}

    /// Whether the command can run: a chart view of the document, not in master-page mode.
    bool CanInsert() const;
    /// Runs the command; the chart made, null when none was.
    XChart *Insert();

private:
    CZentrelView *ActiveView() const;
    CChildFrame *FrameOf(const CZentrelView *view) const;

    CZentrelDoc &m_document;
};

} // namespace kvx
