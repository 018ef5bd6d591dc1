// The select tool as the property agent of the format sheets: an edited property list applied
// to the selection, the shown sub-chart, the fields of a sub-chart's or the chart's boxes, or
// every sub-chart, by the list's scope, in one step.

#include "Corvalin/Model/PropEvent.h"
#include "Widgora/PropList/StdPropList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <vector>

namespace kvx {

bool CSelectController::SetStdPropList(CStdPropList *list)
{
    CZTModel *model = GetModel();
    auto *view = dynamic_cast<CZTView *>(GetView());
    XChart *chart = GetXChart();
    if (!list || !model || !view || !chart || IsReadOnly() || !IsChartEditable())
        return false;
    const int flags = list->GetFlags();
    // Defaults for new objects are not kept yet: nothing is changed rather than a part.
    if (flags & flagAsDefaults)
        return false;
    int scope = flags & scopeMask;
    if ((scope == scopeSelection || scope == scopeSelectionToo) && IsSelectionEmpty())
        scope = scopeSubChart;

    std::vector<XPtr<XObj>> targets;
    bool fieldKinds = false;
    switch (scope) {
    case scopeSelection:
    case scopeSelectionToo:
        // With 4 a selected record of a multi-record box stands for the whole box.
        targets = CSelectionTextTargets::Collect(GetSelection(), scope == scopeSelectionToo);
        break;
    case scopeSubChart:
        if (XChSubChart *subChart = view->GetXSubChart())
            targets.emplace_back(static_cast<XObj *>(subChart));
        break;
    case scopeSubChartAll: {
        fieldKinds = true;
        targets = CChartFieldsFormat::FieldsOfShownChart(GetChart(), GetProject());
        break;
    }
    case scopeChartAll:
        fieldKinds = true;
        targets = CChartFieldsFormat::FieldsOfChart(chart, GetProject());
        break;
    case scopeEverySubChart: {
        XPtr<XIterator> subCharts;
        chart->GetSubCharts2(&subCharts);
        for (XPtr<XObj> subChart; subCharts && subCharts->Next(subChart);)
            if (subChart)
                targets.push_back(subChart);
        break;
    }
    default:
        return false;
    }
    const QString caption =
        list->GetEvent() && !list->GetEvent()->UndoCaption().isEmpty()
            ? list->GetEvent()->UndoCaption()
            : clientString(nmModelStepText::kChangeProperties);
    CZTViewUpdator updator(view);
    return CChartFieldsFormat::Apply(*model, targets, *list, fieldKinds, caption, this);
}

} // namespace kvx
