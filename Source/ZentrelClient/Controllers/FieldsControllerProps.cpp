// The select-fields tool as the property agent of the format sheets ("Fields Properties"): the
// looks of the selected fields read and changed; an edited list applied by its scope to the
// selected fields, to every field of the shown chart's boxes, or to the fields of every box of
// the whole chart in one step "Change field properties".

#include "Corvalin/Model/PropEvent.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"

#include <vector>

namespace kvx {

QString CFieldsController::GetSheetTitle() const
{
    return IsSelectionEmpty() ? QString()
                              : nmFieldToolText::text(nmFieldToolText::kFieldsSheetTitle);
}

void CFieldsController::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink || !IsChartEditable())
        return;
    for (CZTField *field : SelectedFields())
        if (auto *proped = dynamic_cast<XProped *>(field->GetXObj()))
            proped->EnumProps(true, sink, selector, nullptr);
}

bool CFieldsController::SetXProp(XProperty *property)
{
    CZTModel *model = GetModel();
    CZTSelection *selection = GetSelection();
    if (!property || !model || !selection || selection->IsEmpty() || !IsChartEditable() ||
        IsReadOnly())
        return false;
    CZTViewUpdator updator(GetView());
    return model->ApplyToSelection(selection, property, 0, this);
}

bool CFieldsController::SetStdPropList(CStdPropList *list)
{
    CZTModel *model = GetModel();
    XChart *chart = GetXChart();
    XProject *project = GetProject();
    if (!list || !model || !chart || !project || IsReadOnly() || !IsChartEditable())
        return false;
    const int flags = list->GetFlags();
    // The fields tool keeps no defaults for new fields: a list that asks for them too still
    // goes to its scope.
    std::vector<XPtr<XObj>> targets;
    QString caption = list->GetEvent() && !list->GetEvent()->UndoCaption().isEmpty()
                          ? list->GetEvent()->UndoCaption()
                          : nmFieldToolText::text(nmFieldToolText::kChangeFieldProperties);
    switch (flags & kScopeMask) {
    case kScopeSelection:
        for (CZTField *field : SelectedFields())
            if (XObj *object = field->GetXObj())
                targets.emplace_back(object);
        break;
    case kScopeShownChart: {
        targets = CChartFieldsFormat::FieldsOfShownChart(GetChart(), project);
        break;
    }
    case kScopeWholeChart:
        targets = CChartFieldsFormat::FieldsOfChart(chart, project);
        caption = nmFieldToolText::text(nmFieldToolText::kChangeFieldProperties);
        break;
    default:
        return false;
    }
    CZTViewUpdator updator(GetView());
    return CChartFieldsFormat::Apply(*model, targets, *list, true, caption, this);
}

} // namespace kvx
