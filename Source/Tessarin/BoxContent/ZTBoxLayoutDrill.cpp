// CZTBoxLayoutInfo: the room the label beside a box's drill arrow takes, measured in the
// chart's text style.

#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// The height drill texts are wrapped in (inches).
constexpr double kDrillWrapHeight = 10000.0;

} // namespace

CDSize CZTBoxLayoutInfo::GetTextSize(const QString &text, double width, const CTextStyle &style)
{
    zt::gfx::TextMeasurer &measurer = CTextDrawing::Measurer();
    const double dpiX = measurer.dpiX(), dpiY = measurer.dpiY();
    const zt::gfx::FontSpec font = CTextDrawing::GetFont(style, std::abs(style.m_font.lfHeight));
    const zt::gfx::TextFormat format =
        CTextDrawing::GetStringFormat(style, nullptr, true, -1, false);
    const zt::gfx::RectF zero = measurer.measure(QStringLiteral("0"), font, format).bounds;
    const double pad = 0.4 * zero.width / dpiX;
    const double least = zero.height / dpiY;
    CDSize size;
    if (style.m_wordWrap != 0) {
        double at = CTextDrawing::GetWordWidth(font, text, &format) / dpiX + pad;
        if (width > 0.0)
            at = std::max(width, at);
        const zt::gfx::RectF bounds =
            measurer.measure(text, font, format, at * dpiX, kDrillWrapHeight * dpiY).bounds;
        size = CDSize(bounds.width / dpiX, bounds.height / dpiY);
    } else {
        const zt::gfx::RectF bounds = measurer.measure(text, font, format).bounds;
        size = CDSize(bounds.width / dpiX + pad, bounds.height / dpiY);
    }
    size.cy = std::max(size.cy, least);
    return size;
}

CDSize CZTBoxLayoutInfo::GetDrillLabelSize(double width, double &drillWidth)
{
    drillWidth = 0.0;
    IElementHost *chart = m_box ? m_box->GetChart() : nullptr;
    if (!chart || !(m_box->IsDownDrill() || m_box->IsUpDrill()))
        return {};
    CChartStyle style(CChartStyle::AllMembers);
    XChart *model = chart->GetXChart();
    if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), style))
        style = CChartStyle(CChartStyle::AllMembers);
    QString first, second;
    m_box->GetDrillLabel(m_box->IsUpDrill(), style, first, second);
    CTextStyle text(CTextStyle::AllMembers);
    if (!chart_access::GetTypedStyle<CTextStyleProp>(model ? model->AsDataUnknown() : nullptr, text))
        text = CTextStyle(CTextStyle::AllMembers);
    const CDSize drill = chart->Settings().GetDrillSize();
    CDSize size = GetTextSize(first, width, text);
    if (!second.isEmpty()) {
        const CDSize more = GetTextSize(second, width, text);
        size.cx = std::max(size.cx, more.cx);
        size.cy = std::max(size.cy, more.cy);
    }
    drillWidth = drill.cx;
    const int orientation = style.m_orientation;
    if (orientation == 0 || orientation == 3) {
        size.cy += m_box->GetDrillLabelOffset(orientation);
        m_box->SetDrillLabelHeight(std::max(size.cy, drill.cy));
    } else {
        size.cx += m_box->GetDrillLabelOffset(orientation);
        m_box->SetDrillLabelHeight(std::max(size.cx, drill.cy));
    }
    return size;
}

} // namespace kvx
