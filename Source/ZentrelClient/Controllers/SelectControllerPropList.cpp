// The select tool as the property agent of the format sheets: an edited property list applied
// to the selection, the shown sub-chart, the fields of a sub-chart's or the chart's boxes, or
// every sub-chart, by the list's scope, in one step.

#include "Corvalin/Model/PropEvent.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Services/StdPropList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Services/Comparer.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

#include <algorithm>
#include <vector>

namespace kvx {
namespace {

constexpr int kPropListRelayoutHint = 6;

/// The list's properties into the model's list; with `fieldKinds` only the kinds a field value
/// takes (4 text style, 5 and 6).
void propListCopy(CStdPropList &from, CXPropList &to, bool fieldKinds)
{
    if (!from.xiRestart())
        return;
    XPtr<XObj> element;
    while (from.Next(element)) {
        XProperty *property = element ? element->AsProperty() : nullptr;
        if (!property)
            continue;
        const int kind = int(property->GetPropId());
        if (!fieldKinds || (kind >= 4 && kind <= 6))
            to.AddTail(property);
    }
    from.xiRestart();
}

/// The ids of the project's field definitions.
std::vector<long> propListFieldIds(XProject *project)
{
    std::vector<long> ids;
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    for (XPtr<XObj> object; definitions && definitions->Next(object);)
        if (XChFieldDef *definition = object ? object->AsFieldDef() : nullptr)
            ids.push_back(definition->GetId());
    return ids;
}

/// The fields of `position` for the field definitions `ids`, added to `out` once each.
void propListAddFields(XChPosition *position, const std::vector<long> &ids,
                       std::vector<XPtr<XObj>> &out)
{
    if (!position)
        return;
    for (long id : ids) {
        XChField *field = nullptr;
        if (!CComparer::GetFieldByIds(&field, position, {id}) || !field)
            continue;
        XPtr<XChField> held;
        held.Attach(field);
        XObj *object = static_cast<XObj *>(field);
        if (std::none_of(out.begin(), out.end(),
                         [object](const XPtr<XObj> &kept) { return kept.Get() == object; }))
            out.emplace_back(object);
    }
}

} // namespace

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
        targets = CSelectionTextTargets::Collect(GetSelection());
        break;
    case scopeSubChart:
        if (XChSubChart *subChart = view->GetXSubChart())
            targets.emplace_back(static_cast<XObj *>(subChart));
        break;
    case scopeSubChartAll: {
        fieldKinds = true;
        const std::vector<long> ids = propListFieldIds(GetProject());
        struct SWalk
        {
            const std::vector<long> *ids;
            std::vector<XPtr<XObj>> *out;
        } walk{&ids, &targets};
        if (IElementHost *elements = GetChart())
            elements->ForEachBox(
                [](CZTGroupBox *node, void *data) {
                    auto *into = static_cast<SWalk *>(data);
                    if (node && node->AsBox())
                        propListAddFields(node->GetRecord(), *into->ids, *into->out);
                },
                7, &walk);
        break;
    }
    case scopeChartAll: {
        fieldKinds = true;
        const std::vector<long> ids = propListFieldIds(GetProject());
        struct SWalk
        {
            const std::vector<long> *ids;
            std::vector<XPtr<XObj>> *out;
        } walk{&ids, &targets};
        chart->ForEachBox(
            [](XChBox *box, void *data) {
                auto *into = static_cast<SWalk *>(data);
                propListAddFields(dynamic_cast<XChPosition *>(box), *into->ids, *into->out);
            },
            &walk, false, false);
        break;
    }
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
    CXPropList properties;
    propListCopy(*list, properties, fieldKinds);
    if (targets.empty() || properties.IsEmpty())
        return false;
    nmZTUI::View::CXObjList objects;
    for (const XPtr<XObj> &target : targets)
        objects.AddTail(target.Get());
    const QString caption =
        list->GetEvent() && !list->GetEvent()->UndoCaption().isEmpty()
            ? list->GetEvent()->UndoCaption()
            : clientString(nmModelStepText::kChangeProperties);
    CZTViewUpdator updator(view);
    CZTTransaction step(model, caption);
    if (!model->ApplyListToObjects(&objects, &properties, kPropListRelayoutHint, this)) {
        step.Cancel();
        return false;
    }
    return true;
}

} // namespace kvx
