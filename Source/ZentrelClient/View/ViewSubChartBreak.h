#pragma once
// CViewSubChartBreak: the chart window's Insert Sub-chart Break (the Insert tab's "Split Chart
// at Selected Box"). The branch below every selected box that can start a sub-chart is broken
// off onto a sub-chart of its own, from the end of the selection's list to its head, all in one
// step "Insert sub-chart break(s)": the chart model names each new sub-chart "Sub-chart" and
// the number of sub-charts the chart then lists, and gives the old and the new sub-chart the
// larger of their two page sizes. Offered while the select tool or another editing tool is
// current on a chart that takes changes (not in master-page mode) and a shown box of the
// selection can start a sub-chart: a visible, selectable box of the plain tree that is no
// record row of a multi-record box and has no branch broken off below it yet (a box with
// nothing below it starts a sub-chart of its own). A command its state refuses is never
// carried out.
// "New Sub-chart(s)" breaks the branches off the same way when a selected box can start a
// sub-chart, else shows the new sub-chart dialog (INewSubChartDialog) when the program has
// one; offered while the selection is shown on a chart of more than two levels that takes
// changes.

#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CZentrelView;
class CZTGroupBox;
class CZTSelection;
class INewSubChartDialog;
class XChPosition;

class CViewSubChartBreak
{
public:
    /// Registers the command in the view's table.
    explicit CViewSubChartBreak(CZentrelView &view);

    /// Whether `box` can carry a new break (`lenient`: the engine's quick test of whether its
    /// position may start a sub-chart, else its full test).
    static bool IsBreakBox(CZTGroupBox *box, bool lenient = true);
    /// Whether `view` and its chart take a break now, whatever is selected.
    static bool CanEditView(CZentrelView &view);
    /// The selected boxes' positions that can carry a break, in the reverse of the
    /// selection's list.
    std::vector<XPtr<XChPosition>> BreakPositions() const;
    bool CanInsert() const;
    /// Breaks the branches off, one step; false when no sub-chart was made.
    bool Insert();
    bool CanNewSubCharts() const;
    /// New Sub-chart(s): the breaks at the selected boxes, else the new sub-chart dialog;
    /// false when no sub-chart was made.
    bool NewSubCharts();

private:
    /// New Sub-chart(s) needs a chart of more levels than this.
    static constexpr int kLeastLevels = 2;

    void Register();
    INewSubChartDialog *NewSubChartDialog() const;
    /// Whether the view and its chart take a break now, whatever is selected.
    bool CanEdit() const;
    /// The selection whose boxes may carry breaks; null when it shows no positions.
    const CZTSelection *PositionSelection() const;

    CZentrelView &m_view;
};

} // namespace kvx
