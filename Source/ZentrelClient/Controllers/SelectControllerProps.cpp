// The select tool as the property agent of the format commands and the property catalogue:
// the text looks of what is selected (the fields the selected boxes show, selected fields,
// selected texts) and the other looks of the selected elements themselves (a box's shape,
// border and shadow, its line...), read and changed in one step.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XProped.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Controllers/SelectionPictureTargets.h"
#include "ZentrelClient/Controllers/SelectionTextTargets.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <algorithm>
#include <vector>

namespace kvx {
namespace {

/// Leaves the text style out of a selected element's own properties (the text looks come from
/// the element's text targets), and the position layout and version 6 position style of the
/// selected rows of a multi-record box (a row is laid out by its head box: it has none of
/// its own to show or change).
class CTextElsewhere final : public IXPropFilter
{
public:
    explicit CTextElsewhere(const CZTSelection &selection)
    {
        for (CZTElement *element : selection.GetSelectionList())
            if (dynamic_cast<CZTMRBInnerBox *>(element) && element->GetXObj())
                m_rows.push_back(element->GetXObj());
    }
    bool SkipProp(EXProperty id, XObj *owner) override
    {
        if (id == xpTextStyle)
            return true;
        return (id == xpPosLayout || id == xpL6PosStyle) &&
               std::find(m_rows.begin(), m_rows.end(), owner) != m_rows.end();
    }
    bool NarrowFlags(EXProperty, std::uint32_t *) override { return false; }

private:
    std::vector<XObj *> m_rows;
};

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
    if (const CZTSelection *selection = GetSelection()) {
        CTextElsewhere textElsewhere(*selection);
        for (CZTElement *element : selection->GetSelectionList())
            if (auto *proped = dynamic_cast<XProped *>(element ? element->GetXObj() : nullptr))
                proped->EnumProps(true, sink, selector, &textElsewhere);
    }
    // The look of the pictures the selected boxes show (the sheets' Picture page).
    if (!selector || selector->hasPropId(xpImageStyle))
        for (const XPtr<XObj> &target : CSelectionPictureTargets::Collect(GetSelection())) {
            auto *proped = dynamic_cast<XProped *>(target.Get());
            XProperty *made = nullptr;
            if (!proped || !XCreateProp(&made, xpImageStyle) || !made)
                continue;
            XPtr<XProperty> look;
            look.Attach(made);
            look->SetMembers(CZtImageStyle::AllMembers);
            if (proped->GetProp(true, look.Get()) && (!selector || selector->preAnalyze(look.Get())))
                sink->analyze(look.Get());
        }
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
    if (property->GetPropId() != xpTextStyle) {
        // A look of the selected elements themselves.
        CZTSelection *selection = GetSelection();
        if (!selection || selection->IsEmpty())
            return false;
        CZTViewUpdator updator(GetView());
        return model->ApplyToSelection(selection, property, kFormatRelayoutHint, this);
    }
    return ApplyToTextTargets(property);
}

bool CSelectController::ApplyToTextTargets(XProperty *property)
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
    return model->ApplyToObjects(&objects, property, kFormatRelayoutHint, this);
}

} // namespace kvx
