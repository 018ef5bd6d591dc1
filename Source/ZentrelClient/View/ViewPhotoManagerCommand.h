#pragma once
// CViewPhotoManagerCommand: "Photo Manager..." of the chart window. It closes any in-place
// editor and runs the photo manager on the view's chart with the view as parent; what the
// manager writes (the boxes' photos, their picture style and its settings) is one undoable
// step "Photo manager changes". Offered while the view has a model and an editable chart.

namespace kvx {

class CZentrelView;

class CViewPhotoManagerCommand
{
public:
    /// Registers the command in the view's table.
    explicit CViewPhotoManagerCommand(CZentrelView &view);

    bool IsEnabled() const;
    /// Runs the manager; false when it was not offered or generated nothing.
    bool Run();

private:
    CZentrelView &m_view;
};

} // namespace kvx
