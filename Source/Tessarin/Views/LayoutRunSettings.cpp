#include "Tessarin/Views/LayoutRunSettings.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Tessarin/Model/ChartModel_p.h"

namespace kvx {

void SLayoutRunSettings::Read(XChSubChart *subChart, bool showsHiddenBoxes)
{
    CChartStyle style(CChartStyle::mOrientation | CChartStyle::mBoxAlignment |
                      CChartStyle::mDrillLabelType | CChartStyle::mDrillLabelPlacement |
                      CChartStyle::mCollapseBranches);
    ChartModelChartStyle(subChart, style);
    collapseBranches = style.m_collapseBranches != 0;
    orientation = Orientation(style.m_orientation);
    boxAlignment = style.m_boxAlignment;
    drillLabelMode = style.m_drillLabelType;
    drillLabelAlignment = style.m_drillLabelPlacement;
    showHiddenBoxes = showsHiddenBoxes;
}

} // namespace kvx
