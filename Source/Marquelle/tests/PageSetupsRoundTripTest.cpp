// A generated organisation whose chart was given a page setup (A4 landscape fitted to two by
// three pages, then letter portrait at a scale) and whose sub-charts broken off at its boxes
// were centred each in its own way, as the page setup command sets them, comes back from its
// document with each sub-chart's page as it was. The paper, margins, page order and grid are
// the chart's, shared by its sub-charts; the centring is each sub-chart's own.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PageSetupsRoundTripTest {

using namespace ZTML::test;

constexpr std::int32_t pageMembers =
    kvx::CSubChartStyle::mCentreHorz | kvx::CSubChartStyle::mCentreVert | kvx::CSubChartStyle::mMargins |
    kvx::CSubChartStyle::mPrintOptions | kvx::CSubChartStyle::mOrientation | kvx::CSubChartStyle::mPaper |
    kvx::CSubChartStyle::mPagesAcross | kvx::CSubChartStyle::mPagesDown | kvx::CSubChartStyle::mPrintScale;

kvx::CSubChartStyle a4LandscapeOnTwoByThree()
{
    kvx::CSubChartStyle page(pageMembers & ~kvx::CSubChartStyle::mPrintScale);
    page.m_pageFlags = kvx::CSubChartStyle::pfCentreHorz | kvx::CSubChartStyle::pfDownThenOver;
    page.m_margins = {0.5, 0.75, 0.25, 1.0};
    page.m_orientation = kvx::CSubChartStyle::orientLandscape;
    page.m_paperCode = 9;
    page.m_pagesAcross = 2;
    page.m_pagesDown = 3;
    return page;
}

/// Only the centring: centred top to bottom, not left to right.
kvx::CSubChartStyle centredTopToBottom()
{
    kvx::CSubChartStyle page(kvx::CSubChartStyle::mCentreHorz | kvx::CSubChartStyle::mCentreVert);
    page.m_pageFlags = kvx::CSubChartStyle::pfCentreVert;
    return page;
}

kvx::CSubChartStyle letterPortraitScaled()
{
    kvx::CSubChartStyle page(pageMembers);
    page.m_pageFlags = kvx::CSubChartStyle::pfCentreHorz | kvx::CSubChartStyle::pfCentreVert |
                       kvx::CSubChartStyle::pfScaled;
    page.m_margins = {1.0, 1.0, 1.0, 1.0};
    page.m_orientation = kvx::CSubChartStyle::orientPortrait;
    page.m_paperCode = 1;
    page.m_pagesAcross = 1;
    page.m_pagesDown = 0;
    page.m_printScale = 75;
    return page;
}

int setPage(kvx::CProject &project, kvx::CSubChart &subChart, const kvx::CSubChartStyle &page)
{
    // In the chart's mode: the page belongs to the sub-chart, not to the chart's design.
    kvx::sub_chart_support::CDocumentModeScope mode(&subChart, 1);
    kvx::XPropAuto<kvx::CSubChartStyleProp> style(page.m_members);
    static_cast<kvx::CSubChartStyle &>(style) = page;
    return project.ExecuteCommand(kvx::XCommand(static_cast<kvx::XDataUnknown *>(&subChart), &style));
}

/// The sub-charts of a project's chart: the main one, then those broken off at its boxes in
/// the order of the boxes.
std::vector<kvx::CSubChart *> subChartsOf(kvx::CProject &project)
{
    std::vector<kvx::CSubChart *> out;
    kvx::CSubChart *main = ZTX::DownLevelSubChartOf(&project);
    if (!main)
        return out;
    out.push_back(main);
    for (const kvx::XPtr<kvx::XChPosition> &each : ZTX::DownLevelBoxesOf(*main)) {
        kvx::CPosition *box = kvx::CPosition::Of(each.Get());
        kvx::XPtr<kvx::XChSubChart> own;
        kvx::XPtr<kvx::XChPosition> top;
        if (box && (box->Flags() & kvx::CPosition::pfOwnSubChart) && box->GetBranchSubChart(&own, &top) && own)
            out.push_back(dynamic_cast<kvx::CSubChart *>(own.Get()));
    }
    return out;
}

