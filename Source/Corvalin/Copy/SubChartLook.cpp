#include "Corvalin/SubCharts/SubChartLook.h"

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Copy/SubChartPropCopier.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XObject.h"

namespace kvx {

void sub_chart_look::TakeParentLook(CSubChart &subChart, CSubChart &parent)
{
    CSubChartPropCopier look;
    look.propcpy(static_cast<XObject *>(&subChart), static_cast<XObject *>(&parent), nullptr);
    CPropCopier titles;
    for (int type = 0; type < CSubChart::titleCount; ++type) {
        XPtr<CSubTitle> from;
        XPtr<CSubTitle> to;
        if (parent.GetSubTitle(type, &from) && subChart.GetSubTitle(type, &to))
            titles.propcpy(static_cast<XObject *>(to.Get()), static_cast<XObject *>(from.Get()),
                           nullptr);
    }
}

} // namespace kvx
