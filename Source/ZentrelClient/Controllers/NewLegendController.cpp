// The legend tool: the place of the new legend, its insertion and the legend sheet's answer.

#include "ZentrelClient/Controllers/NewLegendController.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "ZentrelClient/Controllers/ControllerHost.h"
#include "ZentrelClient/Controllers/ILegendSheet.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/LegendToolTexts.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace kvx {

ILegendSheet *CNewLegendController::Sheet()
{
    XChartApp *app = CChartAppImpl::CurrentApp();
    return app ? app->Services().Find<ILegendSheet>() : nullptr;
}

CDRect CNewLegendController::PlaceFor(const CDRect &visible, double height)
{
    const double left = std::max(visible.left + 0.5, 0.5);
    double bottom = std::min(visible.bottom, height) - 0.5;
    if (bottom < 2.0)
        bottom = height - 0.5;
    return {left, bottom - 1.0, left + 2.0, bottom};
}

void CNewLegendController::OnActivate()
{
    CNewShapeController::OnActivate();
    XPtr<CZTController> self(this);
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    IElementHost *chart = GetChart();
    ILegendSheet *sheet = Sheet();
    if (view && model && chart && sheet && CanCreate()) {
        const double height = chart->Geometry().GetSize().cy;
        CDRect visible(0, 0, view->viewport()->width(), view->viewport()->height());
        DPtoABS(visible);
        visible.NormalizeRect();
        const zt::platform::Rect device = ToDevice(PlaceFor(visible, height));
        CZTTransaction step(model, nmLegendToolText::legendToolString(
                                       nmLegendToolText::kInsertLegendStep),
                            view);
        XPtr<XObj> made;
        if (Create(device))
            made = static_cast<XObj *>(model->GetLastFloatingObject());
        bool applied = false;
        if (made) {
            view->ClearSelection(true, true, false);
            applied = sheet->Run(view, made.Get());
        }
        if (applied && step.End() == 0) {
            if (CZTElement *legend = CChartFinder(*chart).Find(made.Get(), false))
                view->SetActiveElement(legend, true, true, true, true);
        } else {
            step.Cancel();
            model->SetLastFloatingObject(nullptr); // what it named went with the step
        }
    }
    // Back to the select tool once this activation is over.
    if (IControllerHost *host = GetHost())
        host->PostToolSwitch(CT_SELECT, 0);
}

} // namespace kvx
