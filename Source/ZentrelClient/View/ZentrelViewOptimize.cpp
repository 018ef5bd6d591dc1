// The main chart view's "Optimize Branch Styles": the dialog, then the chart style's optimize
// flags stored and the chart shown laid out again as one step.

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/OptimizeDlg.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QDialog>

namespace kvx {

bool CZentrelView::OptimizeBranchStyles()
{
    if (!m_pEditChart || m_viewport.IsChartReadOnly())
        return false;
    COptimizeDlg dialog(this);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    return ApplyOptimizeFlags(dialog.Flags());
}

bool CZentrelView::ApplyOptimizeFlags(std::uint16_t flags)
{
    XChart *chart = GetXChart();
    if (!m_pModel || !chart || !m_pEditChart || m_viewport.IsChartReadOnly())
        return false;
    XPropAuto<CChartStyleProp> style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = std::int16_t(flags);
    CZTViewUpdator updator(this);
    CZTTransaction step(m_pModel, clientString(nmClientText::kOptimizeBranchStyle));
    auto *value = static_cast<XObj *>(&style);
    auto *target = static_cast<XObj *>(chart);
    if (m_pModel->ExecuteCommand(CZTCommand(value, target, nullptr, 2)) != 0) {
        step.Cancel();
        return false;
    }
    m_pEditChart->LayoutSteps().OptimizeLayout(nullptr);
    return step.End() == 0;
}

} // namespace kvx
