#pragma once
// INewSubChartDialog: the new sub-chart dialog that "New Sub-chart(s)" of the chart window
// opens when no selected box can start a sub-chart of its own, offered by the program's
// sub-chart subsystem through the application's service context. The dialog asks how to split
// the chart shown and makes the sub-charts itself, through the chart model, in a step of its
// own. While none is registered, New Sub-chart(s) only breaks branches off at selected boxes.

namespace kvx {

class CZentrelView;

class INewSubChartDialog
{
public:
    /// Shows the dialog modally over `view` for the sub-chart it shows; true when sub-charts
    /// were made.
    virtual bool Run(CZentrelView &view) = 0;

protected:
    ~INewSubChartDialog() = default;
};

} // namespace kvx
