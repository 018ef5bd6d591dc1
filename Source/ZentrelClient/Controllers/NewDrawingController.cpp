#include "ZentrelClient/Controllers/NewDrawingController.h"

#include "Corvalin/BoxDesigns/ChartDefaults.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropCreate.h"

namespace kvx {

int CNewDrawingController::GetPropIds(const int **ids) const
{
    return XGetDrawingPropIds(ids, GetDrawingType());
}

bool CNewDrawingController::PreAnalyze(XProperty *property)
{
    if (!CNewController::PreAnalyze(property))
        return false;
    auto *style = dynamic_cast<CDrawingStyleProp *>(property);
    if (!style)
        return true;
    style->m_kind = GetDrawingType();
    style->m_options2 &= ~1;
    style->SetMembers((style->GetMembers() | CDrawingStyle::mKind) & ~CDrawingStyle::mAnchor);
    Props().StoreProperty(style);
    return true;
}

void CNewDrawingController::LoadDefaults(IXPropSink *receiver)
{
    LoadDrawingDefaults(GetDrawingType(), receiver);
    for (const EXProperty id : {xpDrawingStyle, OwnStyleId()}) {
        XProperty *made = nullptr;
        if (id == xpNone || Props().Find(id) || !XCreateProp(&made, id) || !made)
            continue;
        XPtr<XProperty> fresh;
        fresh.Attach(made);
        PreAnalyze(fresh.Get());
    }
}

void CNewDrawingController::LoadDrawingDefaults(int type, IXPropSink *receiver)
{
    XChart *xchart = GetXChart();
    CChart *chart = xchart ? CChart::Of(static_cast<XObj *>(xchart)) : nullptr;
    if (!receiver || !chart)
        return;
    CChartDefaults(*chart).EnumDrawingDefaultProps(type, receiver, Selector());
}

} // namespace kvx
