#pragma once
// CViewManageGroupsCommand: "Manage" of the Review tab's groups: the manage dialog over the
// chart's groups (every group but the built-in one), where each change (a group added or
// edited in the group options sheet, copied, renamed, deleted, moved) is written back at once
// as one undoable step "Change groups"; when the dialog closes, what is left (the group
// chosen, which groups the chart offers) is written in one more step, and the chart shows the
// group selected last when it is offered. Offered while the view has a model, a project and a
// chart.

namespace kvx {

class CZentrelView;

class CViewManageGroupsCommand
{
public:
    /// Registers the command in the view's table.
    explicit CViewManageGroupsCommand(CZentrelView &view);

    bool IsEnabled() const;
    /// Runs the dialog through the prompter; false when it could not.
    bool Run();

private:
    CZentrelView &m_view;
};

} // namespace kvx
