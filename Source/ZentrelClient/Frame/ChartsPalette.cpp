#include "ZentrelClient/Frame/ChartsPalette.h"

#include "Smorvale/Model/XIFHolder.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

void CChartsPalette::OnItemsChanged(XUpdator *updator)
{
    CChartsViewCtrl::OnItemsChanged(updator);
    XChartApp *app = AttachedApp();
    auto *view = app ? static_cast<CZTView *>(app->getActiveZTView()) : nullptr;
    if (view && view->GetXSubChart())
        SetSelection(view->GetXSubChart());
}

} // namespace kvx
