#pragma once
// CViewChartRules: "Manage Rules..." of the chart window (Home > Chart Rules). It shows the
// chart rules dialog over the rules of the shown chart's hierarchy; on OK the rules the user
// left are written and the chart's rules run, all in one step "Chart Rules" that one Undo takes
// back; Cancel changes nothing. Offered while a rules dialog is registered (IChartRulesDialog)
// and the window shows a chart that takes changes; a command its state refuses is never
// carried out.

#include "Sharvel/Commands/CmdUIState.h"

namespace kvx {

class CZentrelView;
class IChartRulesDialog;

class CViewChartRules
{
public:
    /// Registers the command in the view's table.
    explicit CViewChartRules(CZentrelView &view);

    bool CanManage() const;
    /// Shows the dialog; true when its rules were written and run in one step.
    bool Manage();

private:
    IChartRulesDialog *Dialog() const;

    CZentrelView &m_view;
};

} // namespace kvx
