// The chart's title and its header and footer items: measured by the chart's titles layout in
// two passes, placed by their text rectangles and drawn as rich text on the page and on the
// uniform master page.

#include "Tessarin/FreeObjects/ZTTitle.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Platform/Canvas/Canvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditorMaker.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvx {

namespace {

using sub_chart_support::CDocumentModeScope;

/// The project mode in which subtitles read the chart's design (the page's titles).
constexpr int titlePageMode = 2;
/// The mode in which they read their own values.
constexpr int titleOwnMode = 1;
/// The share of the measured height that measuring adds above the text.
constexpr double titleHeightGrowth = 1.05;
/// The height a title of no height is given for its text, in inches.
constexpr double titleEmptyHeight = 0.1;
/// The narrowest offered width of a left or right item, in inches.
constexpr double titleSideMinWidth = 0.5;
constexpr double titleEpsilon = 1e-6;

/// The chart's overview scale; one that is not above 1e-6 counts as 1.
double titleOverviewScale(const IElementHost &chart)
{
    const double scale = chart.PageState().GetUniformMPOScale();
    return scale > titleEpsilon ? scale : 1.0;
}

bool titleScalesOverview(const IElementHost &chart)
{
    return chart.PageState().IsUniformMPO() &&
           std::abs(titleOverviewScale(chart) - 1.0) > titleEpsilon;
}

bool titleIsCentre(int type)
{
    return type == sttTitle || type == sttCenterHeader || type == sttCenterFooter;
}

double titlePixelsToInchX(double pixels)
{
    return pixels / CChartUnits::GetDCResolution().cx;
}

double titlePixelsToInchY(double pixels)
{
    return pixels / CChartUnits::GetDCResolution().cy;
}

/// The rich text's size in pixels for `width` pixels; 0 by 0 for an empty text.
zt::platform::Size titleMeasure(const CTextStyle &style, const QString &text, int width)
{
    zt::platform::Size size{0, 0};
    if (!CRichHelper::GetRTFSize(style, text, zt::platform::Size{std::max(width, 0), 0}, size))
        size = {0, 0};
    return size;
}

void titleWidenChart(IElementHost &chart, double inches)
{
    const CDSize size = chart.FreeObjectHost().Geometry().GetSize();
    chart.FreeObjectHost().Geometry().SetSize(CDSize(size.cx + inches, size.cy));
}

} // namespace

XChSubTitle *CZTTitle::subTitle() const
{
    return dynamic_cast<XChSubTitle *>(m_object.Get());
}

bool CZTTitle::isRemoved() const
{
    IElementHost *chart = GetChart();
    if (!chart)
        return false;
    const int type = const_cast<CZTTitle *>(this)->GetHFType();
    return type == sttTitle ? chart->FreeObjectHost().GetAttributes().m_removeTitle
                            : chart->FreeObjectHost().GetAttributes().m_removeHeadersFooters;
}

void CZTTitle::GetViewString(QString &out, bool page, bool tags)
{
    out.clear();
    XChSubTitle *title = subTitle();
    if (!title)
        return;
    CDocumentModeScope mode(title->AsDataUnknown(), page ? titlePageMode : titleOwnMode);
    XVariant value;
    title->GetRichText(value, tags);
    if (value.GetKind() == xvText)
        out = value.GetText();
}

