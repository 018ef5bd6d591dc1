// Whole charts of generated organisations through the chart's own layout run: every box and
// connector inside the chart's size and no two boxes overlapping, a second run giving the same
// geometry, the root's place stored back at most once as one undoable change, the chart
// extended to whole pages or fitted to a page grid (and left on one page by settings without
// size or pages), the box extents and ratio, the publishing record for every target, a book
// page's title, header and footer bands, master-page layout, and a chain 100,000 boxes deep
// laid out on a 256 KB stack.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Smorvale/Model/XVariant.h"
#include "FakePubData.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/LayoutInfo.h"
#include "Tessarin/PageSettings.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTBox.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kvx::test::ChartLayoutTest {

using Shape = COrgGenerator::EShape;
constexpr double tolerance = 1e-6;

/// Gives every box a least size through the model's own command (one undo step), drawn from
/// a seed: 1.2 to 2.2 by 0.6 to 1.2 inches.
void giveBoxSizes(CGeneratedChart &org, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
    CDoingScope step(org.project.Get());
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(width(random), height(random));
        position->SetProp(&layout);
    }
}

int undoSteps(CGeneratedChart &org)
{
    XPtr<XIterator> steps;
    return org.project->GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize())
                                                       : 0;
}

std::vector<CZTGroupBox *> nodesOf(CTessarin &chart)
{
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    return nodes;
}

bool inside(const CDRect &rect, const CDSize &size)
{
    return rect.left >= -tolerance && rect.top >= -tolerance &&
           rect.right <= size.cx + tolerance && rect.bottom <= size.cy + tolerance;
}

bool overlap(const CDRect &a, const CDRect &b)
{
    return a.left < b.right - tolerance && b.left < a.right - tolerance &&
           a.top < b.bottom - tolerance && b.top < a.bottom - tolerance;
}

/// The broken rules of a laid-out chart (at most a few).
std::vector<std::string> check(CTessarin &chart)
{
    std::vector<std::string> broken;
    const CDSize size = chart.GetSize();
    std::vector<CDRect> shown;
    for (CZTGroupBox *node : nodesOf(chart)) {
        // The root has no box: the stub above the top box starts at the chart's edge and is
        // not drawn.
        if (node != chart.GetRootGroupBox() && node->SegmentCount() > 0 && !inside(node->GetConnector().GetSegmentsRect(true), size)) {
            const CDRect rect = node->GetConnector().GetSegmentsRect(true);
            std::ostringstream text;
            text << "a connector outside the chart: (" << rect.left << "," << rect.top << ","
                 << rect.right << "," << rect.bottom << ") in " << size.cx << " x " << size.cy
                 << ", " << node->SegmentCount() << " segments, box " << (node->AsBox() != nullptr);
            broken.push_back(text.str());
        }
        CZTBox *box = node->AsBox();
        if (!box || !node->IsVisible())
            continue;
        const CDRect rect = box->GetRect(false);
        if (!inside(rect, size)) {
            std::ostringstream text;
            text << "a box outside the chart: (" << rect.left << "," << rect.top << ","
                 << rect.right << "," << rect.bottom << ") in " << size.cx << " x " << size.cy;
            broken.push_back(text.str());
        }
        if (node->GetPositionKind() != zpkCoBox)
            shown.push_back(rect);
    }
    for (std::size_t i = 0; i < shown.size() && broken.size() < 5; ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (overlap(shown[i], shown[j])) {
                broken.push_back("two boxes overlap");
                break;
            }
    return broken;
}

std::vector<double> geometry(CTessarin &chart)
{
    std::vector<double> values;
    const CDRect margins = chart.GetPageMargins(), inner = chart.GetInnerMargins();
    values.insert(values.end(), {chart.GetSize().cx, chart.GetSize().cy, margins.left,
                                 margins.top, margins.right, margins.bottom, inner.left,
                                 inner.top, inner.right, inner.bottom});
    for (CZTGroupBox *node : nodesOf(chart)) {
        const CDPoint at = node->GetPosition();
        const CDRect extents = node->GetExtents();
        values.insert(values.end(), {at.x, at.y, extents.left, extents.top, extents.right,
                                     extents.bottom, double(node->SegmentCount())});
    }
    return values;
}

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

/// Lays the chart out again as an update of `scope` asks.
void relayout(CTessarin &chart, int scope)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = scope;
    chart.Reconstruct(update);
}

