#include "ZentrelClient/App/ChartRulesService.h"

#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/App/ChartRules.h"
#include "ZentrelClient/Model/ChartRuleEntry.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CChartRulesService::CChartRulesService() = default;
CChartRulesService::~CChartRulesService() = default;

bool CChartRulesService::Show(CZentrelView &view, XChHierarchy &hierarchy)
{
    auto *frame = dynamic_cast<CMainFrameBase *>(view.window());
    m_dialog = std::make_unique<CChartRules>(view, hierarchy, frame);
    if (zt::platform::prompter().RunModal(m_dialog.get()) == 1)
        return true;
    m_dialog.reset();
    return false;
}

void CChartRulesService::WriteRules(CZTModel &model, XChHierarchy &hierarchy)
{
    std::unique_ptr<CChartRules> dialog = std::move(m_dialog);
    XProject *project = model.GetProject();
    CClamping *rules = CChartRuleEntry::RulesOf(hierarchy);
    if (!dialog || !project || !rules)
        return;
    for (CChartRuleEntry *entry : dialog->Deleted())
        entry->Commit(*project, *rules);
    for (CChartRuleEntry *entry : dialog->Ordered())
        entry->Commit(*project, *rules);
    CChartRuleEntry::Place(*project, *rules, dialog->Ordered());
}

} // namespace kvx
