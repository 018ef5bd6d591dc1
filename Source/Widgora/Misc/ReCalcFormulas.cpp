#include "Widgora/Misc/ReCalcFormulas.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/FormulaRecalc.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"

namespace kvx {

int ReCalcFormulas(XChScenario *scenario)
{
    if (!scenario)
        return 0;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    if (!charts)
        return 0;
    int recalculated = 0;
    charts->Reset();
    for (XPtr<XObj> each; charts->Next(each);) {
        auto *object = dynamic_cast<XObject *>(each.Get());
        if (object && object->IsDeleted())
            continue;
        if (CChart *chart = CChart::Of(each.Get())) {
            kvxutils::RecalculateFormulaFields(*chart);
            ++recalculated;
        }
    }
    return recalculated;
}

} // namespace kvx
