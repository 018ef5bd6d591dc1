// What the Search panel prints: its rows through the program's print dialog onto a PDF file
// (no printer needed) read back with poppler's pdftotext, a cancelled print dialog writing
// nothing, the print preview's pages holding the same rows, and printing refused while there
// are no results or the palette prints nothing.

#include "SearchPanelSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Printing/GridPrintDialog.h"
#include "Panovex/Printing/PrintDlgEx.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace kvx::test::SearchPanelOutputTest {

using namespace search_support;

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The program's print dialog installed for one test, and the file dialogs the program's own.
struct CRealPrintRoad
{
    IGridPrintDialog *before = IGridPrintDialog::Installed();
    CZTFileDialogFactory files;
    IFileDialogFactory *formerFiles = setFileDialogFactory(&files);
    CRealPrintRoad() { CGridPrintDialog::Install(); }
    ~CRealPrintRoad()
    {
        setFileDialogFactory(formerFiles);
        IGridPrintDialog::Install(before);
    }
    /// The prompter's answers: OK (or Cancel) in the print dialog, `file` typed into the file
    /// dialog that asks where the print goes.
    static void Drive(zt::test::RecordingPrompter &prompter, const QString &file, bool print)
    {
        prompter.OnModal([file, print](QDialog &dialog) {
            if (dynamic_cast<CPrintDlgEx *>(&dialog)) {
                print ? dialog.accept() : dialog.reject();
                return;
            }
            auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
            ASSERT_TRUE(names && names->lineEdit());
            names->lineEdit()->setText(file);
            QTest::keyClick(names->lineEdit(), Qt::Key_Return);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the file dialog did not take " << file.toStdString();
                dialog.reject();
            }
        });
    }
};

/// The texts of the first column and the column captions, as the grid shows them.
QStringList shownTexts(CSearchGrid &grid, QStringList *captions)
{
    QStringList texts;
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        QString text;
        grid.GetInnerText(0, row, text);
        if (!text.isEmpty())
            texts << text;
    }
    for (long column = 0; column < grid.GetColCount(); ++column) {
        QString caption;
        grid.GetHeaderText(column, caption);
        *captions << caption;
    }
    return texts;
}

/// Whether every word of each of `texts` is in `printed`, the first words in the order of
/// `texts` (a cell's text wraps in a narrow column, and the reader may put a wrapped cell's
/// lines beside its neighbours').
bool printedInOrder(const QString &printed, const QStringList &texts)
{
    qsizetype at = -1;
    for (const QString &text : texts) {
        const QStringList own = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : own)
            if (!printed.contains(word)) {
                ADD_FAILURE() << "missing " << word.toStdString();
                return false;
            }
        const qsizetype found = printed.indexOf(own.front(), at + 1);
        if (found <= at) {
            ADD_FAILURE() << "out of order: " << text.toStdString();
            return false;
        }
        at = found;
    }
    return true;
}

TEST(SearchPanelOutput, TheRowsPrintOntoAPdfFileAndACancelledDialogWritesNothing)
{
    CRealPrintRoad road;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    {
        SCOPED_TRACE("no results: nothing to print");
        zt::test::RecordingPrompter prompter;
        EXPECT_FALSE(board.panel->CanRunCommand(CSearchGrid::kPrint));
        EXPECT_FALSE(board.panel->RunCommand(CSearchGrid::kPrint));
        EXPECT_EQ(prompter.ModalRuns(), 0);
    }
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    QStringList captions;
    const QStringList texts = shownTexts(board.Grid(), &captions);
    ASSERT_GE(texts.size(), 3);
    {
        SCOPED_TRACE("the print dialog cancelled");
        zt::test::RecordingPrompter prompter;
        const QString never = folder.filePath(QStringLiteral("never.pdf"));
        CRealPrintRoad::Drive(prompter, never, false);
        EXPECT_FALSE(board.panel->RunCommand(CSearchGrid::kPrint));
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_FALSE(QFile::exists(never));
    }
    const QString pdf = folder.filePath(QStringLiteral("results.pdf"));
    zt::test::RecordingPrompter prompter;
    CRealPrintRoad::Drive(prompter, pdf, true);
    ASSERT_TRUE(board.panel->RunCommand(CSearchGrid::kPrint));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString printed = pdfText(pdf);
    for (const QString &caption : captions)
        EXPECT_TRUE(printed.contains(caption)) << caption.toStdString();
    EXPECT_TRUE(printedInOrder(printed, texts)) << printed.toStdString();
}

TEST(SearchPanelOutput, ThePreviewShowsThePagesOfTheRowsAndAPaletteWithoutPrintingRefuses)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CSearchBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.Define());
    ASSERT_TRUE(board.Search(CSearchPanel::scEntireChart));
    QStringList captions;
    const QStringList texts = shownTexts(board.Grid(), &captions);
    ASSERT_FALSE(texts.isEmpty());

    // The preview's pages, and what it paints onto a PDF file.
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    int pages = 0;
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        auto *preview = dynamic_cast<QPrintPreviewDialog *>(&dialog);
        ASSERT_NE(preview, nullptr);
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        pages = widget->pageCount();
        // What the preview paints, painted once more onto a PDF file of the same resolution.
        QPrinter paper;
        paper.setOutputFormat(QPrinter::PdfFormat);
        paper.setOutputFileName(pdf);
        emit preview->paintRequested(&paper);
        dialog.accept();
    });
    EXPECT_TRUE(board.panel->RunCommand(CSearchGrid::kPrintPreview));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_GE(pages, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString previewed = pdfText(pdf);
    EXPECT_TRUE(printedInOrder(previewed, texts)) << previewed.toStdString();

    // A host that prints nothing: the commands refuse and the menu leaves them out.
    board.frame->DisablePrint();
    EXPECT_FALSE(board.panel->CanRunCommand(CSearchGrid::kPrint));
    EXPECT_FALSE(board.panel->CanRunCommand(CSearchGrid::kPrintPreview));
    EXPECT_FALSE(board.panel->RunCommand(CSearchGrid::kPrintPreview));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    QMenu *menu = board.panel->OnRButtonDown(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions())
        EXPECT_NE(action->data().toUInt(), CSearchGrid::kPrint);
    menu->close();
}

} // namespace kvx::test::SearchPanelOutputTest