TEST(ChartLayout, WholeChartsFitTheirSizeAndRepeat)
{
    for (const int boxes : {1, 7, 60, 400}) {
        CGeneratedChart org(boxes, Shape::Organisation, false, std::uint32_t(boxes));
        ASSERT_TRUE(org.built);
        giveBoxSizes(org, std::uint32_t(boxes));
        const int stepsBefore = undoSteps(org);
        CTessarin chart(org.subChart.Get());
        chart.Init();
        const std::vector<std::string> broken = check(chart);
        EXPECT_TRUE(broken.empty()) << boxes << " boxes: " << (broken.empty() ? "" : broken[0]);
        const CDSize most = chart.GetMaxBoxSize();
        EXPECT_GE(most.cx, 1.2) << "the boxes were measured";
        int deepest = 0;
        for (CPosition *position : org.generator->Boxes())
            deepest = std::max(deepest, position->GetLevel());
        EXPECT_EQ(chart.GetChartLevelCount(), deepest) << boxes << " boxes";
        EXPECT_GT(chart.GetSize().cx, most.cx);

        // The root's place is stored once, as one undoable change; the same chart laid out
        // again stores nothing and gives the same geometry.
        EXPECT_LE(chart.GetStoredRootPositionCount(), 1);
        EXPECT_EQ(undoSteps(org) - stepsBefore, chart.GetStoredRootPositionCount());
        const std::vector<double> first = geometry(chart);
        relayout(chart, 0x3F);
        EXPECT_EQ(geometry(chart), first) << boxes << " boxes: a second run moved something";
        EXPECT_EQ(undoSteps(org) - stepsBefore, chart.GetStoredRootPositionCount());
        EXPECT_LE(chart.GetStoredRootPositionCount(), 1);

        // A new chart over the same sub-chart starts from the stored place.
        CTessarin second(org.subChart.Get());
        second.Init();
        EXPECT_EQ(geometry(second), first) << boxes << " boxes";
        EXPECT_EQ(second.GetStoredRootPositionCount(), 0);
    }
}

TEST(ChartLayout, AFreeObjectsOnlyRunKeepsTheBoxesAsTheyWere)
{
    CGeneratedChart org(25, Shape::Organisation, false, 11);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 11);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const std::vector<double> first = geometry(chart);
    const CDSize most = chart.GetMaxBoxSize();
    // Every box's least size grows; a run for the free objects only measures nothing.
    {
        CDoingScope step(org.project.Get());
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(3.0, 1.5);
            position->SetProp(&layout);
        }
    }
    relayout(chart, CLayoutInfo::scFreeObjects);
    EXPECT_EQ(chart.GetMaxBoxSize(), most) << "the boxes kept their sizes";
    const std::vector<double> kept = geometry(chart);
    ASSERT_EQ(kept.size(), first.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_NEAR(kept[i], first[i], 1e-9) << "and their places: value " << i;
    // A run outside the boxes measures nothing either; a run for changed content does, as
    // a new chart over the same organisation would.
    relayout(chart, CLayoutInfo::scExternalOnly);
    EXPECT_EQ(chart.GetMaxBoxSize(), most) << "the boxes kept their sizes";
    relayout(chart, CLayoutInfo::scIncremental);
    EXPECT_GE(chart.GetMaxBoxSize().cx, 3.0) << "measured again";
    EXPECT_GE(chart.GetMaxBoxSize().cy, 1.5);
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    EXPECT_EQ(chart.GetMaxBoxSize(), fresh.GetMaxBoxSize());
    EXPECT_TRUE(check(chart).empty());
}

