// The page sources of a printed book: the printable page element (publish rectangle, page
// background, header and footer bands, dot leaders, link rectangles) and the generated cover,
// index and contents pages, drawn on the recording canvas and read back from its log.

#include "BookPagesFixture.h"
#include "Common/Emf/EmfLinkComment.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Pages/ZTBookPageText.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTIndex.h"
#include "Tessarin/Views/ViewInfo.h"
#include "goldens/GoldenScenes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::PrintPagesTest {

using zt::gfx::RecordingCanvas;

// ---- dot leaders -----------------------------------------------------------------------------

struct SLeaderCase
{
    const char *name;
    double letter; ///< width of every other character
    double dot;    ///< width of a dot
    double width;  ///< room for the name and its dots
    int dots;      ///< -1: the name stays as it is
};

class DotLeaders : public ::testing::TestWithParam<SLeaderCase>
{};

TEST_P(DotLeaders, LongestRunThatFitsAndAtLeastOne)
{
    const SLeaderCase c = GetParam();
    int measures = 0;
    const auto measure = [&](const QString &text) {
        ++measures;
        double w = 0.0;
        for (QChar ch : text)
            w += ch == QLatin1Char('.') ? c.dot : c.letter;
        return w;
    };
    const QString original = QString::fromLatin1(c.name);
    QString name = original;
    CZTPrintElem::ExtentName(name, c.width, measure);
    if (c.dots < 0) {
        EXPECT_EQ(name, original);
        return;
    }
    ASSERT_TRUE(name.startsWith(original));
    const int dots = int(name.size() - original.size());
    EXPECT_EQ(dots, c.dots);
    EXPECT_EQ(name.mid(original.size()), QString(dots, QLatin1Char('.')));
    if (c.dot > 0.0) {
        EXPECT_LE(measure(name), c.width);
        EXPECT_GT(measure(name + QLatin1Char('.')), c.width);
        // A doubling search and a bisection: about two measures per doubling.
        EXPECT_LE(measures, 2 * int(std::log2(double(dots) + 1.0)) + 8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, DotLeaders,
    ::testing::Values(
        SLeaderCase{"Finance", 0.125, 0.03125, 2.5, 52}, // (2.5 - 0.875) / 0.03125
        SLeaderCase{"Finance", 0.125, 0.03125, 0.92, 1}, // room for one dot only
        SLeaderCase{"Finance", 0.125, 0.03125, 0.90625, -1}, // the name and one dot fill it
        SLeaderCase{"Board of Directors", 0.125, 0.0625, 1.0, -1}, // already wider
        SLeaderCase{"", 0.125, 0.125, 1000.0, 8000},
        SLeaderCase{"Sales", 0.125, 0.0, 2.0, 1}, // a dot of no width: one, and it ends
        SLeaderCase{"Treasury", 0.125, 0.0, 1.01, 1},
        SLeaderCase{"Treasury", 0.125, 0.0, 1.0, -1}, // the name alone fills the width
        SLeaderCase{"Accounting", 0.0625, 0.0, 5.0, 1}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(DotLeadersInAFont, FillTheWidthWithRealMeasures)
{
    const CTextStyle style = BookText("Arial", 10);
    for (double width : {0.5, 1.5, 3.0}) {
        QString name = QStringLiteral("Regional Sales");
        CZTPrintElem::ExtentName(nullptr, name, width, style);
        if (width < 1.0) {
            EXPECT_EQ(name, QStringLiteral("Regional Sales")) << width;
            continue;
        }
        EXPECT_TRUE(name.endsWith(QLatin1Char('.'))) << width;
        EXPECT_LE(CZTBookPageText::LineWidth(name, style), width) << width;
        EXPECT_GT(CZTBookPageText::LineWidth(name + QLatin1Char('.'), style), width) << width;
    }
}


// ---- the contents ----------------------------------------------------------------------------

TEST(ContentsPages, IndentsByDepthWithinHalfTheWidth)
{
    CBookPubData data;
    data.lines = {{1, QStringLiteral("Depth0"), 0, {1000}},
                  {1, QStringLiteral("Depth1"), 1, {1000}},
                  {1, QStringLiteral("Depth3"), 3, {1000}},
                  {1, QStringLiteral("Depth40"), 40, {1000}}};
    CBookView view;
    view.subChartPages[1000] = 5;
    for (int mode : {0, 1}) {
        data.indentMode = mode;
        CZTContent contents{CDataInterfaceHolder(&data)};
        RecordingCanvas canvas;
        drawPage(canvas, contents, view);
        const auto drawn = drawnTexts(canvas);
        const CDRect publish = contents.GetPublishRect();
        const double w = publish.right - publish.left;
        const SDrawn *d0 = findDrawn(drawn, QStringLiteral("Depth0"));
        const SDrawn *d1 = findDrawn(drawn, QStringLiteral("Depth1"));
        const SDrawn *d3 = findDrawn(drawn, QStringLiteral("Depth3"));
        const SDrawn *d40 = findDrawn(drawn, QStringLiteral("Depth40"));
        ASSERT_TRUE(d0 && d1 && d3 && d40);
        EXPECT_NEAR(d0->rect.left, publish.left + w / 20, 1e-3);
        EXPECT_NEAR(d1->rect.left, d0->rect.left, 1e-3);
        EXPECT_NEAR(d3->rect.left - d0->rect.left, mode ? 0.0 : w * 2 / 40, 1e-3) << mode;
        EXPECT_NEAR(d40->rect.left, mode ? d0->rect.left : publish.left + w * 0.5, 1e-3);
    }
}

TEST(ContentsPages, TheOnlyPageSourceNumbersItsLinesItself)
{
    CBookPubData data;
    data.lines = {{4, QStringLiteral("Cover"), 1, {}}, {2, QStringLiteral("Heading"), 1, {}},
                  {1, QStringLiteral("Sales"), 1, {1000}}, {3, QStringLiteral("Note"), 1, {}},
                  {6, QStringLiteral("Index"), 1, {}}};
    CBookView view;
    view.subChartPages[1000] = 17;
    view.typePages = {{4, 1}, {6, 30}};
    for (int objects : {1, 3}) {
        view.renderObjects = objects;
        CZTContent contents{CDataInterfaceHolder(&data)};
        RecordingCanvas canvas;
        drawPage(canvas, contents, view);
        QStringList numbers;
        for (const SDrawn &d : drawnTexts(canvas))
            if (!d.text.isEmpty() && d.text.front().isDigit())
                numbers << d.text;
        if (objects == 1)
            EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
        else
            EXPECT_EQ(numbers, (QStringList{"1", "17", "30"}));
        // Numberless lines get no dots.
        EXPECT_TRUE(findDrawn(drawnTexts(canvas), QStringLiteral("Heading")));
        EXPECT_FALSE(findDrawn(drawnTexts(canvas), QStringLiteral("Heading.")));
    }
}

TEST(ContentsPages, LineBreaksBecomeSpacesAndLaterPagesContinue)
{
    CBookPubData data;
    data.paper = {8.5, 3.0};
    for (int i = 0; i < 40; ++i)
        data.lines.push_back({1, QStringLiteral("Line\r\n%1\rA\nB").arg(i), 1, {1000}});
    CBookView view;
    view.subChartPages[1000] = 2;
    CZTContent contents{CDataInterfaceHolder(&data)};
    const int rows = contents.GetRowsPerPage();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(contents.GetPageCount(false), (40 + rows - 1) / rows);
    view.elementPage = 1;
    RecordingCanvas canvas;
    drawPage(canvas, contents, view);
    const auto drawn = drawnTexts(canvas);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text, QStringLiteral("Contents Continued"));
    EXPECT_TRUE(findDrawn(drawn, QStringLiteral("Line %1 A B.").arg(rows)));
}

// ---- the cover -------------------------------------------------------------------------------

TEST(CoverPage, BandsTrimTheTitleOnlyOnATallPage)
{
    for (double height : {2.5 + 0.5, 5.0 + 0.5}) { // publish rectangles of 2.5 and 5 inches
        CBookPubData data;
        data.paper = {6.0, height};
        data.margins = {0.25, 0.25, 0.25, 0.25};
        data.minMargins = {};
        data.coverTexts[0] = QStringLiteral("Title");
        data.coverTexts[1] = QStringLiteral("Upper");
        data.coverTexts[2] = QStringLiteral("Lower");
        CZTCover cover{CDataInterfaceHolder(&data)};
        CBookView view;
        RecordingCanvas canvas;
        drawPage(canvas, cover, view);
        const auto drawn = drawnTexts(canvas);
        const SDrawn *title = findDrawn(drawn, QStringLiteral("Title"));
        ASSERT_TRUE(findDrawn(drawn, QStringLiteral("Upper")));
        ASSERT_TRUE(findDrawn(drawn, QStringLiteral("Lower")));
        ASSERT_TRUE(title);
        const CDRect publish = cover.GetPublishRect();
        const double tall = publish.bottom - publish.top;
        EXPECT_NEAR(title->rect.bottom - title->rect.top, tall > 3.0 ? tall - 3.0 : tall, 1e-3);
        EXPECT_EQ(cover.GetPageCount(false), 1);
    }
}

TEST(CoverPage, APictureFillsThePaperOnlyForPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cover.png"));
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(path));
    for (EIPTarget target : {iptPrinter, iptPdf}) {
        CBookPubData data;
        data.target = target;
        data.coverPicture = path;
        CZTCover cover{CDataInterfaceHolder(&data)};
        CBookView view;
        RecordingCanvas canvas;
        drawPage(canvas, cover, view);
        const QString expected = target == iptPdf ? QStringLiteral("[0,0 8.5x11]")
                                                  : QStringLiteral("[0.75,0.75 6.5x9]");
        EXPECT_TRUE(canvas.text().contains(QStringLiteral("drawImage")));
        EXPECT_TRUE(canvas.text().contains(expected)) << canvas.text().toStdString();
    }
    // A picture that is missing is skipped; the title is still drawn.
    CBookPubData data;
    data.coverPicture = dir.filePath(QStringLiteral("missing.png"));
    data.coverTexts[0] = QStringLiteral("Title");
    CZTCover cover{CDataInterfaceHolder(&data)};
    CBookView view;
    RecordingCanvas canvas;
    drawPage(canvas, cover, view);
    EXPECT_FALSE(canvas.text().contains(QStringLiteral("drawImage")));
    EXPECT_TRUE(findDrawn(drawnTexts(canvas), QStringLiteral("Title")));
}

// ---- the printable page element --------------------------------------------------------------

TEST(PrintElement, PublishRectangleAndPageKinds)
{
    CBookPubData data;
    data.margins = {1.0, 0.5, 1.0, 0.5};
    data.minMargins = {0.25, 0.75, 0.25, 0.25}; // a minimum above the margin: raised to 0
    CZTPrintElem page{CDataInterfaceHolder(&data)};
    const CDRect rect = page.GetPublishRect();
    EXPECT_DOUBLE_EQ(rect.left, 0.75);
    EXPECT_DOUBLE_EQ(rect.top, 0.0);
    EXPECT_DOUBLE_EQ(rect.right - rect.left, 6.5);
    EXPECT_DOUBLE_EQ(rect.bottom - rect.top, 10.0);
    EXPECT_EQ(page.GetPageType(), eptChartPage);
    EXPECT_EQ(page.GetType(), 0);
    EXPECT_TRUE(page.IsBookModeLayout());

    const CDRect fixed(1, 2, 3, 4);
    CZTPrintElem fixedPage{CDataInterfaceHolder(&data), nullptr, &fixed};
    EXPECT_DOUBLE_EQ(fixedPage.GetPublishRect().bottom, 4.0);
    CZTPrintElem copy(fixedPage);
    EXPECT_DOUBLE_EQ(copy.GetPublishRect().top, 2.0);

    CZTPrintElem empty;
    EXPECT_DOUBLE_EQ(empty.GetPublishRect().right, 0.0);
    CZTCover cover{CDataInterfaceHolder(&data)};
    EXPECT_EQ(cover.GetPageType(), eptCover);
    EXPECT_EQ(cover.GetName(), QStringLiteral("Cover"));
    EXPECT_EQ(CZTContent{CDataInterfaceHolder(&data)}.GetPageType(), eptContents);
}

TEST(PrintElement, LinkRectanglesFlipOnPdfPages)
{
    for (EIPTarget target : {iptPrinter, iptPdf}) {
        CBookPubData data;
        data.target = target;
        CZTPrintElem page{CDataInterfaceHolder(&data)};
        RecordingCanvas canvas;
        canvas.setWorldTransform(zt::gfx::Matrix::translation(0.5, 0.25));
        canvas.setPageScale(2.0);
        const CDRect out = page.GetPFDRect(&canvas, {1.0, 1.0, 2.0, 3.0});
        EXPECT_DOUBLE_EQ(out.left, 3.0);
        EXPECT_DOUBLE_EQ(out.right, 5.0);
        EXPECT_DOUBLE_EQ(out.top, target == iptPdf ? 11.0 - 2.5 : 2.5);
        EXPECT_DOUBLE_EQ(out.bottom, target == iptPdf ? 11.0 - 6.5 : 6.5);
    }
}

TEST(PrintElement, ACentreTextAloneTakesTheFullWidth)
{
    struct SCase
    {
        const char *left;
        bool full;
    };
    for (const SCase c : {SCase{"", true}, SCase{"Left <page>", false}}) {
        CBookPubData data;
        data.titleStyle = BookText("Arial", 10);
        data.headerFooter[1] = QString::fromLatin1(c.left);
        data.headerFooter[2] = QStringLiteral("Centre of the header, page <page> of <pages>");
        data.headerFooter[5] = QStringLiteral("Footer");
        CZTPrintElem page{CDataInterfaceHolder(&data)};
        page.HeaderFooterLayout();
        // Measured for page 100 of 100, so that three-digit numbers fit when drawn.
        ASSERT_EQ(data.askedPages.size(), 6u);
        for (const auto &asked : data.askedPages)
            EXPECT_EQ(asked, (std::pair<int, int>{100, 100}));
        EXPECT_EQ(page.GetPbFullCenterHeader(), c.full);
        EXPECT_TRUE(page.GetPbFullCenterFooter());
        EXPECT_GT(page.GetPbHeaderHeight(), 0.0);
        EXPECT_GT(page.GetPbFooterHeight(), 0.0);
        EXPECT_NEAR(page.GetHeaderHeightAbove(), page.GetPbHeaderHeight() * 0.5, 1e-9);
        // Laid out again with nothing to measure, the bands keep their heights.
        const double header = page.GetPbHeaderHeight();
        data.headerFooter[2].clear();
        page.HeaderFooterLayout();
        EXPECT_DOUBLE_EQ(page.GetPbHeaderHeight(), header);
    }
}

TEST(PrintElement, ThePageBackgroundFillsThePublishRectOrThePdfPaper)
{
    for (EIPTarget target : {iptPrinter, iptPdf}) {
        CBookPubData data;
        data.target = target;
        data.background.m_type = bkSimple;
        data.background.m_color = 0x336699;
        CZTPrintElem page{CDataInterfaceHolder(&data)};
        RecordingCanvas canvas;
        page.DrawPage(&canvas, nullptr);
        const QString expected = target == iptPdf ? QStringLiteral("[0,0 8.5x11]")
                                                  : QStringLiteral("[0.75,0.75 6.5x9]");
        EXPECT_TRUE(canvas.text().contains(QStringLiteral("unit=Inch")));
        EXPECT_TRUE(canvas.text().contains(expected)) << canvas.text().toStdString();
    }
}

TEST(PrintElement, GdiCommentsOnlyIntoMetafiles)
{
    CZTPrintElem page;
    CViewInfo screen, metafile;
    metafile.m_dcMetafile = true;
    EXPECT_FALSE(page.IsEnableGDIComment(nullptr));
    EXPECT_FALSE(page.IsEnableGDIComment(&screen));
    EXPECT_TRUE(page.IsEnableGDIComment(&metafile));
}

TEST(PrintElement, ASubChartAddsItsOwnBandTexts)
{
    CBookPubData data;
    data.titleStyle = BookText("Arial", 10);
    data.headerFooter[4] = QStringLiteral("Chart <id>");
    data.subChartOwn[4] = true;
    data.subChartOwn[3] = true; // a text of the sub-chart's alone is drawn too
    CZTPrintElem page{CDataInterfaceHolder(&data)};
    page.HeaderFooterLayout();
    RecordingCanvas canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    const std::int64_t id = 77;
    page.DrawHeaderFooter(&canvas, nullptr, {0.0, 0.0, 8.0, 10.0}, &id);
    const QString log = canvas.text();
    EXPECT_TRUE(log.contains(QStringLiteral("Chart 77"))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Own 77")), 2);
    RecordingCanvas without;
    page.DrawHeaderFooter(&without, nullptr, {0.0, 0.0, 8.0, 10.0}, nullptr);
    EXPECT_FALSE(without.text().contains(QStringLiteral("Own")));
}

TEST(PrintElement, HeadersAndFootersStandInTheirBands)
{
    CBookPubData data;
    data.titleStyle = BookText("Arial", 10);
    data.headerFooter[1] = QStringLiteral("Left");
    data.headerFooter[2] = QStringLiteral("Centre");
    data.headerFooter[6] = QStringLiteral("Page <page> of <pages>");
    CZTPrintElem page{CDataInterfaceHolder(&data)};
    page.HeaderFooterLayout();
    CBookView view;
    view.pageNumber = 4;
    view.pageCount = 9;
    CViewInfo info;
    info.SetBookView(&view);
    RecordingCanvas canvas;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    const CDRect pageRect(0.0, 0.0, 8.0, 10.0);
    page.DrawHeaderFooter(&canvas, &info, pageRect, nullptr);
    const QString log = canvas.text();
    EXPECT_TRUE(log.contains(QStringLiteral("Page 5 of 9"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Left")));
    EXPECT_TRUE(log.contains(QStringLiteral("Centre")));
}

} // namespace kvx::test::PrintPagesTest
