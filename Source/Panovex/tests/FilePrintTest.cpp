// The generic print command of a view other than the chart's, on a small view that prints
// numbered pages into a PDF file: its pages, a range of them (cut to the view's pages), a view
// that ends early or has fewer pages than it said, the print dialog offering the view's pages
// (a cancel prints nothing), a cancel while printing leaves the former file as it was, and a
// job that cannot start says so.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Panovex/Printing/FilePrint.h"
#include "Panovex/Printing/PrintableView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test::FilePrintTest {

/// A view of `pages` pages, each drawn as its number; it records the pages it drew.
class CNumberedPagesView : public QWidget, public IPrintableView
{
public:
    explicit CNumberedPagesView(unsigned pages, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_pages(pages)
    {
        if (!parent)
            setWindowTitle(QStringLiteral("Numbered pages"));
    }

    QWidget *PrintWindow() override { return this; }
    QString PrintDocTitle() const override { return docTitle; }
    bool OnPreparePrinting(CFilePrintInfo &info) override
    {
        info.m_nMaxPage = m_pages;
        return m_pages > 0;
    }
    void OnBeginPrinting(QPrinter &, CFilePrintInfo &) override { ++begun; }
    void OnEndPrinting(QPrinter &, CFilePrintInfo &) override { ++ended; }
    void OnPrint(QPainter &painter, CFilePrintInfo &info) override
    {
        drawn.push_back(info.m_nCurPage);
        EXPECT_FALSE(info.m_rectDraw.isEmpty());
        QFont font = painter.font();
        font.setPointSize(48);
        painter.setFont(font);
        painter.drawText(info.m_rectDraw, Qt::AlignCenter, QString::number(info.m_nCurPage));
        if (info.m_nCurPage == lastPageAt)
            info.m_nMaxPage = info.m_nCurPage;
        if (info.m_nCurPage == endAt)
            info.m_bContinuePrinting = false;
        if (info.m_nCurPage == cancelAt)
            CZTPrintingDialog::SetUserAbort(true);
    }

    std::vector<unsigned> drawn;
    QString docTitle;
    unsigned lastPageAt = 0; // the view finds it has no more pages after this one
    unsigned endAt = 0;      // the view ends the job after this page
    unsigned cancelAt = 0;   // the user cancels while this page prints
    int begun = 0;
    int ended = 0;

private:
    unsigned m_pages;
};

/// The number of pages pdfinfo reads in `file`; -1 when it cannot read it.
int pdfPageCount(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class FilePrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file());
        CZTPrintingDialog::SetUserAbort(false);
    }
    void TearDown() override { CZTPrintingDialog::SetUserAbort(false); }
    QString file() const { return folder.filePath(QStringLiteral("Output.pdf")); }

    QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};
    zt::test::RecordingPrompter prompter;
};

