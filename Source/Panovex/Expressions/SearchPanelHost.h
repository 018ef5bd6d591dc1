#pragma once
// ISearchPanelHost: what the criteria editor asks of the search panel that hosts it: to run the
// search (Enter in the criteria), to show its result grid's menu (a right-click in the
// criteria), and where the focus goes when Tab leaves the criteria: the panel's search button
// before the first box and its "Search What:" box after the last.

class QPoint;
class QWidget;

namespace kvx {

class ISearchPanelHost
{
public:
    /// Runs the search with the criteria the editor holds.
    virtual void Search() = 0;
    /// Shows the result grid's context menu at `globalPos`; false when there is no grid.
    virtual bool ShowResultMenu(const QPoint &globalPos) = 0;
    /// The search button (before the criteria in the Tab order); may be null.
    virtual QWidget *SearchButton() const = 0;
    /// The "Search What:" box (after the criteria in the Tab order); may be null.
    virtual QWidget *SearchWhatBox() const = 0;

protected:
    ~ISearchPanelHost() = default;
};

} // namespace kvx
