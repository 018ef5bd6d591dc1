#pragma once
// IChartRulesDialog: the chart rules dialog that "Manage Rules" of the chart window opens,
// offered by the program's rules subsystem through the application's service context. The
// window asks it to show the rules of the chart's box hierarchy; on OK the dialog writes the
// rules the user left into the chart through the chart model, inside the window's step, and
// the window then runs the rules. While no dialog is registered, Manage Rules is disabled.

namespace kvx {

class CZentrelView;
class CZTModel;
class XChHierarchy;

class IChartRulesDialog
{
public:
    /// Shows the rules of `hierarchy` modally over `view`; true when the user left it with OK.
    virtual bool Show(CZentrelView &view, XChHierarchy &hierarchy) = 0;
    /// Writes the rules the user chose into `hierarchy` through `model` (each change one of
    /// the model's operations); called inside the window's step, after an OK.
    virtual void WriteRules(CZTModel &model, XChHierarchy &hierarchy) = 0;

protected:
    ~IChartRulesDialog() = default;
};

} // namespace kvx
