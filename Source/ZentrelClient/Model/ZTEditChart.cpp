#include "ZentrelClient/Model/ZTEditChart.h"

#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Model/IZTModelView.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

CZTEditChart::CZTEditChart(XChSubChart *subChart, CTessarinAttr *attributes)
    : CZTEditChartBase(subChart, attributes)
{}

CZTEditChart::~CZTEditChart() = default;

bool CZTEditChart::RemoveView(CZTView *view)
{
    if (!CZTEditChartBase::RemoveView(view))
        return false;
    if (!Views().empty())
        return true;
    if (auto *modelView = dynamic_cast<IZTModelView *>(view)) {
        if (CZTModel *model = modelView->GetModel())
            model->RemoveEditChart(this); // deletes this chart
    }
    return true;
}

} // namespace kvx
