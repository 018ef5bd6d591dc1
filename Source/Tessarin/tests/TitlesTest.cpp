// The chart's title, headers and footers measured in the titles layout's two passes, their
// text rectangles, their drawing on the recording canvas (with the caller's drawing state put
// back), and the margins element's hit tests and lines.

#include "ChartTestSupport.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/RichText/RichTextImpl.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kvx::test::TitlesTest {

/// A generated organisation in a project whose host builds rich text, so that the subtitles
/// have texts to show.
struct TitledChart
{
    CRichTextImpl rich;
    HolderDouble holder;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    TitledChart()
    {
        holder.richText = &rich;
        project = CProject::MakeProject(&holder);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 8);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        auto *chart =
            built ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()))
                  : nullptr;
        built = chart && chart->GetChartSubChart(&subChart);
    }
    ~TitledChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }

    CSubTitle *Title(int type)
    {
        XPtr<CSubTitle> title;
        auto *sub = dynamic_cast<CSubChart *>(subChart.Get());
        if (sub)
            sub->GetSubTitle(type, &title);
        return title.Get(); // the sub-chart holds it
    }
    /// The user's edit of a title's text, one step: its own text (mode 1) and the text of the
    /// chart's design (mode 2), which the page pass and the master page show.
    void SetText(int type, const QString &text)
    {
        for (int mode : {1, sub_chart_support::designMode}) {
            sub_chart_support::CDocumentModeScope scope(Title(type), mode);
            XVariant value;
            value.SetText(text);
            project->OpenStep(0, 0, true);
            Title(type)->SetValue(value);
            project->CloseStep(0, false);
        }
    }
    /// The user's edit of a header or footer part's width, in both modes.
    void SetWidth(int type, double width)
    {
        for (int mode : {1, sub_chart_support::designMode}) {
            sub_chart_support::CDocumentModeScope scope(Title(type), mode);
            XPropAuto<CSubTitleStyleProp> style(CSubTitleStyle::mWidth);
            style.m_width = width;
            project->OpenStep(0, 0, true);
            Title(type)->SetProp(&style);
            project->CloseStep(0, false);
        }
    }
};

double PixelsX(double inches)
{
    return inches * CChartUnits::GetDCResolution().cx;
}

/// One pass as the chart's titles layout runs it: title, left, right, centre header, then
/// left, right, centre footer, the side widths reset at the start and before the footers.
void RunPass(CTessarin &chart, bool layout, int pass, double *headerSides = nullptr)
{
    double left = 0, right = 0;
    for (int type : {sttTitle, sttLeftHeader, sttRightHeader, sttCenterHeader}) {
        chart.Items().GetTitle(type)->SetChartInfo(&chart, left, right, layout, pass);
    }
    if (headerSides) {
        headerSides[0] = left;
        headerSides[1] = right;
    }
    left = right = 0;
    for (int type : {sttLeftFooter, sttRightFooter, sttCenterFooter})
        chart.Items().GetTitle(type)->SetChartInfo(&chart, left, right, layout, pass);
}

/// The text's size in pixels for `width` pixels, as the layout measures it.
zt::platform::Size Measured(CZTTitle &title, int width)
{
    QString text;
    title.GetViewString(text, true, true);
    auto *sub = dynamic_cast<XChSubTitle *>(title.GetXObj());
    CTextStyle style(CTextStyle::AllMembers);
    if (sub)
        sub->GetTextStyle(style);
    zt::platform::Size size{0, 0};
    CRichHelper::GetRTFSize(style, text, {width, 0}, size);
    return size;
}

class Titles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    TitledChart org;
};

