#include "ZentrelClient/View/ViewChartRules.h"

#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/IChartRulesDialog.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

using nmZTUI::Commands::CCmdUIState;

CViewChartRules::CViewChartRules(CZentrelView &view)
    : m_view(view)
{
    m_view.ViewCommands().Register(
        nmCommand::kChartRules,
        [this](unsigned) {
            if (CanManage())
                Manage();
        },
        [this](CCmdUIState &state) { state.Enable(CanManage()); });
}

IChartRulesDialog *CViewChartRules::Dialog() const
{
    XChartApp *app = m_view.getXChartApp();
    return app ? app->Services().Find<IChartRulesDialog>() : nullptr;
}

bool CViewChartRules::CanManage() const
{
    auto &view = const_cast<CZentrelView &>(m_view);
    XChart *chart = view.GetXChart();
    return Dialog() && view.GetModel() && chart && chart->IsEditable() &&
           !view.Viewport().IsChartReadOnly();
}

bool CViewChartRules::Manage()
{
    IChartRulesDialog *dialog = Dialog();
    CZTModel *model = m_view.GetModel();
    XChart *chart = m_view.GetXChart();
    XPtr<XChHierarchy> hierarchy;
    if (!dialog || !model || !chart || chart->GetHierarchy(&hierarchy) < 0 || !hierarchy)
        return false;
    if (!dialog->Show(m_view, *hierarchy))
        return false;
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, chartStepName(nmChartStep::kChartRules), &m_view);
    dialog->WriteRules(*model, *hierarchy);
    // The rules run inside the same step (the run's own step joins it).
    model->ApplyChartRules(chart);
    return !IsFailureCode(step.End());
}

} // namespace kvx
