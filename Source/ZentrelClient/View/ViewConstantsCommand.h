#pragma once
// CViewConstantsCommand: "Define Constants" of the chart window. It closes any in-place
// editor and shows the constants dialog over the view's own constants editor (its changes
// one undoable step of the document), with the view as parent; offered while the view has a
// model and a project.

namespace kvx {

class CZentrelView;

class CViewConstantsCommand
{
public:
    /// Registers the command in the view's table.
    explicit CViewConstantsCommand(CZentrelView &view);

    bool IsEnabled() const;
    /// Runs the dialog through the prompter; false when it was not offered.
    bool Run();

private:
    CZentrelView &m_view;
};

} // namespace kvx