TEST_F(Titles, TheTitleTakesTheChartWidthAndItsTextHeightWithFivePercent)
{
    org.SetText(sttTitle, QStringLiteral("Sales and Marketing"));
    CTessarin chart(org.subChart.Get());
    chart.Geometry().SetSize(CDSize(8, 6));
    RunPass(chart, false, 0);
    CZTTitle *title = chart.Items().GetTitle(sttTitle);
    const zt::platform::Size text = Measured(*title, int(PixelsX(8)));
    ASSERT_GT(text.cy, 0);
    const double height = text.cy / double(CChartUnits::GetDCResolution().cy) * 1.05;
    EXPECT_DOUBLE_EQ(title->GetHeight(), height);
    EXPECT_DOUBLE_EQ(title->GetMPHeight(), height);
    EXPECT_DOUBLE_EQ(title->GetMPWidth(), 8.0);
    EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cx, 8.0)
        << "the text fits: the chart keeps its width";
    // An item without text measures nothing in pass 0 outside the layout...
    EXPECT_EQ(chart.Items().GetTitle(sttLeftFooter)->GetHeight(), 0.0);

    // ...and the height of "|" in pass 1; the second pass gives the title the same sizes.
    RunPass(chart, false, 1);
    EXPECT_DOUBLE_EQ(title->GetHeight(), height);
    EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cx, 8.0);
    const double bar = chart.Items().GetTitle(sttLeftFooter)->GetHeight();
    EXPECT_GT(bar, 0.0);
    RunPass(chart, true, 0);
    EXPECT_DOUBLE_EQ(chart.Items().GetTitle(sttLeftFooter)->GetHeight(), bar) << "in the layout";
}

TEST_F(Titles, SidePartsAreAtLeastHalfAnInchAndWidenTheirSideNotTheChart)
{
    struct Row
    {
        const char *why;
        int type;
        double width;
        QString text;
    };
    const QString wide = QStringLiteral("A header text much wider than its part");
    for (const Row &row : {Row{"a narrow part", sttLeftHeader, 0.2, QStringLiteral("x")},
                           Row{"a narrow right part", sttRightHeader, 0.1, QStringLiteral("x")},
                           Row{"a wide text", sttLeftHeader, 0.75, wide},
                           Row{"a wide right text", sttRightHeader, 0.6, wide}}) {
        org.SetText(row.type, row.text);
        org.SetWidth(row.type, row.width);
        CTessarin chart(org.subChart.Get());
        chart.Geometry().SetSize(CDSize(12, 6));
        double sides[2] = {0, 0};
        RunPass(chart, false, 0, sides);
        CZTTitle *part = chart.Items().GetTitle(row.type);
        const double offered = std::max(row.width, 0.5);
        const int offeredPixels = int(PixelsX(offered));
        const zt::platform::Size text = Measured(*part, offeredPixels);
        const double excess =
            text.cx > offeredPixels
                ? (text.cx - offeredPixels) / double(CChartUnits::GetDCResolution().cx)
                : 0.0;
        const double side = row.type == sttLeftHeader ? sides[0] : sides[1];
        EXPECT_DOUBLE_EQ(side, offered + excess) << row.why;
        EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cx, 12.0) << row.why;
        org.SetText(row.type, QString());
    }
}

TEST_F(Titles, ACentreHeaderWithoutRoomWidensTheChartAndMeasuresAtWidthZero)
{
    org.SetWidth(sttLeftHeader, 0.75);
    org.SetWidth(sttRightHeader, 0.75);
    org.SetText(sttLeftHeader, QStringLiteral("L"));
    org.SetText(sttRightHeader, QStringLiteral("R"));
    org.SetText(sttCenterHeader, QStringLiteral("Headquarters"));
    CTessarin chart(org.subChart.Get());
    chart.Geometry().SetSize(CDSize(1.0, 3));
    RunPass(chart, false, 0);
    CZTTitle *centre = chart.Items().GetTitle(sttCenterHeader);
    const zt::platform::Size text = Measured(*centre, 0);
    ASSERT_GT(text.cx, text.cy);
    const double textWidth = text.cx / double(CChartUnits::GetDCResolution().cx);
    EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cx, 1.5 + textWidth)
        << "the shortfall of 0.5 inch, then the text that did not fit in 0";
    EXPECT_DOUBLE_EQ(static_cast<CZTHeader *>(centre)->GetWidth(), textWidth);
}

