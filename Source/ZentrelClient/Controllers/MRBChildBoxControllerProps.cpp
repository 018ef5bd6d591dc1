// The rows tool as the property agent: the select tool's reading and writing of the selected
// rows' looks, and the text shadow of the fields the rows show (a row's position keeps none:
// its fields do), read into the sheets and the catalogue and written to those fields, in the
// same step as the rows' other looks.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XProped.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/Controllers/ChartFieldsFormat.h"
#include "ZentrelClient/Controllers/MRBChildBoxController.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <vector>

namespace kvx {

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
    return ApplyToTextTargets(property);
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
    std::vector<XProperty *> shadows;
    std::vector<XProperty *> others;
    SplitList(*list, xpTextShadow, shadows, others);
    for (XProperty *property : shadows)
        shadow.StoreDuplicateOf(property);
    for (XProperty *property : others)
        rest.StoreDuplicateOf(property);
    const QString caption = ListStepCaption(*list);
    CZTViewUpdator updator(GetView());
    CZTTransaction step(model, caption, this);
    const bool applied = rest.Size() != 0 && CSelectController::SetStdPropList(&rest);
    const bool shadowed = CChartFieldsFormat::Apply(
        *model, CSelectionTextTargets::Collect(GetSelection()), shadow, false, caption, this);
    rest.Clear();
    shadow.Clear();
    if (!applied && !shadowed) {
        step.Cancel();
        return false;
    }
    step.End(kFormatRelayoutHint);
    return true;
}

} // namespace kvx
