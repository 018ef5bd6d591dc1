#pragma once
// The find callback of a chart view: what the find engine asks of the chart a view shows while
// it searches and replaces. Derived views that search their chart make one; the extended view
// keeps it. The engine walks the positions of an area through it, hands its hits over to be
// selected (one box, a range of a field's text, or every box of a Find All at once), brackets
// the changes of a replacement in begin and end pairs (which nest), and shows its messages
// through it. Each answer here does nothing.

#include <QtCore/QString>

#include <functional>

namespace kvx {
class IChartView;
class XChField;
class XChPosition;
class XChSubChart;
class XProject;
} // namespace kvx

namespace nsFind {

class IFindCallback
{
public:
    /// The messages of the engine (ShowMessage).
    enum EMessageType : int {
        eNothingFound = 0,    ///< "No boxes matching the search criteria were found."
        eEndReached = 1,      ///< the bottom of the chart: continue from the top? (Yes/No)
        eSearchCompleted = 2, ///< "Search completed"
        eReplaceCompleted = 3 ///< "Replace completed"
    };
    /// The areas EnumeratePosition walks.
    enum ESearchArea : int { eEntireChart = 0, eActiveSubChart = 1, eSelection = 2 };

    virtual ~IFindCallback() = default;

    /// The sub-chart the view shows; none without a view.
    virtual kvx::XChSubChart *GetSubchart() { return nullptr; }
    /// The project the view's chart is of, which a replacement writes; none without one.
    virtual kvx::XProject *GetProject() { return nullptr; }
    /// The view as the application names its active view; none without one.
    virtual kvx::IChartView *GetChartView() { return nullptr; }
    /// The changes up to the matching end form one step named `name` (pairs nest).
    virtual void BeginTransaction(const QString &name) { (void)name; }
    virtual void EndTransaction() {}
    /// A hit in `subChart`: the view shows it. False when it cannot.
    virtual bool SelectSubChart(kvx::XChSubChart *subChart) { return (void)subChart, false; }
    /// A hit in the box of `position`: the view selects it. False when it cannot.
    virtual bool SelectPosition(kvx::XChPosition *position) { return (void)position, false; }
    /// A hit inside `field`'s text: the view selects its box with the range marked.
    virtual bool SelectField(kvx::XChField *field, int start, int length)
    {
        return (void)field, (void)start, (void)length, false;
    }
    /// Find All: the selection emptied, the boxes added, then selected at once.
    virtual void BeginGroupSelection() {}
    virtual void AddToGroupSelection(kvx::XChPosition *position) { (void)position; }
    virtual void EndGroupSelection() {}
    /// Shows one of the engine's messages; true for Yes (end reached) and for the others
    /// shown.
    virtual bool ShowMessage(int type) { return (void)type, false; }
    /// Calls `visit` once for each position of `area`.
    virtual void EnumeratePosition(int area, const std::function<void(kvx::XChPosition *)> &visit)
    {
        (void)area, (void)visit;
    }
    /// The holder the callback registered with goes: the callback forgets it.
    virtual void HolderGone() {}
};

} // namespace nsFind