TEST_F(Titles, RemovedTitlesAndMissingChartsMeasureNothing)
{
    org.SetText(sttTitle, QStringLiteral("Title"));
    org.SetText(sttCenterFooter, QStringLiteral("Footer"));
    CTessarinAttr attributes;
    attributes.m_removeTitle = true;
    attributes.m_removeHeadersFooters = true;
    CTessarin chart(org.subChart.Get(), &attributes);
    chart.Geometry().SetSize(CDSize(8, 6));
    RunPass(chart, true, 0);
    EXPECT_EQ(chart.Items().GetTitle(sttTitle)->GetHeight(), 0.0);
    EXPECT_EQ(chart.Items().GetTitle(sttCenterFooter)->GetHeight(), 0.0);
    EXPECT_NE(chart.Items().GetTitle(sttTitle)->GetXObj(), nullptr)
        << "the subtitle is still fetched";

    CZTTitle alone;
    double left = 0, right = 0;
    alone.SetChartInfo(nullptr, left, right, true, 0);
    EXPECT_EQ(alone.GetHeight(), 0.0);
    EXPECT_EQ(alone.GetNextObject(), nullptr);
    EXPECT_EQ(alone.GetPrevObject(), nullptr);
    zt::gfx::RecordingCanvas canvas;
    alone.Render(&canvas, nullptr);
    alone.RenderUniformedMP(&canvas, 2.0, nullptr);
    EXPECT_TRUE(canvas.log().isEmpty()) << "no subtitle, nothing drawn";
}

TEST_F(Titles, RemovingSpacesGivesTheNarrowestWidthOfTheSameHeight)
{
    CTessarinAttr attributes;
    attributes.m_removeSpaces = true;
    const double dpi = CChartUnits::GetDCResolution().cx;
    {
        // One word: its narrowest layout is its only one.
        org.SetText(sttTitle, QStringLiteral("Headquarters"));
        CTessarin chart(org.subChart.Get(), &attributes);
        chart.Geometry().SetSize(CDSize(8, 6));
        RunPass(chart, false, 0);
        CZTTitle *title = chart.Items().GetTitle(sttTitle);
        EXPECT_DOUBLE_EQ(title->GetMinWidth(), (Measured(*title, 0).cx + 2) / dpi);
        EXPECT_DOUBLE_EQ(chart.Items().GetTitle(sttCenterFooter)->GetMinWidth(), 2 / dpi)
            << "an empty item keeps two pixels";
    }
    {
        // Words that wrap when narrowest: the search keeps them on the line they take at the
        // full width.
        org.SetText(sttTitle, QStringLiteral("Regional offices of the north"));
        CTessarin chart(org.subChart.Get(), &attributes);
        chart.Geometry().SetSize(CDSize(8, 6));
        RunPass(chart, false, 0);
        CZTTitle *title = chart.Items().GetTitle(sttTitle);
        const zt::platform::Size full = Measured(*title, int(PixelsX(8)));
        const zt::platform::Size narrowest = Measured(*title, 0);
        ASSERT_GT(narrowest.cy, full.cy);
        const int found = int(std::lround(title->GetMinWidth() * dpi)) - 2;
        EXPECT_GT(found, narrowest.cx);
        EXPECT_LE(found, full.cx + 1);
        const double before = title->GetMinWidth();
        RunPass(chart, false, 1);
        EXPECT_GE(title->GetMinWidth(), before) << "pass 1 keeps at least the width of pass 0";
    }
}

