#pragma once
// CChartRulesService: the program's chart rules dialog (IChartRulesDialog) that the chart
// window's Manage Rules opens. Show runs "Chart Rules" (CChartRules) over the hierarchy's
// rules and keeps what the user left after OK; WriteRules writes it into the hierarchy inside
// the window's step: the deleted rules go, the others are written (a new one made first) and
// take the list's order. Cancel keeps nothing.

#include "ZentrelClient/View/IChartRulesDialog.h"

#include <memory>

namespace kvx {

class CChartRules;

class CChartRulesService final : public IChartRulesDialog
{
public:
    CChartRulesService();
    ~CChartRulesService();

    bool Show(CZentrelView &view, XChHierarchy &hierarchy) override;
    void WriteRules(CZTModel &model, XChHierarchy &hierarchy) override;

private:
    std::unique_ptr<CChartRules> m_dialog;
};

} // namespace kvx
