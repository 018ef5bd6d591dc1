// The main chart view's top-position extension: a deletion that leaves the chart without a
// box gives its main sub-chart a new box to work from, inside the deletion's step.

#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

bool CZentrelView::ExtendTopPosition()
{
    CZTModel *model = GetModel();
    XChart *chart = GetXChart();
    if (!model || !chart || !GetXSubChart())
        return false;
    return model->ExtendTopPosition(chart);
}

} // namespace kvx