TEST(TitleRects, ZeroHeightsGetATenthOfAnInchAndEveryTextAreaLosesTheFivePercent)
{
    struct Row
    {
        const char *why;
        int type;
        CDRect rect;
        CDRect base; ///< before the 5 percent inset
    };
    CTessarin chart(nullptr);
    for (const Row &row : {
             Row{"title at the top", sttTitle, {1, 0, 5, 0}, {1, 0.1, 5, 0.2}},
             Row{"title lower down", sttTitle, {1, 2, 5, 2}, {1, 2, 5, 2.1}},
             Row{"a header grows down", sttCenterHeader, {0, 1, 3, 1}, {0, 1, 3, 1.1}},
             Row{"a footer grows up", sttRightFooter, {0, 5, 3, 5}, {0, 4.9, 3, 5}},
             Row{"a measured title", sttTitle, {0, 0, 8, 1.05}, {0, 0, 8, 1.05}},
         }) {
        CZTTitle *title = chart.Items().GetTitle(row.type);
        title->SetRect(row.rect);
        const CDRect text = title->GetTextRect(false);
        const double inset = row.base.Height() * (1 - 1 / 1.05) / 2;
        EXPECT_DOUBLE_EQ(text.left, row.base.left) << row.why;
        EXPECT_DOUBLE_EQ(text.right, row.base.right) << row.why;
        EXPECT_NEAR(text.top, row.base.top + inset, 1e-12) << row.why;
        EXPECT_NEAR(text.bottom, row.base.bottom - inset, 1e-12) << row.why;
        // The title's master-page rectangle stands in while it is empty; an item's does not.
        if (row.type == sttTitle) {
            EXPECT_EQ(title->GetTextRect(true), text) << row.why;
        }
        title->SetRect({});
    }
}

TEST(TitleWalks, NextAndPreviousCycleThroughTheSevenTypes)
{
    CTessarin chart(nullptr);
    for (int type = sttTitle; type <= sttRightFooter; ++type) {
        CZTTitle *title = chart.Items().GetTitle(type);
        EXPECT_EQ(title->GetNextObject(), chart.Items().GetTitle((type + 1) % 7)) << type;
        EXPECT_EQ(title->GetPrevObject(), chart.Items().GetTitle((type + 6) % 7)) << type;
    }
}

TEST(TitleHits, TheHitTestRectIsTestedAndTheHitIsTheElement)
{
    CTessarin chart(nullptr);
    CZTTitle *title = chart.Items().GetTitle(sttTitle);
    title->SetRect({0, 0, 8, 1});
    title->SetHitTestRect({2, 0, 6, 1});
    EXPECT_TRUE(title->PtIn({3, 0.5}, nullptr));
    EXPECT_FALSE(title->PtIn({1, 0.5}, nullptr)) << "in the rect, not in the hit-test rect";
    std::unique_ptr<CElHitTestInfo> hit(title->CreateElHitTestInfo({3, 0.5}, htBody, nullptr));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetType(), htText);
}

/// The top left corner of the first text piece the canvas drew.
CDPoint FirstTextOrigin(const zt::gfx::RecordingCanvas &canvas)
{
    for (const QString &line : canvas.log()) {
        if (!line.startsWith(QStringLiteral("drawText")))
            continue;
        const int open = line.indexOf(u'[');
        const int space = line.indexOf(u' ', open);
        const QStringList xy = line.mid(open + 1, space - open - 1).split(u',');
        if (xy.size() == 2)
            return {xy[0].toDouble(), xy[1].toDouble()};
    }
    return {-1000, -1000};
}

class TitleDrawing : public Titles
{
protected:
    /// The title laid out on a chart of 8 by 6 inches and placed at the top.
    void Prepare(CTessarin &chart)
    {
        org.SetText(sttTitle, QStringLiteral("Board"));
        chart.Geometry().SetSize(CDSize(8, 6));
        RunPass(chart, false, 0);
        CZTTitle *title = chart.Items().GetTitle(sttTitle);
        title->SetRect({0, 0, 8, title->GetHeight()});
    }
    /// The log lines that are not text pieces.
    static QStringList StateLines(const zt::gfx::RecordingCanvas &canvas)
    {
        QStringList out;
        for (const QString &line : canvas.log()) {
            if (!line.startsWith(QStringLiteral("drawText")))
                out << line;
        }
        return out;
    }
    static int TextLines(const zt::gfx::RecordingCanvas &canvas)
    {
        int count = 0;
        for (const QString &line : canvas.log())
            count += line.startsWith(QStringLiteral("drawText")) ? 1 : 0;
        return count;
    }
};