TEST_F(FilePrint, TheViewsPagesOrTheRangeOfThemPrintInOrder)
{
    const struct
    {
        const char *name;
        int from, to; // the printer's range; 0, 0 for all pages
        unsigned lastPageAt, endAt;
        std::vector<unsigned> printed;
    } cases[] = {
        {"all pages", 0, 0, 0, 0, {1, 2, 3, 4}},
        {"a range", 2, 3, 0, 0, {2, 3}},
        {"one page", 4, 4, 0, 0, {4}},
        {"a range past the last page", 3, 9, 0, 0, {3, 4}},
        {"fewer pages than the view said", 0, 0, 2, 0, {1, 2}},
        {"the view ends the job", 2, 4, 0, 3, {2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CNumberedPagesView view(4);
        view.lastPageAt = c.lastPageAt;
        view.endAt = c.endAt;
        printer.setPrintRange(c.from ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(c.from, c.to);
        QFile::remove(file());
        ASSERT_TRUE(doMFCFilePrint(view, printer, true));
        EXPECT_EQ(view.drawn, c.printed);
        EXPECT_EQ(pdfPageCount(file()), int(c.printed.size()));
        EXPECT_EQ(view.begun, 1);
        EXPECT_EQ(view.ended, 1);
        EXPECT_EQ(printer.docName(), QStringLiteral("Numbered pages"));
        EXPECT_EQ(printer.outputFileName(), file());
    }
    // A range that starts past the view's pages prints nothing.
    CNumberedPagesView view(4);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(7, 9);
    QFile::remove(file());
    EXPECT_FALSE(doMFCFilePrint(view, printer, true));
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(prompter.ModalRuns(), 0) << "a direct print shows no dialog";
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "nothing half-written stays behind";
}

TEST_F(FilePrint, ThePrintDialogOffersTheViewsPagesAndItsCancelPrintsNothing)
{
    CNumberedPagesView view(3);
    int minPage = -1;
    int maxPage = -1;
    bool accept = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto *print = dynamic_cast<QPrintDialog *>(&dialog);
        ASSERT_NE(print, nullptr);
        minPage = print->minPage();
        maxPage = print->maxPage();
        if (accept)
            dialog.accept();
        else
            dialog.reject();
    });
    EXPECT_FALSE(doMFCFilePrint(view, printer, false));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 3);
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_EQ(view.begun, 0);
    EXPECT_FALSE(QFile::exists(file()));

    accept = true;
    ASSERT_TRUE(doMFCFilePrint(view, printer, false));
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_EQ(view.drawn, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(pdfPageCount(file()), 3);

    // A view without pages prints nothing and asks nothing.
    CNumberedPagesView empty(0);
    EXPECT_FALSE(doMFCFilePrint(empty, printer, false));
    EXPECT_EQ(prompter.ModalRuns(), 2);
}

TEST_F(FilePrint, TheJobIsNamedAfterTheDocumentOrElseTheViewsFrame)
{
    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Frame title"));
    QWidget inner(&frame);
    const struct
    {
        const char *docTitle;
        const char *named;
    } cases[] = {
        {"", "Frame title"},
        {"Report.ztx", "Report.ztx"},
    };
    for (const auto &c : cases) {
        CNumberedPagesView view(1, &inner);
        view.docTitle = QString::fromLatin1(c.docTitle);
        ASSERT_TRUE(doMFCFilePrint(view, printer, true));
        EXPECT_EQ(printer.docName(), QString::fromLatin1(c.named));
        EXPECT_TRUE(frame.isEnabled()) << "the frame is enabled again";
    }
}

TEST_F(FilePrint, ACancelWhilePrintingLeavesTheFormerFileAsItWas)
{
    {
        QFile former(file());
        ASSERT_TRUE(former.open(QIODevice::WriteOnly));
        former.write("the former file");
    }
    CNumberedPagesView view(5);
    view.cancelAt = 2;
    EXPECT_FALSE(doMFCFilePrint(view, printer, true));
    EXPECT_EQ(view.drawn, (std::vector<unsigned>{1, 2})) << "the job stops at the cancel";
    EXPECT_EQ(view.ended, 1);
    QFile former(file());
    ASSERT_TRUE(former.open(QIODevice::ReadOnly));
    EXPECT_EQ(former.readAll(), QByteArray("the former file"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "nothing half-written stays behind";
}

TEST_F(FilePrint, AJobThatCannotStartSaysSoAndPrintsNothing)
{
    CNumberedPagesView view(2);
    printer.setOutputFileName(folder.filePath(QStringLiteral("no such folder/Output.pdf")));
    EXPECT_FALSE(doMFCFilePrint(view, printer, true));
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_EQ(view.begun, 1);
    EXPECT_EQ(view.ended, 1);
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts.front().text,
              QStringLiteral("The print could not be written to \"%1\" (a folder that does not "
                             "exist or may not be written to, or a full disk). No file was "
                             "changed.")
                  .arg(folder.filePath(QStringLiteral("no such folder/Output.pdf"))));
    EXPECT_EQ(prompts.front().caption, QStringLiteral("Numbered pages"));
    EXPECT_EQ(printer.outputFileName(),
              folder.filePath(QStringLiteral("no such folder/Output.pdf")));
}

} // namespace kvx::test::FilePrintTest
