// Printing a grid across pages onto a PDF read back with poppler: the page range and copies,
// collated and not; a column wider than the page narrowed; too many pages refused; Cancel in
// the printing dialog; a cancelled print dialog; the page plan itself.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridPagePlan.h"
#include "Panovex/Grid/GridPrintDialogPort.h"
#include "Panovex/Grid/GridWnd.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintDataHolder.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace kvx::test::GridPrintTest {

/// Answers with the settings it is given and prints into a PDF file.
class CScriptedPrintDialog : public IGridPrintDialog
{
public:
    EAnswer answer = EAnswer::Ok;
    std::function<void(CPrintSettings &)> choose;
    QString file;
    int runs = 0;
    bool hadPrinterCopy = false;
    QStringList progressTexts; ///< the printing dialog's texts as the first page prints

    EAnswer Run(CRequest &request, QPrinter &output) override
    {
        ++runs;
        hadPrinterCopy = request.device != nullptr;
        if (request.device) {
            CPageSettings turned;
            turned.m_paperId = 9;
            turned.m_landscape = true;
            CPrintHelper(request.device.get()).UpdateDevMode(turned);
        }
        if (choose)
            choose(request.settings);
        output.setOutputFormat(QPrinter::PdfFormat);
        output.setOutputFileName(file);
        return answer;
    }
};

/// An application object as a program makes one, lending a printer.
class CTestApplication : public CPrintDataHolder
{
public:
    CTestApplication() { InitInstance(); }
    ~CTestApplication() { ExitInstance(); }
    CTestApplication(const CTestApplication &) = delete;
    CTestApplication &operator=(const CTestApplication &) = delete;
};

