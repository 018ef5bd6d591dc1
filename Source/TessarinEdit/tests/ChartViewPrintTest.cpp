// Printing from the chart view: a chart laid out on two pages and a book (cover, contents,
// chart pages) printed to PDF through the view's print loop, on the page of the application's
// (fake) printer. The PDF tools tell the page count, paper size and orientation of the pages,
// and the rendered pages show the boxes where the layout and the page grid put them.

#include "ChartViewTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/tests/ApplicationPrinter.h"
#include "Tessarin/tests/BookPagesFixture.h"
#include "TessarinEdit/View/ZTPrintPaper.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kvx::test::ChartViewPrintTest {

constexpr double kPointsPerInch = 72.0;
constexpr int kRenderDpi = 150;

/// What the PDF tools tell of a printed file.
struct SPdfFacts
{
    int pages = 0;
    std::vector<QSizeF> sizes;    ///< points, of each page
    std::vector<QImage> rendered; ///< each page at kRenderDpi
};

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<SPdfFacts> readPdf(const QString &file, const QString &folder)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    if (info.isEmpty())
        return std::nullopt;
    SPdfFacts facts;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto pageMatch = pages.match(info);
    if (!pageMatch.hasMatch())
        return std::nullopt;
    facts.pages = pageMatch.captured(1).toInt();
    const QString sized = runTool(QStringLiteral("pdfinfo"),
                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QString::number(facts.pages), file});
    static const QRegularExpression size(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"),
        QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(sized); it.hasNext();) {
        const auto match = it.next();
        facts.sizes.push_back(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
    }
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kRenderDpi),
                                         QStringLiteral("-png"), file, prefix});
    for (int page = 1; page <= facts.pages; ++page) {
        // pdftoppm numbers its files with as many digits as the last page needs.
        const int digits = QString::number(facts.pages).size();
        const QString name =
            prefix + QStringLiteral("-%1.png").arg(page, digits, 10, QLatin1Char('0'));
        facts.rendered.push_back(QImage(name));
    }
    return facts;
}

/// The view's book printed to a PDF file in `folder`.
std::optional<SPdfFacts> printToPdf(CZTView &view, const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (!view.PrintPages(printer))
        return std::nullopt;
    return readPdf(file, folder);
}

/// Stores `setup` on the chart's sub-chart as the page setup dialog does: one undoable edit
/// of the sub-chart's style.
void storeSetup(CGeneratedChart &org, const CPageSettings &setup)
{
    auto *sub = dynamic_cast<CSubChart *>(org.subChart.Get());
    ASSERT_NE(sub, nullptr);
    CDoingScope step(org.project.Get());
    XPropAuto<CSubChartStyleProp> style(CPageSettings::StyleMembers);
    setup.WriteToSubChartStyle(style);
    sub->SetProp(&style);
}

/// The fill every box is given, so that the printed pages show where the boxes are.
constexpr std::uint32_t kBoxFill = 0x707070;
bool isBoxFill(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0x70) < 12 && std::abs(qGreen(pixel) - 0x70) < 12 &&
           std::abs(qBlue(pixel) - 0x70) < 12;
}

/// Gives every box of the chart the grey fill, as the box style edit of the boxes does.
void fillBoxes(CGeneratedChart &org)
{
    CDoingScope step(org.project.Get());
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = kBoxFill;
        position->SetProp(&look);
    }
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

/// Where a printed page shows the chart's rectangle `rect` (inches): the page grid of a fit
/// to `across` pages by rows, placed inside the page margins from the page's corner.
struct SPagePlacement
{
    double scale = 1;
    CDPoint origin;
    CDSize step;
    CDRect margins;
    int across = 1;

    /// On page `index` (from 0), in pixels of the rendering.
    QRectF OnPage(const CDRect &rect, int index) const
    {
        const int row = index / across, column = index % across;
        auto x = [&](double at) {
            return (margins.left + scale * (at - origin.x - column * step.cx)) * kRenderDpi;
        };
        auto y = [&](double at) {
            return (margins.top + scale * (at - origin.y - row * step.cy)) * kRenderDpi;
        };
        return QRectF(QPointF(x(rect.left), y(rect.top)), QPointF(x(rect.right), y(rect.bottom)));
    }
};

/// Whether a pixel carries ink.
bool isInked(QRgb pixel)
{
    return qGray(pixel) < 235;
}

