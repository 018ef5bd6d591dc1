#pragma once
// CZentrelViewTextCommands: the chart window's commands on the text of an element, each asking
// the controller the viewport holds: Open Hyperlink and Copy Hyperlink (the link under the
// caret of the text being edited in place: opened as the link opener allows, or its address
// put on the clipboard), Format Date (the format of the date field at the caret), each
// enabled exactly when the controller's query answers; Edit Text (the select tool: the active
// box's first text field opened for editing in place); Edit Picture (the tool's selected
// picture chosen or replaced, its menu text "Select Picture..." while the item has none yet,
// else "Replace Picture..."). Open and Copy Hyperlink also answer the field tools' active link
// field. Without a controller, or with one that has no such operation, they do nothing and are
// disabled.

namespace kvx {

class CZentrelView;

class CZentrelViewTextCommands
{
public:
    /// Registers the commands in the view's table.
    explicit CZentrelViewTextCommands(CZentrelView &view);

private:
    CZentrelView &m_view;
};

} // namespace kvx