TEST(ChartLayout, ExtensionToWholePagesAndFittingToAPageGrid)
{
    CGeneratedChart org(150, Shape::Organisation, false, 4);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 4);
    const double pw = 7.5, ph = 10;
    struct SCase
    {
        bool fit;
        int across, down;
    };
    for (const SCase c : {SCase{false, 1, 1}, SCase{true, 1, 1}, SCase{true, 2, 1},
                          SCase{true, 3, 2}}) {
        CPageSettings settings = letter(c.fit, c.across, c.down);
        CTessarin chart(org.subChart.Get());
        chart.Init(nullptr, nullptr, &settings);
        const std::vector<std::string> broken = check(chart);
        EXPECT_TRUE(broken.empty()) << (broken.empty() ? "" : broken[0]);
        const CDSize withMargins = chart.GetSizeWithoutViewMargins();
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
    CGeneratedChart org(30, Shape::Organisation, false, 9);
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
        const CDSize size = chart.GetSize();
        EXPECT_TRUE(std::isfinite(size.cx) && std::isfinite(size.cy));
        EXPECT_TRUE(check(chart).empty());
        EXPECT_GE(size.cx, chart.GetBoxSizes(false, true, nullptr).right - 1e-6)
            << "never smaller than the tree";
        EXPECT_GT(chart.GetPageCount(false), 0);
    }
}