void CZTTitle::SetChartInfo(IElementHost *chart, double &leftWidth, double &rightWidth, bool layout,
                            int pass)
{
    SetTessarin(chart);
    const int type = GetHFType();
    XPtr<XObj> fresh;
    if (chart && chart->GetXSubChart())
        chart->GetXSubChart()->GetTitle(type, &fresh);
    m_object = fresh;
    if (pass == 0) {
        SetSize(0, 0);
        m_mpRect = CDRect();
    }
    XChSubTitle *title = subTitle();
    if (!chart || isRemoved() || !title)
        return;

    QString text;
    GetViewString(text, pass == 0, true);

    std::optional<CDocumentModeScope> designMode;
    if (pass == 0 && !layout)
        designMode.emplace(title->AsDataUnknown(), titlePageMode);
    CTextStyle style(CTextStyle::AllMembers);
    title->GetTextStyle(style);
    CSubTitleStyle titleStyle(CSubTitleStyle::AllMembers);
    title->GetSubTitleStyle(titleStyle);

    CDSize size = chart->FreeObjectHost().Geometry().GetSize();
    if (pass == 0 && !layout && titleScalesOverview(*chart)) {
        const double scale = titleOverviewScale(*chart);
        size = CDSize(size.cx / scale, size.cy / scale);
    }

    double offered = 0.0;
    switch (type) {
    case sttTitle:
        offered = size.cx;
        break;
    case sttCenterHeader:
    case sttCenterFooter:
        offered = size.cx - leftWidth - rightWidth;
        if (offered <= 0) {
            titleWidenChart(*chart, -offered);
            offered = 0;
        }
        break;
    case sttRightHeader:
    case sttRightFooter:
        offered = std::max(titleStyle.m_width, titleSideMinWidth);
        rightWidth = offered;
        break;
    default:
        offered = std::max(titleStyle.m_width, titleSideMinWidth);
        leftWidth = offered;
        break;
    }
    designMode.reset();

    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
    int offeredPixels = static_cast<int>(offered * resolution.cx);
    zt::platform::Size textSize{0, 0};
    if (!text.isEmpty())
        textSize = titleMeasure(style, text, offeredPixels);
    else if (layout || pass == 1)
        textSize = CTextDrawing::GetTextSize(0, QStringLiteral("|"), style);

    if (!text.isEmpty() && textSize.cx < textSize.cy && titleIsCentre(type)) {
        // A text narrower than high is given room until it is at least as wide as high.
        const int start = offeredPixels;
        const int steps = textSize.cy;
        for (int step = 0; step < steps && textSize.cx < textSize.cy; ++step) {
            ++offeredPixels;
            textSize = titleMeasure(style, text, offeredPixels);
        }
        titleWidenChart(*chart, titlePixelsToInchX(offeredPixels - start));
    }

    if (textSize.cx > offeredPixels) {
        const double excess = titlePixelsToInchX(textSize.cx - offeredPixels);
        if (type == sttLeftHeader || type == sttLeftFooter)
            leftWidth += excess;
        else if (type == sttRightHeader || type == sttRightFooter)
            rightWidth += excess;
        else
            titleWidenChart(*chart, excess);
    }

    const int widthPixels = std::max(offeredPixels, textSize.cx);
    const int heightPixels = textSize.cy;

    if (chart->FreeObjectHost().GetAttributes().m_removeSpaces) {
        int lastWidth = 0;
        if (!text.isEmpty()) {
            zt::platform::Size last = titleMeasure(style, text, 0);
            if (style.m_wordWrap && last.cy > heightPixels) {
                // The narrowest width that keeps the text to the height it has at full width.
                int low = last.cx;
                int high = widthPixels;
                while (high - low > 1) {
                    const int middle = (low + high) / 2;
                    last = titleMeasure(style, text, middle);
                    if (last.cy > heightPixels)
                        low = middle;
                    else
                        high = middle;
                }
            }
            lastWidth = last.cx;
        }
        double minimal = titlePixelsToInchX(lastWidth + 2);
        if (pass == 1)
            minimal = std::max(minimal, m_minWidth);
        m_minWidth = minimal;
    }

    const double width = titlePixelsToInchX(widthPixels);
    double height = titlePixelsToInchY(heightPixels) * titleHeightGrowth;
    if (pass == 0) {
        m_mpWidth = width;
        m_mpHeight = height;
    } else {
        height = std::max(height, m_height);
    }
    SetSize(width, height);
}

CDRect CZTTitle::GetTextRect(bool masterPage)
{
    CDRect rect = masterPage ? GetMPRect() : m_rect;
    if (rect.Height() == 0) {
        const int type = GetHFType();
        if (type >= sttLeftFooter && type <= sttRightFooter) {
            rect.top -= titleEmptyHeight;
        } else if (type == sttTitle && rect.top == 0) {
            rect.top = titleEmptyHeight;
            rect.bottom = 2 * titleEmptyHeight;
        } else {
            rect.bottom += titleEmptyHeight;
        }
    }
    const double inset = rect.Height() * (1 - 1 / titleHeightGrowth) / 2;
    rect.top += inset;
    rect.bottom -= inset;
    return rect;
}