TEST_F(TitleDrawing, AnOverviewScaleOfOneLeavesTheTransformAlone)
{
    for (double scale : {1.0, 1.0 + 1e-7, 0.0, -2.0}) {
        CTessarin chart(org.subChart.Get());
        Prepare(chart);
        chart.SetUniformMPO(true, scale);
        zt::gfx::RecordingCanvas canvas;
        CViewInfo view;
        chart.Items().GetTitle(sttTitle)->Render(&canvas, &view);
        EXPECT_GT(TextLines(canvas), 0) << scale;
        for (const QString &line : StateLines(canvas))
            EXPECT_FALSE(line.startsWith(QStringLiteral("save"))) << scale << line.toStdString();
        EXPECT_FALSE(view.IsScaleMPO()) << scale;
    }
}

TEST_F(TitleDrawing, AScaledOverviewDrawsThePagePassScaledAndPutsTheFlagBack)
{
    for (bool callerFlag : {false, true}) {
        CTessarin chart(org.subChart.Get());
        Prepare(chart);
        chart.SetUniformMPO(true, 0.5);
        zt::gfx::RecordingCanvas canvas;
        canvas.setWorldTransform(zt::gfx::Matrix::translation(1, 2));
        CViewInfo view;
        view.m_scaleMPO = callerFlag;
        chart.Items().GetTitle(sttTitle)->Render(&canvas, &view);
        EXPECT_EQ(view.IsScaleMPO(), callerFlag) << "the caller's flag is put back";
        EXPECT_EQ(canvas.pageScale(), 1.0);
        EXPECT_EQ(canvas.worldTransform().dx(), 1.0);
        EXPECT_EQ(canvas.worldTransform().dy(), 2.0);
        const QString log = canvas.text();
        // The page pass at half the page scale, moved so that the world offset of (1, 2)
        // scales to itself; then the master-page pass in the caller's state.
        const QStringList expected = {
            QStringLiteral("state unit=Display scale=1 world=[1,0,0,1,1,2] smoothing=0 clip=none"),
            QStringLiteral("save #1"),
            QStringLiteral("state unit=Display scale=0.5 world=[1,0,0,1,2,4] smoothing=0 clip=none"),
            QStringLiteral("restore #1"),
            QStringLiteral("state unit=Display scale=1 world=[1,0,0,1,1,2] smoothing=0 clip=none")};
        EXPECT_EQ(StateLines(canvas), expected) << log.toStdString();
        EXPECT_EQ(TextLines(canvas), 2);
    }
}

TEST_F(TitleDrawing, EditModeAndTheMasterPageOnlyView)
{
    CTessarin chart(org.subChart.Get());
    Prepare(chart);
    CZTTitle *title = chart.Items().GetTitle(sttTitle);
    zt::gfx::RecordingCanvas both;
    CViewInfo view;
    title->Render(&both, &view);
    zt::gfx::RecordingCanvas masterOnly;
    view.m_masterPageOnly = true;
    title->Render(&masterOnly, &view);
    EXPECT_EQ(TextLines(both), 2 * TextLines(masterOnly)) << "two passes, then one";
    zt::gfx::RecordingCanvas editing;
    title->SetEditMode(true);
    title->Render(&editing, &view);
    EXPECT_TRUE(editing.log().isEmpty());
}