TEST(ChartLayout, BoxExtentsAndRatio)
{
    CGeneratedChart org(1, Shape::Organisation, false, 2);
    ASSERT_TRUE(org.built);
    {
        CDoingScope step(org.project.Get());
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(2, 1);
        org.generator->Boxes().front()->SetProp(&layout);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    std::vector<CZTBox *> boxes;
    for (CZTGroupBox *node : nodesOf(chart))
        if (node->AsBox())
            boxes.push_back(node->AsBox());
    ASSERT_EQ(boxes.size(), 1u);
    // The box is its least size inside its frame.
    const CDSize size = boxes[0]->GetAdjustedSize();
    EXPECT_GT(size.cx, 2.0);
    EXPECT_LT(size.cx, 2.1);
    EXPECT_GT(size.cy, 1.0);
    EXPECT_LT(size.cy, 1.1);
    // The only box moved to (1, 1): the extent starts at its corner, not at the origin.
    const CDPoint at = boxes[0]->GetPosition();
    chart.GetRootGroupBox()->Offset(CDPoint(1 - at.x, 1 - at.y));
    // The running rectangle is null until the first contribution: the origin is not in the
    // extent, which is the box with the connector stubs of the nodes.
    CDRect expected = boxes[0]->GetRect(false);
    for (CZTGroupBox *node : nodesOf(chart))
        if (node->SegmentCount() > 0)
            expected.UnionRect(node->GetConnector().GetSegmentsRect(true));
    ASSERT_EQ(boxes[0]->GetRect(false), CDRect(1, 1, 1 + size.cx, 1 + size.cy));
    ASSERT_GT(expected.top, 0.5);
    CDRect core(9, 9, 9, 9);
    EXPECT_EQ(chart.GetBoxSizes(false, true, &core), expected);
    EXPECT_EQ(core, CDRect(9, 9, 9, 9)) << "core is written only with free objects";
    EXPECT_EQ(chart.GetBoxSizes(true, false, &core), expected)
        << "no free objects or aux lines to unite";
    EXPECT_EQ(core, expected);
    EXPECT_EQ(chart.GetMaxBoxSize(), size);
    EXPECT_NEAR(chart.GetBoxRatio(false), size.cx / chart.GetSizeWithMargins().cx, 1e-12);

    CTessarin empty(nullptr);
    EXPECT_EQ(empty.GetMaxBoxSize(), CDSize(0, 0));
    EXPECT_EQ(empty.GetBoxRatio(false), 1.0) << "no width to divide by";
    EXPECT_TRUE(empty.GetBoxSizes(true, true, nullptr).IsNull());
    EXPECT_TRUE(CTessarin::IsExternalDrill(0));
    EXPECT_FALSE(CTessarin::IsExternalDrill(3));
    EXPECT_FALSE(CTessarin::IsExternalDrill(4));
}

TEST(ChartLayout, APublishedChartRecordsItsSizeForEveryTarget)
{
    CGeneratedChart org(20, Shape::Organisation, false, 3);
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
            EXPECT_EQ(record.size, kind == 2 ? chart.GetSizeWithoutPrintMargins()
                                             : chart.GetSizeWithoutViewMargins());
            EXPECT_DOUBLE_EQ(record.boxRatio, chart.GetBoxRatio(false));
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
    CGeneratedChart org(30, Shape::Organisation, false, 9);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 9);
    struct SCase
    {
        EIPTarget target;
        bool bookOption;
        bool book;
    };
    const SCase cases[] = {{iptWordProcessor, false, true}, {iptPresentation, false, true},
                           {iptHtml, true, false},          {iptViewerDocument, true, false},
                           {iptPrinter, true, true},        {iptPrinter, false, false},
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

/// Gives the sub-chart a title, as the title's own edit does (in both document modes).
void setTitle(CGeneratedChart &org, const QString &text)
{
    auto *sub = dynamic_cast<CSubChart *>(org.subChart.Get());
    XPtr<CSubTitle> title;
    ASSERT_TRUE(sub && sub->GetSubTitle(sttTitle, &title));
    for (int mode : {1, sub_chart_support::designMode}) {
        sub_chart_support::CDocumentModeScope scope(title.Get(), mode);
        XVariant value;
        value.SetText(text);
        CDoingScope step(org.project.Get());
        title->SetValue(value);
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
    CGeneratedChart org(7, Shape::Organisation, false, 5);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 5);
    setTitle(org, QStringLiteral("The organisation laid out"));
    CTessarin titled(org.subChart.Get());
    titled.Init();
    const double band = titled.GetTitleHeight(false) + titled.GetHeaderHeight(false);
    ASSERT_GT(titled.GetTitleHeight(false), 0.0) << "the title was measured";
    EXPECT_TRUE(check(titled).empty());
    EXPECT_GE(topOfBoxes(titled), band - tolerance) << "the tree lies below the title";
    const int storedBefore = titled.GetStoredRootPositionCount();

    CTessarinAttr attributes;
    attributes.m_removeTitle = true;
    CTessarin removed(org.subChart.Get(), &attributes);
    removed.Init();
    EXPECT_TRUE(removed.IsRemoveTitle()) << "the caller's flag is back";
    EXPECT_EQ(removed.GetStoredRootPositionCount(), 0) << "no root place stored";
    EXPECT_EQ(removed.GetTitleHeight(false), 0.0) << "measured again as removed at the end";
    EXPECT_NEAR(removed.GetSize().cy,
                titled.GetSize().cy - band - removed.GetFooterHeight(false), 1e-6)
        << "the bands are cut";
    EXPECT_NEAR(topOfBoxes(removed), topOfBoxes(titled) - band, 1e-6);
    EXPECT_TRUE(check(removed).empty());
    EXPECT_LE(storedBefore, 1);
}

TEST(ChartLayout, ABranchShownAloneIsCentredAndStoresNoPlace)
{
    CGeneratedChart org(40, Shape::Organisation, false, 8);
    ASSERT_TRUE(org.built);
    giveBoxSizes(org, 8);
    const int before = undoSteps(org);
    CTessarin chart(org.subChart.Get());
    chart.Init(org.generator->Boxes()[1]);
    ASSERT_TRUE(chart.IsBranchMode());
    EXPECT_EQ(chart.GetStoredRootPositionCount(), 0);
    EXPECT_EQ(undoSteps(org), before) << "no change of the model";
    EXPECT_TRUE(check(chart).empty());
    // Centred across: as much room left of the boxes as right of them.
    CDRect core;
    chart.GetBoxSizes(true, false, &core);
    EXPECT_NEAR(core.left, chart.GetSize().cx - core.right, 1e-6);
}

TEST(ChartLayout, InMasterPageModeThePageIsLaidOutWithoutTheTree)
{
    // Two organisations of very different sizes: the master page they lay out is the page.
    CGeneratedChart small(5, Shape::Organisation, false, 21), large(300, Shape::Organisation, false, 22);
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
        ASSERT_FALSE(chart.GetLayoutMPMode());
        const CDSize plain = chart.GetSizeWithMargins(false);

        org->project->Creation().SetDocumentMode(sub_chart_support::designMode);
        const int stepsBefore = undoSteps(*org);
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = 0x3F;
        update.m_layoutInfo.m_pageSettings = info.m_pageSettings;
        chart.Reconstruct(update);
        EXPECT_TRUE(chart.GetLayoutMPMode());
        const std::vector<double> first = geometry(chart);
        sizes.push_back(chart.GetSizeWithMargins(false));
        EXPECT_GE(sizes.back().cx, page.m_paperSize.cx - tolerance) << "grown to the paper";
        EXPECT_GE(sizes.back().cy, page.m_paperSize.cy - tolerance);
        EXPECT_EQ(undoSteps(*org), stepsBefore) << "no root place stored";
        chart.Reconstruct(update);
        EXPECT_EQ(geometry(chart), first) << "a second run";

        // Back in the plain mode the tree sets the size again.
        org->project->Creation().SetDocumentMode(0);
        chart.Reconstruct(update);
        EXPECT_FALSE(chart.GetLayoutMPMode());
        EXPECT_TRUE(check(chart).empty());
        if (org == &large) {
            EXPECT_GT(plain.cx, page.m_paperSize.cx) << "the tree is wider than the paper";
            EXPECT_GT(chart.GetSizeWithMargins(false).cx, sizes.back().cx);
        }
    }
    EXPECT_NEAR(sizes[0].cx, sizes[1].cx, tolerance) << "the page, whatever the tree";
    EXPECT_NEAR(sizes[0].cy, sizes[1].cy, tolerance);
}

/// Runs `work` on a new thread with a stack of `bytes`; answers whether the thread ran.
bool runOnStack(std::size_t bytes, const std::function<void()> &work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto body = [](void *data) -> void * {
        (*static_cast<const std::function<void()> *>(data))();
        return nullptr;
    };
    const bool started =
        pthread_create(&thread, &attributes, body, const_cast<std::function<void()> *>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

void deepChainLaidOut()
{
    constexpr int depth = 100000;
    CGeneratedChart org(depth, Shape::Chain);
    ASSERT_TRUE(org.built);
    CPosition *deepestPosition = org.generator->Boxes().back();
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(1.5, 0.5);
        CDoingScope step(org.project.Get());
        deepestPosition->SetProp(&layout);
    }
    CDSize size, measured;
    CDRect deepest;
    bool inChart = false;
    int levels = 0;
    const bool ran = runOnStack(256 * 1024, [&] {
        CTessarin chart(org.subChart.Get());
        chart.Init();
        size = chart.GetSize();
        levels = chart.GetChartLevelCount();
        if (CZTGroupBox *node = chart.FindBox(deepestPosition, wfHidden | wfCollapsed))
            if (CZTBox *box = node->AsBox()) {
                deepest = box->GetRect(false);
                measured = box->GetMeasuredSize();
                inChart = inside(deepest, size);
            }
    });
    ASSERT_TRUE(ran);
    EXPECT_GE(measured.cx, 1.5) << "the deepest box was measured";
    EXPECT_LT(measured.cx, 1.6) << "its least width inside its frame";
    EXPECT_NEAR(deepest.Width(), measured.cx, 0.5 / 144 + 1e-9) << "and placed so";
    EXPECT_TRUE(inChart) << deepest.bottom << " in " << size.cy;
    EXPECT_GT(size.cy, deepest.top) << "the whole chain laid out";
    EXPECT_EQ(levels, deepestPosition->GetLevel()) << "the chart's level count";
}

TEST(ChartLayout, DeepChainIsLaidOutOnASmallStack)
{
    // The model is made and taken apart on a thread with a large stack (its teardown recurses).
    EXPECT_TRUE(runOnStack(std::size_t(1) << 30, deepChainLaidOut));
}

} // namespace kvx::test::ChartLayoutTest
