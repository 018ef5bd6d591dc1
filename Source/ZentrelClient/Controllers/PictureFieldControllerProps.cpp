// The picture-field tool as the property agent of the picture sheet: it offers the looks of
// the selected picture fields, and the sheet's list goes to
// the selected picture fields (scope 0), or, when it holds an image style, to the picture
// field of the active field's definition in every box of the shown chart (1) or of the whole
// chart (3), in one step.

#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XProperty.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Controllers/PictureFieldController.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <vector>

namespace kvx {
namespace {

/// The hint a picture format ends its step with: the boxes are laid out anew.
constexpr int kPictureFormatRelayoutHint = 6;

/// Whether `list` holds an image style.
bool pictureListHasImageStyle(CStdPropList &list)
{
    bool found = false;
    if (list.xiRestart()) {
        XPtr<XObj> element;
        while (!found && list.Next(element)) {
            XProperty *property = element ? element->AsProperty() : nullptr;
            found = property && property->GetPropId() == xpImageStyle;
        }
        list.xiRestart();
    }
    return found;
}

} // namespace

std::vector<XObj *> CPictureFieldController::SelectedPictureObjects() const
{
    std::vector<XObj *> objects;
    for (CZTField *field : SelectedFields())
        if (field->IsPicture() && field->GetXObj())
            objects.push_back(field->GetXObj());
    return objects;
}

void CPictureFieldController::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink || !IsChartEditable())
        return;
    for (XObj *object : SelectedPictureObjects())
        if (auto *proped = dynamic_cast<XProped *>(object))
            proped->EnumProps(true, sink, selector, nullptr);
}

bool CPictureFieldController::SetXProp(XProperty *property)
{
    CZTModel *model = GetModel();
    if (!property || !model || IsReadOnly() || !IsChartEditable())
        return false;
    nmZTUI::View::CXObjList objects;
    for (XObj *object : SelectedPictureObjects())
        objects.AddTail(object);
    if (objects.IsEmpty())
        return false;
    CZTViewUpdator updator(GetView());
    return model->ApplyToObjects(&objects, property, kPictureFormatRelayoutHint, this);
}

bool CPictureFieldController::SetStdPropList(CStdPropList *list)
{
    CZTModel *model = GetModel();
    XChart *chart = GetXChart();
    CZTField *active = ActiveField();
    if (!list || !model || !chart || IsReadOnly() || !IsChartEditable())
        return false;
    std::vector<XPtr<XObj>> targets;
    const int scope = list->GetFlags() & kScopeMask;
    if (scope == kScopeSelection) {
        for (XObj *object : SelectedPictureObjects())
            targets.emplace_back(object);
    } else if ((scope == kScopeShownChart || scope == kScopeWholeChart) && active &&
               active->IsPicture() && active->GetXField() && pictureListHasImageStyle(*list)) {
        const long definition = long(active->GetXField()->GetId());
        if (scope == kScopeShownChart) {
            struct SWalk
            {
                long definition;
                std::vector<XPtr<XObj>> *out;
            } walk{definition, &targets};
            if (IElementHost *elements = GetChart())
                elements->ForEachBox(
                    [](CZTGroupBox *node, void *data) {
                        auto *into = static_cast<SWalk *>(data);
                        if (node && node->AsBox())
                            CChartFieldsFormat::AddFields(node->GetRecord(), {into->definition},
                                                          *into->out);
                    },
                    7, &walk);
        } else {
            for (const XPtr<XObj> &field : CChartFieldsFormat::FieldsOfChart(chart, GetProject()))
                if (auto *value = dynamic_cast<XChField *>(field.Get());
                    value && long(value->GetId()) == definition)
                    targets.push_back(field);
        }
    } else {
        return false;
    }
    CZTViewUpdator updator(GetView());
    return CChartFieldsFormat::Apply(*model, targets, *list, true,
                                     chartStepName(nmChartStep::kChangeProperties), this);
}

} // namespace kvx
