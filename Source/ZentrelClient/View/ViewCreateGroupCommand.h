#pragma once
// CViewCreateGroupCommand: "Create Group" of the chart window. It proposes a new group's
// name (the base "Group" followed by the smallest number no group's name carries), shows the
// group options sheet over a new group copy with "View Group" checked and, on OK, writes the
// copy into the project and, while "View Group" stays checked, makes the chart show the new
// group, both in one undoable step "Change groups". An empty or taken name is said and the
// sheet shown again with what was entered. The "View Group" check is kept in the application
// profile ("GroupsDialog", "ViewGroup", checked at first): the sheet opens as OK last left it.
// Offered while the view has a model, a project and a chart.

#include <QtCore/QString>

namespace kvx {

class CZentrelView;
class XProject;

class CViewCreateGroupCommand
{
public:
    /// Registers the command in the view's table.
    explicit CViewCreateGroupCommand(CZentrelView &view);

    /// Where the profile keeps the "View Group" check.
    static constexpr const char *kProfileSection = "GroupsDialog";
    static constexpr const char *kProfileEntry = "ViewGroup";

    /// The proposed name of a new group: the base followed by the smallest number n of 1, 2,
    /// 3 ... that no group's name (the base in any case followed by digits only; the base
    /// alone counts as 0) carries.
    static QString NewGroupName(XProject *project);

    /// Whether a group of `project` has exactly `name`.
    static bool NameTaken(XProject *project, const QString &name);

    bool IsEnabled() const;
    /// Runs the dialog through the prompter; false when nothing was made.
    bool Run();

private:
    CZentrelView &m_view;
};

} // namespace kvx