TEST_F(TitleDrawing, TheUniformMasterPageKeepsEachAnchorInPlace)
{
    struct Row
    {
        int type;
        double ax; ///< the anchor's x as a share of the rect: 0 left, 0.5 centre, 1 right
        bool bottom;
    };
    for (const Row &row : {Row{sttTitle, 0.5, false}, Row{sttLeftHeader, 0, false},
                           Row{sttCenterHeader, 0.5, false}, Row{sttRightHeader, 1, false},
                           Row{sttLeftFooter, 0, true}, Row{sttCenterFooter, 0.5, true},
                           Row{sttRightFooter, 1, true}}) {
        org.SetText(row.type, QStringLiteral("Anchor"));
        CTessarin chart(org.subChart.Get());
        chart.Geometry().SetSize(CDSize(8, 6));
        RunPass(chart, false, 0);
        CZTTitle *title = chart.Items().GetTitle(row.type);
        title->SetMPRect({2, 3, 6, 4});
        const CDRect text = title->GetTextRect(true);
        // Drawn in inches, as charts are: the text starts on a whole pixel of the device.
        zt::gfx::RecordingCanvas plain;
        zt::gfx::RecordingCanvas scaled;
        plain.setPageUnit(zt::gfx::PageUnit::Inch);
        scaled.setPageUnit(zt::gfx::PageUnit::Inch);
        title->RenderUniformedMP(&plain, 1.0, nullptr);
        title->RenderUniformedMP(&scaled, 2.0, nullptr);
        ASSERT_FALSE(plain.log().isEmpty()) << row.type;
        // The pieces move by (ax/2 - ax, ay/2 - ay).
        const double ax = text.left + row.ax * text.Width();
        const double ay = row.bottom ? text.bottom : text.top;
        const CDPoint from = FirstTextOrigin(plain);
        const CDPoint to = FirstTextOrigin(scaled);
        const double pixel = 1.0 / plain.dpiX();
        EXPECT_NEAR(to.x - from.x, ax / 2 - ax, pixel) << row.type;
        EXPECT_NEAR(to.y - from.y, ay / 2 - ay, pixel) << row.type;
        EXPECT_EQ(scaled.log().size(), plain.log().size()) << row.type;
        org.SetText(row.type, QString());
    }
}

TEST(Margins, EachLineIsHitOnItsOwnAndTheLeftOneFirst)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(8, 6));
    chart.Geometry().SetPageMargins(CDRect(1, 1, 1, 1));
    CZTMargins &margins = chart.Items().GetMargins();
    struct Row
    {
        const char *why;
        CDPoint point;
        bool hit;
        int code;
    };
    for (const Row &row : {Row{"left line, in the margin band", {0, -0.5}, true, 8},
                           Row{"right line", {8, 3}, true, 4},
                           Row{"top line, beyond the chart", {8.5, 0}, true, 2},
                           Row{"bottom line", {4, 6}, true, 6},
                           Row{"a corner lies on two lines: the left one", {0, 6}, true, 8},
                           Row{"inside", {4, 3}, false, 0},
                           Row{"beyond the background", {0, 7.5}, false, 0}}) {
        CViewInfo view(1.0);
        EXPECT_EQ(margins.PtIn(row.point, nullptr), row.hit) << row.why;
        EXPECT_EQ(margins.PtIn(row.point, &view), row.hit) << row.why;
        EXPECT_EQ(view.m_hitCode, row.code) << row.why;
    }
    std::unique_ptr<CElHitTestInfo> hit(margins.CreateElHitTestInfo({0, 0}, EHitTestType(6), nullptr));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetType(), EHitTestType(6));
    CZTMargins alone;
    EXPECT_FALSE(alone.PtIn({0, 0}, nullptr));
}

TEST(Margins, FourDottedHairlinesAcrossTheBackground)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(8, 6));
    chart.Geometry().SetPageMargins(CDRect(1, 1, 1, 1));
    zt::gfx::RecordingCanvas canvas;
    chart.Items().GetMargins().Render(&canvas, nullptr);
    // Left, right, top, bottom: the chart rectangle's sides across the whole background.
    const QStringList expected = {
        QStringLiteral("state unit=Display scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none"),
        QStringLiteral("drawLine pen(#ff000000 w=0 dash=2) (0,-1)-(0,7)"),
        QStringLiteral("drawLine pen(#ff000000 w=0 dash=2) (8,-1)-(8,7)"),
        QStringLiteral("drawLine pen(#ff000000 w=0 dash=2) (-1,0)-(9,0)"),
        QStringLiteral("drawLine pen(#ff000000 w=0 dash=2) (-1,6)-(9,6)")};
    EXPECT_EQ(canvas.log(), expected) << canvas.text().toStdString();
    zt::gfx::RecordingCanvas none;
    CZTMargins().Render(&none, nullptr);
    EXPECT_TRUE(none.log().isEmpty());
}

} // namespace kvx::test::TitlesTest
