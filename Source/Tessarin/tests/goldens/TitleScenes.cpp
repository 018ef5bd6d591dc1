// The golden scene of a chart's title, headers and footers: the sub-chart's seven subtitles
// given their texts by the user's edits (in the sub-chart's own mode and in its design's),
// among them the page number, page count and sub-chart name tags (the sub-chart renamed), measured
// by the chart's titles layout in its two passes, placed, and drawn on the page with its margin
// lines.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/RichText/RichTextImpl.h"
#include "Tessarin/Views/ViewInfo.h"
#include "goldens/GoldenScenes.h"

#include <memory>

namespace kvx::test::goldens {

namespace {

/// The paragraph alignment of rich text for a text style's horizontal alignment.
QString titleSceneParagraph(std::uint8_t alignment)
{
    switch (alignment & 0x6) {
    case CTextStyle::alignCenter:
        return QStringLiteral("\\qc ");
    case CTextStyle::alignRight:
        return QStringLiteral("\\qr ");
    default:
        return QStringLiteral("\\ql ");
    }
}

/// A generated organisation in a project whose host builds rich text.
struct CTitleSceneChart
{
    CRichTextImpl rich;
    HolderDouble holder;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    CTitleSceneChart()
    {
        holder.richText = &rich;
        project = CProject::MakeProject(&holder);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 4);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        auto *chart =
            built ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()))
                  : nullptr;
        built = chart && chart->GetChartSubChart(&subChart);
    }
    ~CTitleSceneChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CTitleSceneChart(const CTitleSceneChart &) = delete;
    CTitleSceneChart &operator=(const CTitleSceneChart &) = delete;

    /// The user's renaming of the sub-chart.
    void Rename(const QString &name)
    {
        auto *sub = dynamic_cast<CSubChart *>(subChart.Get());
        if (!sub)
            return;
        CDoingScope step(project.Get());
        XVariant value;
        value.SetText(name);
        sub->SetValue(value);
    }
    /// The user's edit of subtitle `type`: its rich text, alignment (the paragraph's too, as
    /// the editor writes it) and (for a side part) its width, in the sub-chart's own mode and
    /// in its design's.
    void Edit(int type, const QString &rtfBody, std::uint8_t alignment, double width)
    {
        auto *sub = dynamic_cast<CSubChart *>(subChart.Get());
        XPtr<CSubTitle> title;
        if (!sub || !sub->GetSubTitle(type, &title) || !title)
            return;
        const QString rtf =
            QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green64\\blue128;}"
                           "\\f0 ") +
            titleSceneParagraph(alignment) + rtfBody + u'}';
        for (int mode : {1, sub_chart_support::designMode}) {
            sub_chart_support::CDocumentModeScope scope(title.Get(), mode);
            CDoingScope step(project.Get());
            XVariant value;
            value.SetText(rtf);
            title->SetValue(value);
            XPropAuto<CTextStyleProp> text(CTextStyle::mAlignment);
            text.m_alignment = alignment;
            title->SetProp(&text);
            if (width > 0) {
                XPropAuto<CSubTitleStyleProp> style(CSubTitleStyle::mWidth);
                style.m_width = width;
                title->SetProp(&style);
            }
        }
    }
};

/// A tag as rich text carries it.
QString titleSceneTag(EAutoTextTag tag)
{
    QString text;
    GetTagString(tag, text);
    text.replace(QChar(0x0001), QStringLiteral("\\u1?"));
    return text;
}

} // namespace

void GoldenTitles(zt::gfx::Canvas &canvas)
{
    CTitleSceneChart org;
    if (!org.built)
        return;
    org.Rename(QStringLiteral("Head office"));
    const std::uint8_t top = CTextStyle::alignTop;
    org.Edit(sttTitle,
             QStringLiteral("\\fs32 \\b Sales and Marketing\\b0 \\par \\fs20 \\cf1 ") +
                 titleSceneTag(attSubchart),
             top | CTextStyle::alignCenter, 0);
    org.Edit(sttLeftHeader,
             QStringLiteral("\\fs18 Page ") + titleSceneTag(attPageNumber) +
                 QStringLiteral(" of ") + titleSceneTag(attPages),
             top, 1.2);
    org.Edit(sttCenterHeader, QStringLiteral("\\fs18 \\i Organisation chart\\i0"),
             top | CTextStyle::alignCenter, 0);
    org.Edit(sttRightHeader, QStringLiteral("\\fs18 \\b Draft\\b0"), top | CTextStyle::alignRight,
             0.8);
    org.Edit(sttLeftFooter, QStringLiteral("\\fs16 Printed copy, not kept up to date"),
             CTextStyle::alignBottom, 1.0);
    org.Edit(sttCenterFooter,
             QStringLiteral("\\fs16 \\cf1 ") + titleSceneTag(attPageNumber) +
                 QStringLiteral(" / ") + titleSceneTag(attPages),
             CTextStyle::alignBottom | CTextStyle::alignCenter, 0);
    org.Edit(sttRightFooter, QStringLiteral("\\fs16 Confidential"),
             CTextStyle::alignBottom | CTextStyle::alignRight, 1.0);

    CTessarin chart(org.subChart.Get());
    chart.Geometry().SetSize(CDSize(5.2, 2.6));
    chart.Geometry().SetPageMargins(CDRect(0.2, 0.2, 0.2, 0.2));
    chart.Geometry().SetViewMargin(CDSize(0.1, 0.1));
    chart.LayoutSteps().TitlesLayout(false, false);
    chart.LayoutSteps().TitleLayout().SetTitlesRects(false);
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    chart.DrawBackground(&canvas, &view);
    chart.Items().GetMargins().Render(&canvas, &view);
    chart.DrawHeadersFooters(&canvas, &view, false);
}

} // namespace kvx::test::goldens