/// A box where `at` says: its fill just inside each corner, and none just outside each side
/// where the layout puts no other box (`others`, on the same page).
void expectBoxAt(const QImage &image, const QRectF &at, const std::vector<QRectF> &others)
{
    const int left = int(std::ceil(at.left())) + 2, right = int(at.right()) - 2;
    const int top = int(std::ceil(at.top())) + 2, bottom = int(at.bottom()) - 2;
    EXPECT_TRUE(isBoxFill(image.pixel(left, top))) << "top left";
    EXPECT_TRUE(isBoxFill(image.pixel(right, top))) << "top right";
    EXPECT_TRUE(isBoxFill(image.pixel(left, bottom))) << "bottom left";
    EXPECT_TRUE(isBoxFill(image.pixel(right, bottom))) << "bottom right";
    const QPointF c = at.center();
    const QPointF outside[] = {{c.x(), at.top() - 3},
                               {c.x(), at.bottom() + 3},
                               {at.left() - 3, c.y()},
                               {at.right() + 3, c.y()}};
    for (const QPointF &p : outside) {
        const bool inOther = std::any_of(others.begin(), others.end(), [&](const QRectF &o) {
            return o.adjusted(-1, -1, 1, 1).contains(p);
        });
        if (!inOther && image.rect().contains(p.toPoint())) {
            EXPECT_FALSE(isBoxFill(image.pixel(p.toPoint())))
                << "outside at " << p.x() << "," << p.y();
        }
    }
}

/// Checks the chart's boxes on its printed pages (`images` from `first` on, a fit to `across`
/// by `down` pages, not centred): each box wholly on a page where the layout and the page grid
/// put it. `found` gets how many boxes each page showed.
void expectBoxesOnPages(CTessarin &chart, int across, int down, const std::vector<QImage> &images,
                        std::size_t first, std::vector<int> &found)
{
    // The page grid: one scale fitting the chart's content (without its view and print
    // margins) to the pages, from the page margins.
    const CZTPrintInfo *info = chart.GetZTPrintInfo(false);
    ASSERT_NE(info, nullptr);
    SPagePlacement placement;
    placement.across = across;
    placement.margins = info->m_margins;
    chart.Geometry().RemoveViewAndPrintMargins();
    placement.origin = chart.Geometry().GetOrigin();
    const CDSize drawn = chart.Geometry().GetSizeWithoutViewMargins(false);
    chart.Geometry().RestoreViewAndPrintMargins();
    const CDSize real = info->GetRealPrintSize();
    placement.scale = std::min(across * real.cx / drawn.cx, down * real.cy / drawn.cy);
    placement.step = CDSize(real.cx / placement.scale, real.cy / placement.scale);

    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    const QRectF room(info->m_margins.left * kRenderDpi, info->m_margins.top * kRenderDpi,
                      real.cx * kRenderDpi, real.cy * kRenderDpi);
    found.assign(std::size_t(across * down), 0);
    for (int page = 0; page < across * down; ++page) {
        ASSERT_LT(first + std::size_t(page), images.size());
        const QImage &image = images[first + std::size_t(page)];
        ASSERT_FALSE(image.isNull());
        std::vector<QRectF> onPage;
        for (CZTBox *box : boxes)
            onPage.push_back(placement.OnPage(box->GetDrawRect(), page));
        for (const QRectF &at : onPage) {
            // A box wholly on this page's printable part, big enough to look inside.
            if (!room.adjusted(4, 4, -4, -4).contains(at) || at.height() < 10 || at.width() < 10)
                continue;
            SCOPED_TRACE(testing::Message()
                         << "page " << page + 1 << ", box at " << at.left() << "," << at.top()
                         << " " << at.width() << "x" << at.height());
            expectBoxAt(image, at, onPage);
            ++found[std::size_t(page)];
        }
    }
}

