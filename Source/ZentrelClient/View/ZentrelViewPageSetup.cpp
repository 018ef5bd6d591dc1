// The main chart view's store of the page setup: the settings the page setup dialog gives go
// into the chart's main sub-chart, or every live chart's, as one undoable step.

#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ViewTemplateTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

void CZentrelView::ChangePageSettings(XChSubChart *subChart, XProperty *style,
                                      bool applyToProject)
{
    if (!m_pModel || !subChart || !style)
        return;
    nmZTUI::View::CXObjList objects;
    if (!applyToProject) {
        objects.AddTail(static_cast<XObj *>(subChart));
    } else {
        // The charts marked deleted stay out: they keep their settings for an Undo.
        for (const XPtr<XChart> &chart : LiveChartsOf(m_pModel->GetProject())) {
            XPtr<XChSubChart> top;
            if (chart->GetChartSubChart(&top) && top)
                objects.AddTail(static_cast<XObj *>(top.Get()));
        }
    }
    if (objects.IsEmpty())
        return;
    CZTViewUpdator updator(this);
    CZTTransaction step(m_pModel, viewTemplateString(nmViewTemplateText::kPageSetupStep));
    if (!m_pModel->ApplyToObjects(&objects, style, 0, nullptr)) {
        step.Cancel();
        return;
    }
    step.End();
}

} // namespace kvx
