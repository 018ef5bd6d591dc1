// Charts of generated organisations in the new chart's design laid out on pages: the chart extended
// to whole pages or fitted to a page grid (and left on one page by settings without size or pages),
// the publishing record for every target, a book page's title, header and footer bands, the title
// band reserved and cut, and master-page layout.

#include "ChartLayoutSupport.h"
#include "ChartTestSupport.h"
#include "ChartTitleSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "FakePubData.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartTitleLayout.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/FreeObjectBinding.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx::test::ChartLayoutPagesTest {

using namespace ChartLayoutSupport;

/// The charts are in the new chart's design: every box shows its person's fields.
constexpr COrgGenerator::EDesign designed = COrgGenerator::EDesign::Default;
using ChartTitleSupport::setTitle;

CPageSettings letter(bool fitToPages, int across, int down)
{
    CPageSettings settings;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    settings.m_fitToPages = fitToPages;
    settings.m_pagesAcross = across;
    settings.m_pagesDown = down;
    return settings;
}

TEST(ChartLayout, ExtensionToWholePagesAndFittingToAPageGrid)
{
    CGeneratedChart org(150, Shape::Organisation, false, 4, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 4);
    const double pw = 7.5, ph = 10;
    struct SCase
    {
        bool fit;
        int across, down;
    };
    for (const SCase c :
         {SCase{false, 1, 1}, SCase{true, 1, 1}, SCase{true, 2, 1}, SCase{true, 3, 2}}) {
        CPageSettings settings = letter(c.fit, c.across, c.down);
        CTessarin chart(org.subChart.Get());
        chart.Init(nullptr, nullptr, &settings);
        const std::vector<std::string> broken = check(chart);
        EXPECT_TRUE(broken.empty()) << (broken.empty() ? "" : broken[0]);
        const CDSize withMargins = chart.Geometry().GetSizeWithoutViewMargins();
        const double w = withMargins.cx - 1.0, h = withMargins.cy - 1.0;
        EXPECT_GE(w, pw - tolerance) << "at least the paper";
        EXPECT_GE(h, ph - tolerance);
        if (!c.fit) {
            // Whole pages each way.
            EXPECT_NEAR(w / pw, std::round(w / pw), 1e-9) << w;
            EXPECT_NEAR(h / ph, std::round(h / ph), 1e-9) << h;
        } else {
            // The chart takes the shape of a grid of at most the pages asked for.
            const double ratio = w / h;
            bool matches = false;
            for (int nx = 1; nx <= c.across; ++nx)
                for (int ny = 1; ny <= c.down; ++ny)
                    matches |= std::abs(ratio - (nx * pw) / (ny * ph)) < 1e-6;
            EXPECT_TRUE(matches) << c.across << " x " << c.down << ": " << w << " x " << h;
        }
    }
}

TEST(ChartLayout, PageSettingsWithoutSizeOrPagesLeaveOnePage)
{
    CGeneratedChart org(30, Shape::Organisation, false, 9, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 9);
    CTessarin plain(org.subChart.Get());
    plain.Init();
    std::vector<CPageSettings> cases;
    cases.push_back(letter(true, 0, 0));
    cases.push_back(letter(true, 2, 0));
    CPageSettings noPaper = letter(false, 1, 1);
    noPaper.m_paperSize = CDSize(0, 0);
    cases.push_back(noPaper);
    CPageSettings marginsOnly = letter(true, 1, 1);
    marginsOnly.m_paperSize = CDSize(1, 1);
    cases.push_back(marginsOnly);
    for (CPageSettings &settings : cases) {
        CTessarin chart(org.subChart.Get());
        chart.Init(nullptr, nullptr, &settings);
        const CDSize size = chart.Geometry().GetSize();
        EXPECT_TRUE(std::isfinite(size.cx) && std::isfinite(size.cy));
        EXPECT_TRUE(check(chart).empty());
        EXPECT_GE(size.cx, chart.GetBoxSizes(false, true, nullptr).right - 1e-6)
            << "never smaller than the tree";
        EXPECT_GT(chart.GetPageCount(false), 0);
    }
}