TEST(ChartViewPrint, AChartOnTwoPagesPrintsOnThePrintersPaperWithItsBoxesInPlace)
{
    struct Case
    {
        const char *what;
        short paperId;
        bool landscape;
        double width, height; ///< points of the printed page
    };
    const Case cases[] = {
        {"A4 portrait", 9, false, 595.28, 841.89},
        {"letter landscape", 1, true, 792, 612},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CFakePrinterDevice printer; // A4, a quarter inch it cannot print on each side
        const ApplicationPrinter application(&printer);
        CGeneratedChart org(60);
        ASSERT_TRUE(org.built);
        fillBoxes(org);
        CPageSettings setup;
        setup.m_paperId = c.paperId;
        setup.m_landscape = c.landscape;
        setup.m_paperSize = CZTPrintPaper::GetPrinterPageSize(c.paperId);
        if (c.landscape)
            setup.m_paperSize = CDSize(setup.m_paperSize.cy, setup.m_paperSize.cx);
        setup.m_margins = CDRect(0.75, 0.5, 0.75, 0.5);
        setup.m_fitToPages = true;
        setup.m_centerHorizontally = false;
        setup.m_centerVertically = false;
        // Fitted to two pages along the chart's longer side (beside the page's shape): two
        // pages across for a chart wider than the page, else two down.
        CDSize laidOut;
        {
            CTessarin probe(org.subChart.Get());
            probe.Init();
            laidOut = probe.Geometry().GetSizeWithoutViewMargins(false);
            laidOut -= CDSize(1.5, 1.0); // less the print margins, as the page grid takes it
        }
        const CDSize room(setup.m_paperSize.cx - 1.5, setup.m_paperSize.cy - 1.0);
        const bool across = laidOut.cx / laidOut.cy > room.cx / room.cy;
        setup.m_pagesAcross = across ? 2 : 1;
        setup.m_pagesDown = across ? 1 : 2;
        storeSetup(org, setup);

        CZTView view;
        view.resize(420, 320);
        view.OnInitialUpdate();
        view.Init(org.subChart.Get());
        CTessarin *chart = view.GetTessarin();
        ASSERT_NE(chart, nullptr);
        // The screen's zoom is not the printer's: pages print at the print scale.
        view.ZoomCommands().DoSetZoomLevel(2.0);
        EXPECT_DOUBLE_EQ(view.GetZoomLevel(), 2.0);
        CPageSettings read;
        ASSERT_TRUE(view.GetPageSettings(&read));
        EXPECT_EQ(read.m_landscape, c.landscape);
        EXPECT_EQ(read.m_paperId, c.paperId) << "the printer was given the chart's paper";
        const CZTPrintInfo *grid = chart->GetZTPrintInfo(false);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(view.GetCountPages(), 2)
            << "chart " << laidOut.cx << " x " << laidOut.cy << ", grid " << grid->m_pagesAcross
            << " x " << grid->m_pagesDown;

        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const auto pdf = printToPdf(view, folder.path());
        ASSERT_TRUE(pdf);
        EXPECT_EQ(pdf->pages, 2);
        ASSERT_EQ(pdf->sizes.size(), 2u);
        for (const QSizeF &size : pdf->sizes) {
            EXPECT_NEAR(size.width(), c.width, 0.5);
            EXPECT_NEAR(size.height(), c.height, 0.5);
        }
        ASSERT_EQ(pdf->rendered.size(), 2u);
        EXPECT_EQ(view.GetPageNumber(), 0) << "the view shows the page it showed";

        // Each page shows the boxes it holds of the chart.
        std::vector<int> found;
        expectBoxesOnPages(*chart, setup.m_pagesAcross, setup.m_pagesDown, pdf->rendered, 0, found);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_GE(found[0], 2) << "boxes on the first page";
        EXPECT_GE(found[1], 2) << "boxes on the second page";
        // The paper outside the page margins stays white.
        for (const QImage &image : pdf->rendered) {
            EXPECT_TRUE(isWhite(image.pixel(3, 3)));
            EXPECT_TRUE(isWhite(image.pixel(image.width() - 4, image.height() - 4)));
        }
    }
}

TEST(ChartViewPrint, ABookPrintsItsCoverContentsAndChartPagesOnThePrintersPage)
{
    CFakePrinterDevice printer;
    const ApplicationPrinter application(&printer);
    CBookPubData data;
    data.coverTexts[0] = QStringLiteral("Organisation");
    data.lines = {{1, QStringLiteral("The organisation"), 1, {}}};
    const CDataInterfaceHolder holder(&data);
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    fillBoxes(org);
    // The chart's page setup: letter, upright, on one page.
    CPageSettings setup;
    setup.m_paperId = 1;
    setup.m_landscape = false;
    setup.m_paperSize = CDSize(8.5, 11);
    setup.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    setup.m_fitToPages = true;
    setup.m_centerHorizontally = false;
    setup.m_centerVertically = false;
    storeSetup(org, setup);

    CZTView view;
    view.OnInitialUpdate();
    view.AddRenderObject(new CZTCover(holder));
    view.AddRenderObject(new CZTContent(holder));
    auto *chart = new CTessarin(org.subChart.Get(), nullptr, holder, nullptr);
    chart->Init();
    view.AddRenderObject(chart);
    const int pages = view.GetCountPages();
    ASSERT_EQ(pages, 3);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto pdf = printToPdf(view, folder.path());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, pages);
    ASSERT_EQ(int(pdf->sizes.size()), pages);
    ASSERT_EQ(int(pdf->rendered.size()), pages);
    EXPECT_EQ(printer.Profile().m_paperId, 1) << "the chart's setup reached the printer";
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_NEAR(pdf->sizes[std::size_t(page)].width(), 612, 0.5);
        EXPECT_NEAR(pdf->sizes[std::size_t(page)].height(), 792, 0.5);
        // Every page printed something, and nothing on the paper's edge.
        const QImage &image = pdf->rendered[std::size_t(page)];
        ASSERT_FALSE(image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                inked += isInked(image.pixel(x, y));
        EXPECT_GT(inked, 20);
        EXPECT_TRUE(isWhite(image.pixel(2, 2)));
    }
    // The chart's page shows its boxes where the layout put them, inside its margins.
    std::vector<int> found;
    expectBoxesOnPages(*chart, 1, 1, pdf->rendered, std::size_t(pages - 1), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GE(found[0], 3);
}

