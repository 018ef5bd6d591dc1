// The select tool as the property agent of the format sheets: an edited property list applied
// to the selection, the shown sub-chart, the fields of a sub-chart's or the chart's boxes, or
// every sub-chart, by the list's scope, in one step. On the selection the text style goes to
// the selection's text targets and every other look (a box's fill, border, shadow, size) to
// the selected elements themselves, as a single property change does.

#include "Corvalin/Model/PropEvent.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartBoxesFormat.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Controllers/PropListDefaults.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectionPictureTargets.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <vector>

namespace kvx {
QString CSelectController::ListStepCaption(const CStdPropList &list)
{
    return list.GetEvent() && !list.GetEvent()->UndoCaption().isEmpty()
               ? list.GetEvent()->UndoCaption()
               : clientString(nmModelStepText::kChangeProperties);
}

void CSelectController::SplitList(CStdPropList &list, EXProperty apart,
                                  std::vector<XProperty *> &apartOnes,
                                  std::vector<XProperty *> &others)
{
    if (!list.xiRestart())
        return;
    XPtr<XObj> element;
    while (list.Next(element))
        if (XProperty *property = element ? element->AsProperty() : nullptr)
            (property->GetPropId() == apart ? apartOnes : others).push_back(property);
    list.xiRestart();
}

bool CSelectController::ApplyListToSelection(CStdPropList &list, const QString &caption,
                                             bool wholeRecordBoxes)
{
    CZTModel *model = GetModel();
    CZTSelection *selection = GetSelection();
    if (!model || !selection)
        return false;
    std::vector<XProperty *> textStyles;
    std::vector<XProperty *> others;
    SplitList(list, xpTextStyle, textStyles, others);
    const bool text = !textStyles.empty();
    // A picture's look goes to the pictures the selected boxes show.
    const std::vector<XPtr<XObj>> pictures =
        list.Find(xpImageStyle) ? CSelectionPictureTargets::Collect(selection)
                                : std::vector<XPtr<XObj>>();
    CXPropList own;
    for (XProperty *property : others)
        if (pictures.empty() || property->GetPropId() != xpImageStyle)
            own.AddTail(property);
    if (!pictures.empty()) {
        CZTViewUpdator updator(GetView());
        CZTTransaction step(model, caption, this);
        CStdPropList looks;
        looks.StoreDuplicateOf(list.Find(xpImageStyle));
        const bool pictured =
            CChartFieldsFormat::Apply(*model, pictures, looks, false, caption, this);
        // The rest of the list as without pictures (the caller's list stays whole).
        CStdPropList rest(list.GetEvent());
        for (XProperty *property : others)
            if (property->GetPropId() != xpImageStyle)
                rest.StoreDuplicateOf(property);
        for (XProperty *property : textStyles)
            rest.StoreDuplicateOf(property);
        const bool restApplied =
            rest.Size() > 0 && ApplyListToSelection(rest, caption, wholeRecordBoxes);
        if (!pictured && !restApplied) {
            step.Cancel();
            return false;
        }
        step.End(kFormatRelayoutHint);
        return true;
    }
    if (own.IsEmpty())
        return CChartFieldsFormat::Apply(
            *model, CSelectionTextTargets::Collect(selection, wholeRecordBoxes), list, false,
            caption, this);
    CZTViewUpdator updator(GetView());
    CZTTransaction step(model, caption, this);
    if (!model->ApplyListToSelection(selection, &own, kFormatRelayoutHint, this)) {
        step.Cancel();
        return false;
    }
    if (text) {
        CStdPropList texts;
        texts.StoreDuplicateOf(list.Find(xpTextStyle));
        const std::vector<XPtr<XObj>> targets =
            CSelectionTextTargets::Collect(selection, wholeRecordBoxes);
        if (!targets.empty() &&
            !CChartFieldsFormat::Apply(*model, targets, texts, false, caption, this)) {
            step.Cancel();
            return false;
        }
    }
    step.End(kFormatRelayoutHint);
    return true;
}

bool CSelectController::SetStdPropList(CStdPropList *list)
{
    CZTModel *model = GetModel();
    auto *view = dynamic_cast<CZTView *>(GetView());
    XChart *chart = GetXChart();
    if (!list || !model || !view || !chart || IsReadOnly() || !IsChartEditable())
        return false;
    const int flags = list->GetFlags();
    int scope = flags & scopeMask;
    if ((scope == scopeSelection || scope == scopeSelectionToo) && IsSelectionEmpty())
        scope = scopeSubChart;
    QString caption = ListStepCaption(*list);
    if (!(flags & flagAsDefaults))
        return ApplyByScope(*list, scope, caption);

    // Applied by its scope and kept as the defaults for new objects, in one step whose name
    // says both.
    caption += QStringLiteral(", ") + clientString(nmModelStepText::kChangeDefaultProperties);
    const bool selectionScope = scope == scopeSelection || scope == scopeSelectionToo;
    if (!selectionScope && scope != scopeSubChart && scope != scopeSubChartAll &&
        scope != scopeChartAll && scope != scopeEverySubChart)
        return false;
    CZTViewUpdator updator(view);
    CZTTransaction step(model, caption, this);
    const bool applied = ApplyByScope(*list, scope, caption);
    auto *project = dynamic_cast<XChProject *>(model->GetProject());
    if (project && (project->GetResult() == kCancelledCode || IsFailureCode(project->GetResult()))) {
        step.Cancel(); // the model refused the list: nothing is kept either
        return false;
    }
    const bool kept = CPropListDefaults::Keep(
        *model, chart, GetProject(), *list,
        flags & (flagLineDefaults | flagBoxDefaults | flagTextDefaults),
        CPropListDefaults::Of(GetSelection(), selectionScope), this);
    if (!applied && !kept) {
        step.Cancel();
        return false;
    }
    step.End(kFormatRelayoutHint);
    return true;
}

bool CSelectController::ApplyByScope(CStdPropList &list, int scope, const QString &caption)
{
    CZTModel *model = GetModel();
    auto *view = dynamic_cast<CZTView *>(GetView());
    XChart *chart = GetXChart();
    if (!model || !view || !chart)
        return false;
    if (scope == scopeSelection || scope == scopeSelectionToo)
        return ApplyListToSelection(list, caption, scope == scopeSelectionToo);

    // Floating text and picture objects selected alone (no boxes, not line labels only): the
    // box sheet's wider scopes reach the floating objects of the shown sub-chart or of the
    // chart, not its boxes.
    if (const CZTSelection *selection = GetSelection();
        selection && (scope == scopeSubChartAll || scope == scopeChartAll) &&
        selection->IsFreeBoxes() && !selection->IsPositions() && !selection->IsLineLabelsOnly()) {
        CZTViewUpdator updator(view);
        const std::vector<XPtr<XObj>> floating = CChartBoxesFormat::FloatingBoxesOf(
            scope == scopeSubChartAll ? GetChart() : nullptr, chart);
        return CChartFieldsFormat::Apply(*model, floating, list, false, caption, this);
    }
    if (scope == scopeSubChartAll || scope == scopeChartAll) {
        // Every box of the shown sub-chart (the chart) takes the box looks, its fields the
        // text kinds, in one step.
        CZTViewUpdator updator(view);
        const bool shown = scope == scopeSubChartAll;
        return CChartBoxesFormat::Apply(
            *model,
            shown ? CChartBoxesFormat::PositionsOfShownChart(GetChart())
                  : CChartBoxesFormat::PositionsOfChart(chart),
            shown ? CChartFieldsFormat::FieldsOfShownChart(GetChart(), GetProject())
                  : CChartFieldsFormat::FieldsOfChart(chart, GetProject()),
            list, caption, this);
    }
    std::vector<XPtr<XObj>> targets;
    bool fieldKinds = false;
    switch (scope) {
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
    CZTViewUpdator updator(view);
    return CChartFieldsFormat::Apply(*model, targets, list, fieldKinds, caption, this);
}

} // namespace kvx
