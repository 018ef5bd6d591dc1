// The select tool as the property agent of the format commands: the text looks of what is
// selected (the fields the selected boxes show, selected fields, selected texts) read and
// changed in one step.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XProped.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/FormatTexts.h"

namespace kvx {
namespace {

/// The hint a text format ends its step with: the boxes are laid out anew.
constexpr int kTextFormatRelayoutHint = 6;

} // namespace

QString CSelectController::GetSheetTitle() const
{
    return formatString(IsSelectionEmpty() ? nmFormatText::kStationerySheetTitle
                                           : nmFormatText::kObjectSheetTitle);
}

void CSelectController::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink || !IsChartEditable())
        return;
    if (selector && !selector->hasPropId(xpTextStyle))
        return;
    for (const XPtr<XObj> &target : CSelectionTextTargets::Collect(GetSelection())) {
        auto *proped = dynamic_cast<XProped *>(target.Get());
        XProperty *made = nullptr;
        if (!proped || !XCreateProp(&made, xpTextStyle) || !made)
            continue;
        XPtr<XProperty> style;
        style.Attach(made);
        style->SetMembers(CTextStyle::AllMembers);
        if (proped->GetProp(true, style.Get()) && (!selector || selector->preAnalyze(style.Get())))
            sink->analyze(style.Get());
    }
}

bool CSelectController::SetXProp(XProperty *property)
{
    CZTModel *model = GetModel();
    if (!property || !model || !IsChartEditable() || IsReadOnly())
        return false;
    const std::vector<XPtr<XObj>> targets = CSelectionTextTargets::Collect(GetSelection());
    if (targets.empty())
        return false;
    nmZTUI::View::CXObjList objects;
    for (const XPtr<XObj> &target : targets)
        objects.AddTail(target.Get());
    CZTViewUpdator updator(GetView());
    return model->ApplyToObjects(&objects, property, kTextFormatRelayoutHint, this);
}

} // namespace kvx