TEST(ChartLayout, APublishedChartRecordsItsSizeForEveryTarget)
{
    CGeneratedChart org(20, Shape::Organisation, false, 3, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 3);
    std::int64_t id = 0;
    for (const EIPTarget target : CFakePubData::AllTargets()) {
        for (const int kind : CFakePubData::AllTargetKinds()) {
            CFakePubData publication;
            publication.SetTarget(target);
            publication.SetPublishTarget(kind);
            publication.SetPageGrid(3, 2);
            CTessarinAttr attributes;
            attributes.m_postLayoutForPublish = true;
            CTessarin chart(org.subChart.Get(), &attributes, CDataInterfaceHolder(&publication));
            chart.Init();
            chart.GetSubchartId(&id);
            ASSERT_EQ(publication.Records().size(), 1u) << "target " << target << " kind " << kind;
            const CFakePubData::SRecord &record = publication.Records().front();
            EXPECT_EQ(record.subChartId, id);
            EXPECT_EQ(record.size, kind == 2 ? chart.Geometry().GetSizeWithoutPrintMargins()
                                             : chart.Geometry().GetSizeWithoutViewMargins());
            EXPECT_DOUBLE_EQ(record.boxRatio, chart.BoxExtents().GetBoxRatio(false));
            // A book page takes its page grid from the book, not from the document.
            EXPECT_EQ(chart.CZTPrintElem::GetPageCount(false),
                      kind == 2 && !chart.IsBookModeLayout() ? 6 : 1);
        }
    }
    // Not laid out for publishing: nothing recorded.
    CFakePubData publication;
    publication.SetPublishTarget(2);
    CTessarinAttr attributes;
    attributes.m_postLayoutForPublish = false;
    CTessarin chart(org.subChart.Get(), &attributes, CDataInterfaceHolder(&publication));
    chart.Init();
    EXPECT_TRUE(publication.Records().empty());
}

TEST(ChartLayout, ABookPageMeasuresItsTitleHeadersAndFooters)
{
    CGeneratedChart org(30, Shape::Organisation, false, 9, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 9);
    struct SCase
    {
        EIPTarget target;
        bool bookOption;
        bool book;
    };
    const SCase cases[] = {{iptWordProcessor, false, true},
                           {iptPresentation, false, true},
                           {iptHtml, true, false},
                           {iptViewerDocument, true, false},
                           {iptPrinter, true, true},
                           {iptPrinter, false, false},
                           {iptPdf, true, true}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << ", option " << c.bookOption);
        CFakePubData publication;
        publication.SetTarget(c.target);
        publication.SetBookLayoutOption(c.bookOption);
        publication.SetPageGrid(3, 2);
        publication.SetHeaderFooterText(0, QStringLiteral("The organisation"));
        publication.SetHeaderFooterText(2, QStringLiteral("Head office"));
        publication.SetHeaderFooterText(4, QStringLiteral("Confidential"));
        publication.SetHeaderFooterText(6, QStringLiteral("Page 1"));
        CTessarinAttr attributes;
        attributes.m_postLayoutForPublish = true;
        CTessarin chart(org.subChart.Get(), &attributes, CDataInterfaceHolder(&publication));
        chart.Init();
        EXPECT_EQ(chart.IsBookModeLayout(), c.book);
        EXPECT_TRUE(check(chart).empty());
        if (c.book) {
            EXPECT_GT(chart.GetPbTitleHeight(), 0.0);
            EXPECT_GT(chart.GetPbHeaderHeight(), 0.0);
            EXPECT_GT(chart.GetPbFooterHeight(), 0.0);
            EXPECT_TRUE(chart.GetPbFullCenterHeader()) << "the centre header stands alone";
            EXPECT_FALSE(chart.GetPbFullCenterFooter()) << "the footers stand beside each other";
            EXPECT_EQ(chart.CZTPrintElem::GetPageCount(false), 1) << "one page of the book";
        } else {
            EXPECT_EQ(chart.GetPbTitleHeight(), 0.0);
            EXPECT_EQ(chart.GetPbHeaderHeight(), 0.0);
            EXPECT_EQ(chart.GetPbFooterHeight(), 0.0);
        }
        const std::vector<double> first = geometry(chart);
        relayout(chart, 0x3F);
        EXPECT_EQ(geometry(chart), first) << "a second run";
    }
}

double topOfBoxes(CTessarin &chart)
{
    double top = 1e300;
    for (CZTGroupBox *node : nodesOf(chart))
        if (CZTBox *box = node->AsBox())
            top = std::min(top, box->GetRect(false).top);
    return top;
}

