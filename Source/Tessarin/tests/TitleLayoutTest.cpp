// The chart's titles step of a layout: the seven elements measured in order (once or twice),
// placed with their hit-test and master-page rectangles, and placed again for the master page
// at a uniform scale.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/RichText/RichTextImpl.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::TitleLayoutTest {

/// A generated organisation whose host builds rich text, with the user's edits of its titles.
struct TitledOrg
{
    CRichTextImpl rich;
    HolderDouble holder;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    TitledOrg()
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
    ~TitledOrg()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    TitledOrg(const TitledOrg &) = delete;
    TitledOrg &operator=(const TitledOrg &) = delete;

    /// The text of title `type`, in the sub-chart's own mode and in its design's.
    void SetText(int type, const QString &text)
    {
        auto *sub = dynamic_cast<CSubChart *>(subChart.Get());
        XPtr<CSubTitle> title;
        ASSERT_TRUE(sub && sub->GetSubTitle(type, &title));
        for (int mode : {1, sub_chart_support::designMode}) {
            sub_chart_support::CDocumentModeScope scope(title.Get(), mode);
            XVariant value;
            value.SetText(text);
            CDoingScope step(project.Get());
            title->SetValue(value);
        }
    }
};

class TitleLayout : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    /// A new chart of the organisation, `width` by `height` inches, its titles measured.
    std::unique_ptr<CTessarin> measured(double width, double height, bool singlePass = false)
    {
        auto chart = std::make_unique<CTessarin>(org.subChart.Get());
        chart->Geometry().SetSize(CDSize(width, height));
        chart->LayoutSteps().TitlesLayout(false, singlePass);
        return chart;
    }
    TitledOrg org;
};

TEST_F(TitleLayout, WithoutTextsTheTitleSitsAtTheTopAndItsHitTestRectangleIsATenthHigh)
{
    for (const double width : {8.0, 0.15}) {
        CTessarin chart(org.subChart.Get());
        chart.Geometry().SetSize(CDSize(width, 5));
        chart.LayoutSteps().TitleLayout().SetTitlesRects(false);
        CZTTitle *title = chart.Items().GetTitle(sttTitle);
        EXPECT_EQ(title->GetRect(), CDRect(0, 0, width, 0)) << width;
        EXPECT_EQ(title->GetHitTestRect(), CDRect(0, 0.1, width, 0.2)) << width;
        // Empty side items are still hit across 0.2 inch, never left of the chart.
        const double rightStart = std::max(width - 0.2, 0.0);
        EXPECT_EQ(chart.Items().GetTitle(sttLeftHeader)->GetHitTestRect(), CDRect(0, 0, 0.2, 0.1));
        EXPECT_EQ(chart.Items().GetTitle(sttRightHeader)->GetHitTestRect(),
                  CDRect(rightStart, 0, width, 0.1))
            << width;
        EXPECT_EQ(chart.Items().GetTitle(sttRightFooter)->GetHitTestRect(),
                  CDRect(rightStart, 4.9, width, 5))
            << width;
        EXPECT_EQ(chart.Items().GetTitle(sttLeftFooter)->GetRect(), CDRect(0, 5, 0, 5));
        EXPECT_DOUBLE_EQ(chart.Items().GetHeaderHeight(false), 0.0);
        EXPECT_DOUBLE_EQ(chart.LayoutSteps().TitleLayout().GetFooterHeight(false), 0.0);
    }
}

TEST_F(TitleLayout, OnePassOrTwo)
{
    // An item without text is measured in the second pass only (as one line's height).
    auto twice = measured(8, 5);
    EXPECT_GT(twice->Items().GetTitle(sttLeftFooter)->GetHeight(), 0.0);
    auto once = measured(8, 5, true);
    EXPECT_EQ(once->Items().GetTitle(sttLeftFooter)->GetHeight(), 0.0);
    // The answer is how much the chart widened, here nothing.
    CTessarin chart(org.subChart.Get());
    chart.Geometry().SetSize(CDSize(8, 5));
    EXPECT_DOUBLE_EQ(chart.LayoutSteps().TitlesLayout(false, false), 0.0);
    // The item types are the items' own.
    for (int type = sttLeftHeader; type <= sttRightFooter; ++type)
        EXPECT_EQ(chart.Items().GetTitle(type)->GetSubTitleType(), type);
}