std::string pageDifference(kvx::CSubChart &original, kvx::CSubChart &back)
{
    kvx::CSubChartStyle was(pageMembers);
    kvx::CSubChartStyle is(pageMembers);
    const bool had = original.GetSubChartStyle(was);
    const bool has = back.GetSubChartStyle(is);
    if (had != has)
        return "answered";
    std::string out;
    if (was.m_margins != is.m_margins)
        out += " margins " + std::to_string(was.m_margins[0]) + "/" + std::to_string(is.m_margins[0]);
    // The document holds no print scale, nor whether the chart prints at it: a scaled page
    // comes back fitted, one page by one.
    const std::int32_t flags = kvx::CSubChartStyle::pfCentreHorz | kvx::CSubChartStyle::pfCentreVert |
                               kvx::CSubChartStyle::pfDownThenOver;
    if ((was.m_pageFlags & flags) != (is.m_pageFlags & flags))
        out += " flags " + std::to_string(was.m_pageFlags & flags) + "/" + std::to_string(is.m_pageFlags & flags);
    if (was.m_orientation != is.m_orientation || was.m_paperCode != is.m_paperCode)
        out += " paper " + std::to_string(was.m_paperCode) + "/" + std::to_string(is.m_paperCode);
    const bool grid = was.m_pagesAcross > 1 || was.m_pagesDown > 1;
    if (grid && (was.m_pagesAcross != is.m_pagesAcross || was.m_pagesDown != is.m_pagesDown))
        out += " pages " + std::to_string(was.m_pagesAcross) + "x" + std::to_string(was.m_pagesDown) + "/" +
               std::to_string(is.m_pagesAcross) + "x" + std::to_string(is.m_pagesDown);
    return out;
}

void checkPages(Organisation &org, const std::vector<kvx::CSubChart *> &subCharts, const kvx::CSubChartStyle &page);

TEST(PageSetupsRoundTrip, TheMainChartAndItsBrokenOffSubChartsComeBackWithTheirPages)
{
    Organisation org(2000, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    // Two managers break their branches off, as the user's command does.
    int broken = 0;
    for (kvx::CPosition *box : org.generator->Boxes()) {
        if (broken == 2)
            break;
        if (box->Children().size() < 3 || box == org.generator->Boxes().front())
            continue;
        kvx::XPtr<kvx::XChSubChart> made;
        {
            kvx::CDoingScope step(org.project.Get());
            box->CreateSubChart(&made, true);
        }
        ASSERT_TRUE(made);
        ++broken;
    }
    std::vector<kvx::CSubChart *> subCharts = subChartsOf(*org.project);
    ASSERT_EQ(subCharts.size(), 3u);
    struct Row
    {
        const char *name;
        kvx::CSubChartStyle page;
    };
    const Row rows[] = {{"A4 landscape on two by three pages", a4LandscapeOnTwoByThree()},
                        {"letter portrait at a scale", letterPortraitScaled()}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        checkPages(org, subCharts, row.page);
    }
}

void checkPages(Organisation &org, const std::vector<kvx::CSubChart *> &subCharts, const kvx::CSubChartStyle &page)
{
    ASSERT_EQ(setPage(*org.project, *subCharts[0], page), 0);
    ASSERT_EQ(setPage(*org.project, *subCharts[1], centredTopToBottom()), 0);
    org.project->ClearHistory(true, true);
    kvx::CSubChartStyle now(pageMembers);
    ASSERT_TRUE(subCharts[0]->GetSubChartStyle(now));
    ASSERT_EQ(now.m_paperCode, page.m_paperCode);
    ASSERT_EQ(now.m_pagesDown, page.m_pagesDown);
    ASSERT_FALSE(pageDifference(*subCharts[0], *subCharts[1]).empty());

    int result = -1;
    const QByteArray bytes = WrittenDocument(*org.project, &result);
    ASSERT_EQ(result, 0);
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    std::vector<kvx::CSubChart *> read = subChartsOf(*back.project);
    ASSERT_EQ(read.size(), subCharts.size());
    for (std::size_t at = 0; at < read.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(pageDifference(*subCharts[at], *read[at]), std::string());
    }
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

} // namespace PageSetupsRoundTripTest
