// The rows tool as the property agent: the select tool's reading and writing of the selected
// rows' looks, and the text shadow of the fields the rows show (a row's position keeps none:
// its fields do), read into the sheets and the catalogue and written to those fields, in the
// same step as the rows' other looks.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XProped.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Controllers/MRBChildBoxController.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"

namespace kvx {
namespace {

/// The hint a rows' text format ends its step with: the boxes are laid out anew.
constexpr int kRowsTextRelayoutHint = 6;

} // namespace

void CMRBChildBoxController::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    CSelectController::EnumProps(sink, selector);
    if (!sink || !IsChartEditable() || (selector && !selector->hasPropId(xpTextShadow)))
        return;
    for (const XPtr<XObj> &target : CSelectionTextTargets::Collect(GetSelection())) {
        auto *proped = dynamic_cast<XProped *>(target.Get());
        XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
        if (proped && proped->GetProp(true, &shadow) &&
            (!selector || selector->preAnalyze(&shadow)))
            sink->analyze(&shadow);
    }
}

bool CMRBChildBoxController::SetXProp(XProperty *property)
{
    if (!property || property->GetPropId() != xpTextShadow)
        return CSelectController::SetXProp(property);
    CZTModel *model = GetModel();
    if (!model || !IsChartEditable() || IsReadOnly())
        return false;
    const std::vector<XPtr<XObj>> targets = CSelectionTextTargets::Collect(GetSelection());
    if (targets.empty())
        return false;
    nmZTUI::View::CXObjList objects;
    for (const XPtr<XObj> &target : targets)
        objects.AddTail(target.Get());
    CZTViewUpdator updator(GetView());
    return model->ApplyToObjects(&objects, property, kRowsTextRelayoutHint, this);
}

bool CMRBChildBoxController::SetStdPropList(CStdPropList *list)
{
    CZTModel *model = GetModel();
    // Only a list for the selected rows themselves carries the fields' text shadow; any other
    // goes as the select tool gives it.
    if (!list || !model || !list->Find(xpTextShadow) || (list->GetFlags() & 0xff) != scopeSelection)
        return CSelectController::SetStdPropList(list);
    if (!IsChartEditable() || IsReadOnly())
        return false;
    CStdPropList rest(list->GetEvent());
    rest.SetFlags(list->GetFlags());
    CStdPropList shadow;
    if (list->xiRestart()) {
        XPtr<XObj> element;
        while (list->Next(element))
            if (XProperty *property = element ? element->AsProperty() : nullptr)
                (property->GetPropId() == xpTextShadow ? shadow : rest).StoreDuplicateOf(property);
        list->xiRestart();
    }
    const QString caption = list->GetEvent() && !list->GetEvent()->UndoCaption().isEmpty()
                                ? list->GetEvent()->UndoCaption()
                                : clientString(nmModelStepText::kChangeProperties);
    CZTViewUpdator updator(GetView());
    CZTTransaction step(model, caption, this);
    const bool others = rest.Size() != 0 && CSelectController::SetStdPropList(&rest);
    const bool shadows = CChartFieldsFormat::Apply(
        *model, CSelectionTextTargets::Collect(GetSelection()), shadow, false, caption, this);
    rest.Clear();
    shadow.Clear();
    if (!others && !shadows) {
        step.Cancel();
        return false;
    }
    step.End(kRowsTextRelayoutHint);
    return true;
}

} // namespace kvx