TEST_F(TitleLayout, AChartTooNarrowForItsTitleWidensAndTheAnswerSaysHowMuch)
{
    org.SetText(sttCenterHeader,
                QStringLiteral("A centre header that needs several inches of room"));
    CTessarin chart(org.subChart.Get());
    chart.Geometry().SetSize(CDSize(0.5, 5));
    const double grew = chart.LayoutSteps().TitlesLayout(false, false);
    EXPECT_GT(grew, 0.0);
    EXPECT_DOUBLE_EQ(chart.Geometry().GetSize().cx, 0.5 + grew);
}

TEST_F(TitleLayout, TheBandsStackAndTheCentreItemsSitBetweenTheirSides)
{
    org.SetText(sttTitle, QStringLiteral("Organisation"));
    org.SetText(sttLeftHeader, QStringLiteral("Left"));
    org.SetText(sttRightHeader, QStringLiteral("Right header"));
    org.SetText(sttCenterHeader, QStringLiteral("C"));
    org.SetText(sttLeftFooter, QStringLiteral("Page"));
    org.SetText(sttCenterFooter, QStringLiteral("A much longer centre footer text"));
    auto chart = measured(10, 7);
    chart->LayoutSteps().TitleLayout().SetTitlesRects(false);
    auto *left = static_cast<CZTHeader *>(chart->Items().GetTitle(sttLeftHeader));
    auto *right = static_cast<CZTHeader *>(chart->Items().GetTitle(sttRightHeader));
    auto *leftFooter = static_cast<CZTHeader *>(chart->Items().GetTitle(sttLeftFooter));
    auto *rightFooter = static_cast<CZTHeader *>(chart->Items().GetTitle(sttRightFooter));
    const double w = chart->Geometry().GetSize().cx;
    const double h = chart->Geometry().GetSize().cy;
    const double hh = chart->Items().GetHeaderHeight(false);
    const double fh = chart->LayoutSteps().TitleLayout().GetFooterHeight(false);
    const double th = chart->Items().GetTitle(sttTitle)->GetHeight();
    ASSERT_GT(hh, 0.0);
    ASSERT_GT(th, 0.0);
    ASSERT_GT(fh, 0.0);
    ASSERT_GT(left->GetWidth(), 0.0);
    EXPECT_EQ(chart->Items().GetTitle(sttTitle)->GetRect(), CDRect(0, hh, w, hh + th));
    EXPECT_EQ(left->GetRect(), CDRect(0, 0, left->GetWidth(), hh));
    EXPECT_EQ(right->GetRect(), CDRect(w - right->GetWidth(), 0, w, hh));
    EXPECT_EQ(chart->Items().GetTitle(sttCenterHeader)->GetRect(),
              CDRect(left->GetWidth(), 0, w - right->GetWidth(), hh))
        << "between the sides, whatever its own width";
    EXPECT_EQ(chart->Items().GetTitle(sttCenterFooter)->GetRect(),
              CDRect(leftFooter->GetWidth(), h - fh, w - rightFooter->GetWidth(), h));
    EXPECT_EQ(leftFooter->GetHitTestRect(),
              CDRect(0, h - std::max(fh, 0.1), std::max(leftFooter->GetWidth(), 0.2), h));
    // Master-page rectangles follow the master-page widths.
    EXPECT_EQ(left->GetMPRect(), CDRect(0, 0, left->GetMPWidth(), hh));
    EXPECT_EQ(rightFooter->GetMPRect(), CDRect(w - rightFooter->GetMPWidth(), h - fh, w, h));
}

