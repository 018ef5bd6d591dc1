#include "ZentrelClient/Frame/SnapToChart.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XObj.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PanelTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// The hint the step ends with: the chart is laid out again.
constexpr int kSnapHint = 6;

bool isFreelyPlaced(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm);
    return data->GetProp(&layout, true) && (layout.m_members & CPosLayout::mFreeForm) &&
           layout.HasOption(poFreeForm);
}

} // namespace

int CSnapToChart::FreeBoxes(CZentrelView &view, nmZTUI::View::CXObjList &out, bool firstOnly)
{
    CZTSelection *selection = view.getZtSelection();
    if (!selection || selection->IsEmpty())
        return 0;
    selection->xiRestart();
    XObj *object = nullptr;
    while (selection->xiGetNext(&object)) {
        XPtr<XObj> held;
        held.Attach(object);
        if (!isFreelyPlaced(object))
            continue;
        out.AddTail(object);
        if (firstOnly)
            break;
    }
    return int(out.GetCount());
}

bool CSnapToChart::Run(CZentrelView &view)
{
    CZTModel *model = view.GetModel();
    nmZTUI::View::CXObjList boxes;
    if (!model || FreeBoxes(view, boxes, false) == 0)
        return false;
    XPropAuto<CPosLayoutProp> snapped(CPosLayout::mFreeForm | CPosLayout::mOffset);
    snapped.m_options &= ~std::uint32_t(poFreeForm);
    snapped.m_offset = CDPoint{0.0, 0.0};
    CZTTransaction step(model, panelString(nmPanelText::kSnapToChartStep));
    return model->ApplyToObjects(&boxes, &snapped, kSnapHint, &view);
}

} // namespace kvx
