// The chart's page setup: its own copy of the page settings, the page description of its
// print runs and the rectangle a published page offers it.

#include "Tessarin/Pages/ChartPrintElem.h"

#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"

namespace kvx {

CChartPrintElem::CChartPrintElem(IElementHost &chart, const CDataInterfaceHolder &holder,
                                 const CDRect *publishRect)
    : CZTPrintElem(holder, nullptr, publishRect)
    , m_chart(chart)
{}

CChartPrintElem::~CChartPrintElem() = default;

void CChartPrintElem::CopyPageSettings(const CPageSettings &settings)
{
    if (!m_pageSettings)
        m_pageSettings = std::make_unique<CPageSettings>();
    *m_pageSettings = settings;
}

CPageSettings *CChartPrintElem::GetPageSettings(bool refresh, CPageSettings *source)
{
    if (refresh)
        m_pageSettings.reset();
    if (!m_pageSettings) {
        m_pageSettings = std::make_unique<CPageSettings>();
        if (source)
            *m_pageSettings = *source;
        else
            GetPageSettings(m_pageSettings.get());
    }
    return m_pageSettings.get();
}

void CChartPrintElem::InitZTPrintInfo(CZTPrintInfo *info, const CPageSettings *settings,
                                      const CDataInterfaceHolder &holder) const
{
    if (!info)
        return;
    // A run that states no target kind takes no part: the chart's own settings hold.
    IZTPubAdvancedDataInterface *data = holder.Get();
    if (data && data->GetPublishTarget() >= 0 && data->GetPublishTarget() != iptPrinter) {
        info->InitFromWizard(holder);
        return;
    }
    const CPageSettings defaults;
    (settings ? *settings : defaults).FillZTPrintInfo(*info);
    if (data && !data->IsPageSplit()) {
        info->m_chartSize = chart().FreeObjectHost().Geometry().GetSizeWithoutPrintMargins(false);
        info->m_splitMode = CZTPrintInfo::smOnePage;
        info->m_pagesAcross = info->m_pagesDown = 1;
        return;
    }
    info->SplitIntoPages(chart().FreeObjectHost().Geometry().GetSizeWithoutPrintMargins(false));
}

bool CChartPrintElem::GetPageSettings(CPageSettings *out)
{
    if (!out)
        return false;
    CSubChartStyle style(pageSetupMembers);
    if (!readPageSetupStyle(style))
        return false;
    // The printer is brought to the stored orientation and paper, and its real paper,
    // unprintable border and resolution come back into the settings.
    // A publishing run lends its printer facts; a run that has none keeps these.
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    const CPageSettings *reference = data ? data->GetPageSettings() : nullptr;
    out->ReadFromSubChartStyle(style, true, reference);
    if (data && !reference)
        data->SetPageSettings(out);
    return true;
}

bool CChartPrintElem::readPageSetupStyle(CSubChartStyle &style)
{
    // The page setup belongs to the chart as a whole: it lives on the chart's own sub-chart,
    // whichever sub-chart this tree shows.
    XPtr<XChSubChart> top;
    if (XChart *model = chart().GetXChart())
        model->GetChartSubChart(&top);
    auto *subChart = dynamic_cast<CSubChart *>(top ? top.Get() : chart().GetXSubChart());
    // A chart without a sub-chart design answers the style with none of the page members;
    // reading that would give a paper of no size and a scale of 0, so it counts as unread.
    return subChart && subChart->GetSubChartStyle(style) &&
           (style.m_members & pageSetupMembers) != 0;
}

CZTPrintInfo *CChartPrintElem::GetZTPrintInfo(bool refresh)
{
    if (refresh)
        m_printInfo.reset();
    if (m_printInfo)
        return m_printInfo.get();
    const CDataInterfaceHolder &holder = GetZTPubAdvancedDataInterface();
    if (IZTPubAdvancedDataInterface *data = holder.Get();
        data && (data->GetPublishTarget() == 0 || !data->IsPageSplit())) {
        m_printInfo = std::make_unique<CZTPrintInfo>(holder);
        return m_printInfo.get();
    }
    m_printInfo = std::make_unique<CZTPrintInfo>();
    CPageSettings settings;
    GetPageSettings(&settings);
    InitZTPrintInfo(m_printInfo.get(), &settings);
    return m_printInfo.get();
}

void CChartPrintElem::RenewZTPrintInfo(const CPageSettings *settings)
{
    m_printInfo = std::make_unique<CZTPrintInfo>();
    InitZTPrintInfo(m_printInfo.get(), settings, GetZTPubAdvancedDataInterface());
}

CDRect CChartPrintElem::GetPublishRect()
{
    if (HasFixedPublishRect())
        return CZTPrintElem::GetPublishRect();
    if (CZTPrintInfo *info = GetZTPrintInfo(false)) {
        const CDSize room = info->GetRealPrintSize();
        return CDRect(0, 0, room.cx, room.cy);
    }
    return {};
}

} // namespace kvx