void CZTTitle::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost *chart = GetChart();
    if (!graphics || GetEditMode() || isRemoved() || !subTitle())
        return;
    const bool masterPageOnly = viewInfo && viewInfo->IsMasterPageOnly();
    const bool callerScaled = viewInfo && viewInfo->m_scaleMPO;
    for (int pass = 0; pass < (masterPageOnly ? 1 : 2); ++pass) {
        int state = 0;
        if (pass == 0 && chart && titleScalesOverview(*chart)) {
            // The page is drawn at the overview scale; the master page keeps its own.
            const double scale = titleOverviewScale(*chart);
            state = graphics->save();
            const double dx = graphics->worldTransform().dx();
            const double dy = graphics->worldTransform().dy();
            graphics->prependTranslation(dx / scale - dx, dy / scale - dy);
            graphics->setPageScale(scale * graphics->pageScale());
            if (viewInfo)
                viewInfo->m_scaleMPO = true;
        }
        QString text;
        GetViewString(text, pass == 0, true);
        if (!text.isEmpty()) {
            XChSubTitle *title = subTitle();
            CTextStyle style(CTextStyle::AllMembers);
            CShadowStyle shadow(CShadowStyle::AllMembers);
            {
                std::optional<CDocumentModeScope> design;
                if (pass == 0 && !masterPageOnly)
                    design.emplace(title->AsDataUnknown(), titlePageMode);
                title->GetTextStyle(style);
                if (!title->GetShadowStyle(shadow))
                    shadow.m_members = 0;
            }
            const CDRect rect = GetTextRect(pass == 0);
            const bool fixedSize = state != 0 ||
                                   (viewInfo && (viewInfo->IsPreviewMode() || viewInfo->IsPrinting() ||
                                                 viewInfo->IsDCMetafile()));
            CRichHelper::DrawRTFText(graphics, style, text, rect,
                                     viewInfo ? viewInfo->GetViewZoom() : 1.0, fixedSize,
                                     shadow.m_members ? &shadow : nullptr, false);
        }
        if (state)
            graphics->restore(state);
        // The flag is the caller's again: what is drawn after the titles must not take the
        // master page's offset.
        if (viewInfo)
            viewInfo->m_scaleMPO = callerScaled;
    }
}

void CZTTitle::RenderUniformedMP(zt::gfx::Canvas *graphics, double scale, CViewInfo *viewInfo)
{
    XChSubTitle *title = subTitle();
    if (!graphics || !title)
        return;
    QString text;
    GetViewString(text, true, true);
    if (text.isEmpty())
        return;
    CTextStyle style(CTextStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    {
        CDocumentModeScope design(title->AsDataUnknown(), titlePageMode);
        title->GetTextStyle(style);
        if (!title->GetShadowStyle(shadow))
            shadow.m_members = 0;
    }
    CDRect rect = GetTextRect(true);
    const double x = scale > titleEpsilon ? scale : 1.0;
    if (std::abs(x - 1.0) > titleEpsilon) {
        double ax = (rect.left + rect.right) / 2;
        double ay = rect.top;
        switch (GetHFType()) {
        case sttLeftHeader:
            ax = rect.left;
            break;
        case sttRightHeader:
            ax = rect.right;
            break;
        case sttLeftFooter:
            ax = rect.left;
            ay = rect.bottom;
            break;
        case sttCenterFooter:
            ay = rect.bottom;
            break;
        case sttRightFooter:
            ax = rect.right;
            ay = rect.bottom;
            break;
        default:
            break;
        }
        rect.OffsetRect(ax / x - ax, ay / x - ay);
    }
    const bool fixedSize = viewInfo && (viewInfo->IsPreviewMode() || viewInfo->IsPrinting() ||
                                        viewInfo->IsDCMetafile());
    CRichHelper::DrawRTFText(graphics, style, text, rect, viewInfo ? viewInfo->GetViewZoom() : 1.0,
                             fixedSize, shadow.m_members ? &shadow : nullptr, false);
}

bool CZTTitle::PtIn(CDPoint point, CViewInfo *)
{
    return m_hitTestRect.PtInRect(point);
}

CElHitTestInfo *CZTTitle::CreateElHitTestInfo(CDPoint, EHitTestType, CViewInfo *)
{
    return new CElHitTestInfo(htText);
}

CZTElement *CZTTitle::GetNextObject()
{
    IElementHost *chart = GetChart();
    return chart
               ? chart->Items().GetTitle(GetHFType() >= sttRightFooter ? sttTitle : GetHFType() + 1)
               : nullptr;
}

CZTElement *CZTTitle::GetPrevObject()
{
    IElementHost *chart = GetChart();
    return chart
               ? chart->Items().GetTitle(GetHFType() <= sttTitle ? sttRightFooter : GetHFType() - 1)
               : nullptr;
}

CZTEditor *CZTTitle::CreateEditor(CZTView *view)
{
    return CZTEditorMaker::Make(CZTEditorMaker::EEditorKind::Title, this, view);
}

} // namespace kvx