TEST_F(TitleLayout, AtAUniformMasterPageScaleThePlacementUsesTheScaledSize)
{
    org.SetText(sttTitle, QStringLiteral("Organisation"));
    org.SetText(sttRightFooter, QStringLiteral("Footer"));
    struct Row
    {
        const char *why;
        bool uniform;
        double scale;
        bool masterPageMode;
        double width; ///< of the chart's 8 the placement uses
    };
    const Row rows[] = {
        {"no uniform scale", false, 2.0, false, 8.0},
        {"a uniform scale of 2", true, 2.0, false, 4.0},
        {"a uniform scale of 0.5", true, 0.5, false, 16.0},
        {"a uniform scale of 1", true, 1.0, false, 8.0},
        {"in master-page mode", true, 2.0, true, 8.0},
    };
    for (const Row &row : rows) {
        auto chart = measured(8, 6);
        chart->SetUniformMPO(row.uniform, row.scale);
        chart->LayoutSteps().TitleLayout().SetTitlesRects(row.masterPageMode);
        const double height = 6.0 * row.width / 8.0;
        EXPECT_DOUBLE_EQ(chart->Items().GetTitle(sttTitle)->GetRect().right, row.width) << row.why;
        EXPECT_DOUBLE_EQ(chart->Items().GetTitle(sttRightFooter)->GetRect().bottom, height)
            << row.why;
        if (row.masterPageMode) {
            EXPECT_EQ(chart->Items().GetTitle(sttTitle)->GetMPRect(),
                      chart->Items().GetTitle(sttTitle)->GetRect());
        }
    }
}

TEST_F(TitleLayout, TheUniformMasterPagePlacementSetsOnlyMasterPageRectangles)
{
    org.SetText(sttTitle, QStringLiteral("Organisation"));
    org.SetText(sttLeftHeader, QStringLiteral("Left"));
    org.SetText(sttCenterFooter, QStringLiteral("Centre"));
    auto chart = measured(8, 6);
    chart->LayoutSteps().TitleLayout().SetTitlesRects(false);
    std::vector<CDRect> rects;
    for (int type = sttTitle; type <= sttRightFooter; ++type)
        rects.push_back(chart->Items().GetTitle(type)->GetRect());
    chart->SetUniformMPO(true, 2.0);
    chart->LayoutSteps().SetUniformTitlesRects();
    for (int type = sttTitle; type <= sttRightFooter; ++type)
        EXPECT_EQ(chart->Items().GetTitle(type)->GetRect(), rects[static_cast<std::size_t>(type)])
            << type;
    const double hh = chart->Items().GetHeaderHeight(true);
    const double fh = chart->LayoutSteps().TitleLayout().GetFooterHeight(true);
    CZTTitle *title = chart->Items().GetTitle(sttTitle);
    // The master page's bands are as high as their texts measure.
    EXPECT_GT(hh, 0.0) << "the left header's text";
    EXPECT_GT(fh, 0.0) << "the centre footer's text";
    EXPECT_GT(title->GetMPHeight(), 0.0) << "the title's text";
    EXPECT_DOUBLE_EQ(chart->Items().GetTitleHeight(true), title->GetMPHeight());
    EXPECT_EQ(title->GetMPRect(), CDRect(0, hh, 4, hh + title->GetMPHeight()));
    auto *left = static_cast<CZTHeader *>(chart->Items().GetTitle(sttLeftHeader));
    EXPECT_EQ(left->GetMPRect(), CDRect(0, 0, left->GetMPWidth(), hh));
    auto *leftFooter = static_cast<CZTHeader *>(chart->Items().GetTitle(sttLeftFooter));
    auto *rightFooter = static_cast<CZTHeader *>(chart->Items().GetTitle(sttRightFooter));
    EXPECT_EQ(chart->Items().GetTitle(sttCenterFooter)->GetMPRect(),
              CDRect(leftFooter->GetMPWidth(), 3 - fh, 4 - rightFooter->GetMPWidth(), 3));
}

} // namespace kvx::test::TitleLayoutTest