/// A view that tells what its drawings take from the chart's print choices.
class CChoicesView : public CZTView
{
public:
    using CZTView::ApplyPrintChoices;
};

/// A publishing run that prints pages (or not), with its option 1048 on or off.
class CPrintRun : public CBookPubData
{
public:
    int target = iptPrinter;
    bool commentsOptionOff = false;
    int GetPublishTarget() override { return target; }
    bool IsPublishOptionOff(int option) override
    {
        return option == 1048 ? commentsOptionOff : false;
    }
};

TEST(ChartViewPrint, CommentsAndMarginsFollowThePrintChoicesOfTheChartAndThePublication)
{
    struct Case
    {
        const char *what;
        bool printing;
        std::optional<int> target; ///< the run's target kind; none without a run
        bool optionOff;
        bool commentsStored; ///< the page setup prints comments
        bool drawComments;
        bool marginsOut;
    };
    const Case cases[] = {
        {"the screen without a run keeps its comments", false, std::nullopt, false, false, true,
         false},
        {"printing: comments as stored (on)", true, std::nullopt, false, true, true, true},
        {"printing: comments as stored (off)", true, std::nullopt, false, false, false, true},
        {"a print run with the option on leaves comments out", true, iptPrinter, false, true, false,
         true},
        {"a print run shown on the screen too", false, iptPrinter, false, true, false, true},
        {"a print run with the option off: as stored", true, iptPrinter, true, true, true, true},
        {"a PDF run printed: as stored", true, iptPdf, false, true, true, true},
        {"a PDF run on the screen keeps its comments", false, iptPdf, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CFakePrinterDevice printer;
        const ApplicationPrinter application(&printer);
        CGeneratedChart org(8);
        ASSERT_TRUE(org.built);
        CPageSettings setup;
        setup.m_printCommentsAsDisplayed = c.commentsStored;
        storeSetup(org, setup);
        CPrintRun run;
        run.target = c.target.value_or(iptPrinter);
        run.commentsOptionOff = c.optionOff;
        CChoicesView view;
        view.OnInitialUpdate();
        auto *chart =
            new CTessarin(org.subChart.Get(), nullptr,
                          c.target ? CDataInterfaceHolder(&run) : CDataInterfaceHolder(), nullptr);
        chart->Init();
        view.AddRenderObject(chart);
        CViewInfo info;
        EXPECT_EQ(view.ApplyPrintChoices(info, c.printing), c.marginsOut);
        EXPECT_EQ(info.IsDrawComments(), c.drawComments);
    }
}

TEST(ChartViewPrint, WithoutAChartOrPagesThereIsNothingToPrint)
{
    CZTView view;
    CPageSettings settings;
    settings.m_paperId = 5;
    EXPECT_FALSE(view.GetPageSettings(&settings));
    EXPECT_EQ(settings.m_paperId, 5);
    EXPECT_EQ(view.GetCountPages(), 0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir folder;
    printer.setOutputFileName(QDir(folder.path()).filePath(QStringLiteral("none.pdf")));
    EXPECT_FALSE(view.PrintPages(printer));
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
}

TEST(ChartViewPrint, PaperCodesAndTheFloatingPointReset)
{
    struct Case
    {
        short paperId;
        CDSize size;
    };
    const Case cases[] = {{9, CDSize(210 / 25.4, 297 / 25.4)},
                          {75, CDSize(11, 8.5)},
                          {0, CDSize(8.5, 11)},
                          {50, CDSize(8.5, 11)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paperId);
        EXPECT_NEAR(CZTPrintPaper::GetPrinterPageSize(c.paperId).cx, c.size.cx, 1e-9);
        EXPECT_NEAR(CZTPrintPaper::GetPrinterPageSize(c.paperId).cy, c.size.cy, 1e-9);
    }
    // A driver that leaves another rounding behind: the reset brings nearest back.
    std::fesetround(FE_UPWARD);
    CZTPrintPaper::Reset87();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

} // namespace kvx::test::ChartViewPrintTest