struct CInstalled
{
    IGridPrintDialog *before;
    explicit CInstalled(IGridPrintDialog *d)
        : before(IGridPrintDialog::Install(d))
    {}
    ~CInstalled() { IGridPrintDialog::Install(before); }
};

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pagesOf(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

/// The first word "ROW<n>" of each page.
std::vector<int> rowsOnPages(const QString &pdf)
{
    std::vector<int> rows;
    for (const QString &page : run("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'))) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("ROW(\\d+)")).match(page);
        if (m.hasMatch())
            rows.push_back(m.captured(1).toInt());
    }
    return rows;
}

/// A grid of `rows` rows that each need a page of their own, the row's first cell "ROW<n>"
/// (from 1).
void tallRows(CZTGridWnd &grid, int rows, int height = 700)
{
    for (int r = 0; r < rows; ++r)
        grid.SetInnerText(0, r, QStringLiteral("ROW%1").arg(r + 1));
    grid.SetColWidth(0, 0, 120);
    grid.SetRowHeight(0, rows - 1, height);
}

TEST(GridPrint, PageRangeAndCopiesCollatedAndNot)
{
    struct Case
    {
        bool collate;
        std::vector<int> expected;
    };
    for (const Case &c : {Case{true, {2, 3, 2, 3}}, Case{false, {2, 2, 3, 3}}}) {
        QTemporaryDir dir;
        CScriptedPrintDialog dialog;
        dialog.file = dir.filePath("grid.pdf");
        dialog.choose = [&](CPrintSettings &settings) {
            settings.m_allPages = false;
            settings.m_pageList = {2, 3};
            settings.m_copies = 2;
            settings.m_collate = c.collate;
        };
        CInstalled installed(&dialog);
        CZTGridWnd grid;
        tallRows(grid, 5);
        EXPECT_EQ(grid.DoPrintDoc(true, *std::make_unique<QPrinter>()), 1);
        EXPECT_EQ(pagesOf(dialog.file), 4) << c.collate;
        EXPECT_EQ(rowsOnPages(dialog.file), c.expected) << c.collate;
        EXPECT_EQ(grid.PrintSettings().m_copies, 2) << "the choices stay with the grid";
    }
}

TEST(GridPrint, AColumnWiderThanThePageIsNarrowedOnPaper)
{
    QTemporaryDir dir;
    CScriptedPrintDialog dialog;
    dialog.file = dir.filePath("wide.pdf");
    CInstalled installed(&dialog);
    CZTGridWnd grid;
    grid.SetInnerText(0, 0, QStringLiteral("RIGHTEDGE"));
    grid.SetColWidth(0, 0, 5000);
    CZTGridCellProps props;
    props.SetTextAlign(2); // right
    grid.SetCellProps(0, 0, props);
    QPrinter printer;
    ASSERT_EQ(grid.DoPrintDoc(true, printer), 1);
    ASSERT_EQ(pagesOf(dialog.file), 1);
    const QString box = run("pdftotext", {"-bbox", dialog.file, "-"});
    const QRegularExpressionMatch word = QRegularExpression(
        QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>RIGHTEDGE<")).match(box);
    ASSERT_TRUE(word.hasMatch()) << box.toStdString();
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(box);
    ASSERT_TRUE(page.hasMatch());
    EXPECT_LT(word.captured(1).toDouble(), page.captured(1).toDouble());
    EXPECT_GT(word.captured(1).toDouble(), page.captured(1).toDouble() / 2)
        << "right-aligned in the narrowed column";
}

TEST(GridPrint, SeventyThousandPagesAreRefused)
{
    QTemporaryDir dir;
    CScriptedPrintDialog dialog;
    dialog.file = dir.filePath("many.pdf");
    CInstalled installed(&dialog);
    CZTGridWnd grid;
    grid.SetColWidth(0, 0, 100);
    grid.SetInnerText(0, 69999, QStringLiteral("last"));
    grid.SetRowHeight(0, 69999, 2000);
    QPrinter printer;
    EXPECT_EQ(grid.DoPrintDoc(true, printer), 0);
    EXPECT_FALSE(QFile::exists(dialog.file));

    std::vector<int> widths{100};
    std::vector<int> heights(70000, 2000);
    EXPECT_EQ(CGridPagePlan::Make(widths, heights, 0, 0, 700, 1000).result,
              CGridPagePlan::EResult::TooManyPages);
    heights.resize(65535);
    EXPECT_EQ(CGridPagePlan::Make(widths, heights, 0, 0, 700, 1000).PageCount(), 65535);
}

TEST(GridPrint, PagePlanTable)
{
    struct Case
    {
        std::vector<int> widths, heights;
        int pageW, pageH, headerH;
        int columnPages, rowPages;
        std::vector<int> printedWidths;
        int firstOffset;
        const char *why;
    };
    for (const Case &c : {
             Case{{300, 300, 300}, {10, 10}, 700, 100, 0, 2, 1, {300, 300, 300}, 50,
                  "two columns fit, the third starts a page; the first page centred"},
             Case{{900}, {10}, 700, 100, 0, 1, 1, {700}, 0, "a column wider than the page narrowed"},
             Case{{10}, {60, 60, 200}, 700, 100, 20, 1, 3, {10}, 345,
                  "rows packed below the header; a tall row alone"},
         }) {
        const CGridPagePlan plan = CGridPagePlan::Make(c.widths, c.heights, 0, c.headerH, c.pageW, c.pageH);
        ASSERT_EQ(plan.result, CGridPagePlan::EResult::Planned) << c.why;
        EXPECT_EQ(static_cast<int>(plan.columnPages.size()), c.columnPages) << c.why;
        EXPECT_EQ(static_cast<int>(plan.rowPages.size()), c.rowPages) << c.why;
        EXPECT_EQ(plan.widths, c.printedWidths) << c.why;
        EXPECT_EQ(plan.columnPages.front().offset, c.firstOffset) << c.why;
    }
    EXPECT_EQ(CGridPagePlan::Make({10}, {10}, 0, 100, 700, 100).result,
              CGridPagePlan::EResult::NoRoom);
}

TEST(GridPrint, CancelAfterTheFirstPageAbortsTheJob)
{
    QTemporaryDir dir;
    CScriptedPrintDialog dialog;
    dialog.file = dir.filePath("cancel.pdf");
    dialog.choose = [](CPrintSettings &settings) { settings.m_copies = 2; };
    CInstalled installed(&dialog);
    CZTGridWnd grid;
    tallRows(grid, 3);
    int cancelled = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QDialog *>(top);
                progress && progress->objectName() == QStringLiteral("printingDialog")
                && progress->isVisible()) {
                progress->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
                ++cancelled;
            }
        }
    });
    QPrinter printer;
    EXPECT_EQ(grid.DoPrintDoc(true, printer), 0) << "a cancelled job is no printed one";
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(CZTPrintingDialog::UserAbort());
    EXPECT_EQ(pagesOf(dialog.file), 1) << "no page after the first";
}

