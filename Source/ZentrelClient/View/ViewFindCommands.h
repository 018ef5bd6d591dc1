#pragma once
// CViewFindCommands: the chart window's find commands. Find (the ribbon's Home tab) opens
// the find window with its Find and Replace pages on the Find page, the window's Ctrl+F with
// its Find page; Replace (Ctrl+H) opens it with both pages on the Replace page; Find Next goes to the next match of the last
// search. Find is offered unless the view shows the master page; Replace also needs a chart
// that may be changed; Find Next needs a further match.

namespace kvx {

class CZentrelView;

class CViewFindCommands
{
public:
    /// Registers the commands in the view's table.
    explicit CViewFindCommands(CZentrelView &view);

    bool CanFind() const;
    bool CanReplace() const;

private:
    CZentrelView &m_view;
};

} // namespace kvx
