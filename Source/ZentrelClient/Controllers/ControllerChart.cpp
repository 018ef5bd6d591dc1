#include "ZentrelClient/Controllers/ControllerChart.h"

#include "Tessarin/Elements/ChartFinder.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/HitTest/ChartHitTest.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

IElementHost *CControllerChart::Elements(const CZTView *view)
{
    return view ? dynamic_cast<IElementHost *>(view->GetRenderElement(-1)) : nullptr;
}

bool CControllerChart::IsValid(const CZTView *view)
{
    auto *paint = view ? dynamic_cast<IChartPaintHost *>(view->GetRenderElement(-1)) : nullptr;
    IElementHost *elements = Elements(view);
    return paint && elements && paint->IsValid() && elements->GetXChart();
}

bool CControllerChart::HitTest(CZTView *view, const CDPoint &at, CHitTestInfo &info)
{
    auto *hits = view ? dynamic_cast<CChartHitTest *>(view->GetRenderElement(-1)) : nullptr;
    if (!hits)
        return false;
    CViewInfo viewInfo(*view);
    return hits->HitTest(at, info, &viewInfo, nullptr);
}

CZTGroupBox *CControllerChart::FindBox(const CZTView *view, XChPosition *position)
{
    IElementHost *elements = Elements(view);
    return elements && position ? elements->Finder().FindBox(position, 7) : nullptr;
}

} // namespace kvx