TEST(GridPrint, ACancelledOrMissingDialogLeavesPrinterAndSettings)
{
    CTestApplication application;
    auto made = std::make_unique<CFakePrinterDevice>();
    CFakePrinterDevice *remembered = made.get();
    application.SetPrintData(std::move(made));

    QTemporaryDir dir;
    CScriptedPrintDialog dialog;
    dialog.file = dir.filePath("none.pdf");
    dialog.answer = IGridPrintDialog::EAnswer::Cancel;
    dialog.choose = [](CPrintSettings &settings) { settings.m_copies = 9; };
    CZTGridWnd grid;
    tallRows(grid, 2);
    QPrinter printer;
    EXPECT_EQ(grid.DoPrintDoc(true, printer), 0) << "no dialog installed";
    {
        CInstalled installed(&dialog);
        EXPECT_EQ(grid.DoPrintDoc(true, printer), 0);
        EXPECT_EQ(dialog.runs, 1);
        EXPECT_TRUE(dialog.hadPrinterCopy) << "the dialog works on a copy";
    }
    EXPECT_EQ(grid.PrintSettings().m_copies, 1);
    EXPECT_EQ(application.GetPrintData(), remembered);
    EXPECT_FALSE(remembered->Profile().m_landscape);
    EXPECT_FALSE(QFile::exists(dialog.file));

    // Closed in its close-only mode: the choices are kept, nothing printed.
    dialog.answer = IGridPrintDialog::EAnswer::CloseOnly;
    CInstalled installed(&dialog);
    EXPECT_EQ(grid.DoPrintDoc(true, printer), 0);
    EXPECT_EQ(grid.PrintSettings().m_copies, 9);
    ASSERT_NE(application.GetPrintData(), remembered) << "the dialog's printer is remembered";
    CPageSettings read;
    ASSERT_TRUE(CPrintHelper().UpdatePageSettings(read, nullptr));
    EXPECT_TRUE(read.m_landscape);
    EXPECT_FALSE(QFile::exists(dialog.file));
}

TEST(GridPrint, AJobThatCannotStartIsReportedAndAnswersNothingPrinted)
{
    zt::test::RecordingPrompter prompter;
    QTemporaryDir dir;
    CScriptedPrintDialog dialog;
    dialog.file = dir.filePath("missing/folder/grid.pdf");
    CInstalled installed(&dialog);
    CZTGridWnd grid;
    tallRows(grid, 2);
    QPrinter printer;
    EXPECT_EQ(grid.DoPrintDoc(true, printer), 0);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().text, QStringLiteral("Failed to start printing."));
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(grid.PreparedPageCount(), 0) << "the prepared pages let go";
}

TEST(GridPrint, TheHeaderRowIsOnEveryPageAndTheProgressDialogTellsThePage)
{
    QTemporaryDir dir;
    CScriptedPrintDialog dialog;
    dialog.file = dir.filePath("headers.pdf");
    CInstalled installed(&dialog);
    CZTGridWnd grid;
    grid.setWindowTitle(QStringLiteral("Staff"));
    tallRows(grid, 3);
    grid.SetHeaderText(0, QStringLiteral("HEADING"));
    grid.SetHeaderHeight(24);
    QStringList texts;
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *progress = dynamic_cast<CZTPrintingDialog *>(top)) {
                texts << progress->Text(CZTPrintingDialog::idDocument)
                      << progress->Text(CZTPrintingDialog::idPage);
                EXPECT_FALSE(grid.isEnabled()) << "the grid is disabled while it prints";
            }
        }
    });
    QPrinter printer;
    ASSERT_EQ(grid.DoPrintDoc(true, printer), 1);
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(texts, (QStringList{"Staff", "Page 1"}));
    const QStringList pages = run("pdftotext", {dialog.file, "-"}).split(QLatin1Char('\f'));
    int withHeading = 0;
    for (const QString &page : pages)
        withHeading += page.contains(QStringLiteral("HEADING")) ? 1 : 0;
    EXPECT_EQ(pagesOf(dialog.file), 3);
    EXPECT_EQ(withHeading, 3);
    EXPECT_EQ(rowsOnPages(dialog.file), (std::vector<int>{1, 2, 3}));
}

} // namespace kvx::test::GridPrintTest
