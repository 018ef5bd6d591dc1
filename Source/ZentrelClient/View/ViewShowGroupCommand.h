#pragma once
// CViewShowGroupCommand: a group picked in the Groups field of the Review tab becomes the one
// the chart window's chart shows (the boxes outside it greyed or hidden as the group's display
// options say; the group of every box shows them all), in one undoable step "Change groups".
// It runs on the chart's list of group copies, whose save makes its current group the shown
// one.

namespace kvx {

class CZentrelView;

class CViewShowGroupCommand
{
public:
    /// Registers Current Group (the Groups field) in the view's table: offered while the view
    /// has a model, a project and a chart; the value chosen in the field comes through Run.
    explicit CViewShowGroupCommand(CZentrelView &view);

    /// Shows the group of `groupId` (0: every box) in `view`'s chart; false when nothing
    /// changed (no model, project or chart, a group the project does not have, or the group
    /// already shown, or one left out of the chart's groups).
    static bool Run(CZentrelView &view, int groupId);
};

} // namespace kvx
