#pragma once
// CViewEditGroupCommand: "Edit Group" of the chart window, on the group the chart shows. The
// group options sheet opens over a copy of that group (titled "Edit Group", without "View
// Group"); on OK a name that is empty or another group's is said (744, 748) and the sheet
// shown again as it was left, and a fit name writes the copy into the project in one undoable
// step "Edit group". Cancel changes nothing. Offered while the chart shows a group. The older
// ids of Edit Group and Delete Group are registered beside it, always greyed.

namespace kvx {

class CZentrelView;
class XChExpGroup;

class CViewEditGroupCommand
{
public:
    /// Registers the command in the view's table.
    explicit CViewEditGroupCommand(CZentrelView &view);

    /// The group the view's chart shows; null for none.
    XChExpGroup *ShownGroup() const;
    bool IsEnabled() const;
    /// Runs the sheet through the prompter; false when nothing was written.
    bool Run();

private:
    CZentrelView &m_view;
};

} // namespace kvx