TEST(ChartLayout, TheTitleBandIsReservedAndCutWhenTheTitleIsRemoved)
{
    CGeneratedChart org(7, Shape::Organisation, false, 5, designed);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 5);
    setTitle(org.project.Get(), org.subChart.Get(), QStringLiteral("The organisation laid out"));
    CTessarin titled(org.subChart.Get());
    titled.Init();
    const double band =
        titled.Items().GetTitleHeight(false) + titled.Items().GetHeaderHeight(false);
    ASSERT_GT(titled.Items().GetTitleHeight(false), 0.0) << "the title was measured";
    // The new chart's pages show the master page at a uniform scale, for which the run measures
    // the titles once more: the title keeps the height its band was reserved by.
    ASSERT_TRUE(titled.PageState().IsUniformMPO());
    ASSERT_GT(std::fabs(titled.PageState().GetUniformMPOScale() - 1.0), 1e-6);
    EXPECT_NEAR(titled.Items().GetTitle(sttTitle)->GetRect().Height(),
                titled.Items().GetTitleHeight(false), 1e-9);
    // A free object placed just under the title band is bound below the titles.
    const CDRect chartRect = titled.Geometry().GetChartRect(false);
    const CDRect underTitle(chartRect.left + 0.1, chartRect.top + band + 0.02, chartRect.left + 0.5,
                            chartRect.top + band + 0.12);
    EXPECT_EQ(FreeObjectBinding(underTitle, &titled) & dbBottom, dbBelowTitles);
    EXPECT_TRUE(check(titled).empty());
    EXPECT_GE(topOfBoxes(titled), band - tolerance) << "the tree lies below the title";
    const int storedBefore = titled.LayoutSteps().GetStoredRootPositionCount();

    CTessarinAttr attributes;
    attributes.m_removeTitle = true;
    CTessarin removed(org.subChart.Get(), &attributes);
    removed.Init();
    EXPECT_TRUE(removed.GetAttributes().m_removeTitle) << "the caller's flag is back";
    EXPECT_EQ(removed.LayoutSteps().GetStoredRootPositionCount(), 0) << "no root place stored";
    EXPECT_EQ(removed.Items().GetTitleHeight(false), 0.0) << "measured again as removed at the end";
    EXPECT_NEAR(removed.Geometry().GetSize().cy,
                titled.Geometry().GetSize().cy - band -
                    removed.LayoutSteps().TitleLayout().GetFooterHeight(false),
                1e-6)
        << "the bands are cut";
    EXPECT_NEAR(topOfBoxes(removed), topOfBoxes(titled) - band, 1e-6);
    EXPECT_TRUE(check(removed).empty());
    EXPECT_LE(storedBefore, 1);
}

TEST(ChartLayout, InMasterPageModeThePageIsLaidOutWithoutTheTree)
{
    // Two organisations of very different sizes: the master page they lay out is the page.
    CGeneratedChart small(5, Shape::Organisation, false, 21, designed),
        large(300, Shape::Organisation, false, 22, designed);
    ASSERT_TRUE(small.built && large.built);
    giveBoxSizes(small, 21);
    giveBoxSizes(large, 22);
    const CPageSettings page = letter(false, 1, 1);
    CLayoutInfo info;
    info.m_pageSettings = const_cast<CPageSettings *>(&page);
    info.m_scopeMask = 0x3F;
    std::vector<CDSize> sizes;
    for (CGeneratedChart *org : {&small, &large}) {
        CTessarin chart(org->subChart.Get());
        chart.Init();
        relayout(chart, 0x3F);
        ASSERT_FALSE(chart.PageState().GetLayoutMPMode());
        const CDSize plain = chart.Geometry().GetSizeWithMargins(false);

        org->project->Creation().SetDocumentMode(sub_chart_support::designMode);
        const int stepsBefore = undoSteps(*org);
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = 0x3F;
        update.m_layoutInfo.m_pageSettings = info.m_pageSettings;
        chart.Reconstruct(update);
        EXPECT_TRUE(chart.PageState().GetLayoutMPMode());
        const std::vector<double> first = geometry(chart);
        sizes.push_back(chart.Geometry().GetSizeWithMargins(false));
        EXPECT_GE(sizes.back().cx, page.m_paperSize.cx - tolerance) << "grown to the paper";
        EXPECT_GE(sizes.back().cy, page.m_paperSize.cy - tolerance);
        EXPECT_EQ(undoSteps(*org), stepsBefore) << "no root place stored";
        chart.Reconstruct(update);
        EXPECT_EQ(geometry(chart), first) << "a second run";

        // Back in the plain mode the tree sets the size again.
        org->project->Creation().SetDocumentMode(0);
        chart.Reconstruct(update);
        EXPECT_FALSE(chart.PageState().GetLayoutMPMode());
        EXPECT_TRUE(check(chart).empty());
        if (org == &large) {
            EXPECT_GT(plain.cx, page.m_paperSize.cx) << "the tree is wider than the paper";
            EXPECT_GT(chart.Geometry().GetSizeWithMargins(false).cx, sizes.back().cx);
        }
    }
    EXPECT_NEAR(sizes[0].cx, sizes[1].cx, tolerance) << "the page, whatever the tree";
    EXPECT_NEAR(sizes[0].cy, sizes[1].cy, tolerance);
}

} // namespace kvx::test::ChartLayoutPagesTest
