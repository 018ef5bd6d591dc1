#pragma once
// How the application object prints a list of sub-charts: it has a print view made, a child
// of the main window, hands it the list and deletes it. The print view is the extended chart
// view's printing, which lives above this folder: it is reached through a factory the
// program names. Without one, or while the factory makes no view, nothing is printed.

#include <memory>
#include <vector>

class QWidget;

namespace kvx {

class XChSubChart;

/// A view that prints sub-charts.
class ISubchartPrintView
{
public:
    virtual ~ISubchartPrintView() = default;
    /// Prints `subCharts` (straight to the printer with `direct` 1, else after the dialog).
    virtual bool DoPrintSubcharts(std::vector<XChSubChart *> &subCharts, int direct) = 0;
};

/// Makes the print views of the application object.
class ISubchartPrintViewFactory
{
public:
    virtual ~ISubchartPrintViewFactory() = default;
    /// A print view whose window is a child of `parent` (none: a window of its own), at
    /// (0, 0, 1, 1), visible and framed; none when the program cannot print sub-charts.
    virtual std::unique_ptr<ISubchartPrintView> CreatePrintView(QWidget *parent) = 0;
};

} // namespace kvx
