// What the Directory panel prints and the menus it opens: its rows through the program's print
// dialog onto a PDF file (read back with poppler's pdftotext), the print preview's pages
// holding the same rows, printing refused while there are no rows or the host prints nothing;
// the grid's menu the house popup menu whose items carry their commands to the panel.

#include "DirectoryTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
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

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::DirectoryPanelOutputTest {

using namespace directory_support;

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The program's print dialog installed for one test, and the file dialogs the program's own.
struct CPrintRoad
{
    IGridPrintDialog *before = IGridPrintDialog::Installed();
    CZTFileDialogFactory files;
    IFileDialogFactory *formerFiles = setFileDialogFactory(&files);
    CPrintRoad() { CGridPrintDialog::Install(); }
    ~CPrintRoad()
    {
        setFileDialogFactory(formerFiles);
        IGridPrintDialog::Install(before);
    }
    /// The prompter's answers: OK in the print dialog, `file` typed into the file dialog that
    /// asks where the print goes.
    static void Drive(zt::test::RecordingPrompter &prompter, const QString &file)
    {
        prompter.OnModal([file](QDialog &dialog) {
            if (dynamic_cast<CPrintDlgEx *>(&dialog)) {
                dialog.accept();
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

struct CPanelBoard
{
    CDirectoryChart chart;
    XPtr<XChIndex> directory;
    std::unique_ptr<CPersonsPanel> panel;

    CPanelBoard()
    {
        if (!chart.Ready())
            return;
        directory = chart.NewDirectory();
        panel = std::make_unique<CPersonsPanel>(nullptr);
        panel->resize(500, 600);
        panel->createPersons(&chart.app, nullptr);
        panel->show();
        panel->NotifyHideShow(0);
    }
    bool Ready() const { return panel != nullptr; }
    CIdxCtlNew &Grid() const { return *panel->Grid(); }
    /// The texts of the first column, row by row.
    QStringList Names() const
    {
        QStringList names;
        for (long row = 0; row < Grid().GetRowCount(); ++row) {
            QString text;
            Grid().GetInnerText(0, row, text);
            if (!text.trimmed().isEmpty())
                names << text.trimmed();
        }
        return names;
    }
};

bool toolbarHas(CPersonsPanel &panel, std::uint32_t command)
{
    for (int at = 0; at < panel.ToolBar()->GetButtonsCount(); ++at)
        if (panel.ToolBar()->GetButtonCommand(at) == command)
            return true;
    return false;
}

TEST(DirectoryPanelOutput, PrintWritesTheRowsOntoThePagesAndThePreviewShowsThem)
{
    CPrintRoad road;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    const QStringList names = board.Names();
    ASSERT_GT(names.size(), 3);
    EXPECT_TRUE(toolbarHas(*board.panel, CPersonsPanel::kPrint));
    EXPECT_TRUE(toolbarHas(*board.panel, CPersonsPanel::kPrintPreview));

    // Print: the print dialog, then the file the print goes to.
    const QString pdf = folder.filePath(QStringLiteral("directory.pdf"));
    {
        zt::test::RecordingPrompter prompter;
        CPrintRoad::Drive(prompter, pdf);
        ASSERT_TRUE(board.panel->CanRunCommand(CPersonsPanel::kPrint));
        ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kPrint));
    }
    ASSERT_TRUE(QFile::exists(pdf));
    const QString printed = pdfText(pdf);
    for (const QString &name : names)
        EXPECT_TRUE(printed.contains(name)) << name.toStdString();
    EXPECT_TRUE(printed.contains(board.Grid().GetColumnData(0)->m_caption)) << "the captions";

    // The preview: pages holding the same rows.
    const QString previewPdf = folder.filePath(QStringLiteral("preview.pdf"));
    int pages = 0;
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([&](QDialog &dialog) {
        auto *preview = dynamic_cast<QPrintPreviewDialog *>(&dialog);
        ASSERT_NE(preview, nullptr);
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        pages = widget->pageCount();
        QPrinter paper;
        paper.setOutputFormat(QPrinter::PdfFormat);
        paper.setOutputFileName(previewPdf);
        emit preview->paintRequested(&paper);
        dialog.accept();
    });
    EXPECT_TRUE(board.panel->RunCommand(CPersonsPanel::kPrintPreview));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_GE(pages, 1);
    const QString previewed = pdfText(previewPdf);
    for (const QString &name : names)
        EXPECT_TRUE(previewed.contains(name)) << name.toStdString();
}

TEST(DirectoryPanelOutput, NoRowsOrAHostThatPrintsNothingRefusePrinting)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    zt::test::RecordingPrompter prompter;
    // The orphans of a chart whose persons are all placed: no rows, nothing to print.
    board.panel->setChoice(CIdxCtlNew::chOrphans);
    ASSERT_EQ(board.Grid().GetRowCount(), 0);
    for (std::uint32_t command : {CPersonsPanel::kPrint, CPersonsPanel::kPrintPreview}) {
        EXPECT_FALSE(board.panel->CanRunCommand(command)) << command;
        EXPECT_FALSE(board.panel->RunCommand(command)) << command;
    }
    board.panel->setChoice(CIdxCtlNew::chEntireChart);
    ASSERT_GT(board.Grid().GetRowCount(), 0);
    EXPECT_TRUE(board.panel->CanRunCommand(CPersonsPanel::kPrint));
    board.panel->DisablePrint();
    for (std::uint32_t command : {CPersonsPanel::kPrint, CPersonsPanel::kPrintPreview}) {
        EXPECT_FALSE(board.panel->CanRunCommand(command)) << command;
        EXPECT_FALSE(board.panel->RunCommand(command)) << command;
        EXPECT_FALSE(toolbarHas(*board.panel, command)) << command;
    }
    QMenu *menu = board.panel->ShowContextMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions()) {
        EXPECT_NE(CZTContextMenuPopup::commandOf(action), CPersonsPanel::kPrint);
        EXPECT_NE(CZTContextMenuPopup::commandOf(action), CPersonsPanel::kPrintPreview);
    }
    menu->close();
    EXPECT_EQ(prompter.ModalRuns(), 0);
}

TEST(DirectoryPanelOutput, TheMenusAreTheHousePopupAndTheirItemsReachThePanel)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    // The grid's menu: the commands in the panel's order, each enabled as the panel says.
    QMenu *menu = board.panel->ShowContextMenu(QPoint(10, 10));
    auto *popup = qobject_cast<CZTContextMenuPopup *>(menu);
    ASSERT_NE(popup, nullptr);
    std::vector<std::uint32_t> commands;
    for (QAction *action : popup->actions())
        if (const std::uint32_t command = CZTContextMenuPopup::commandOf(action)) {
            commands.push_back(command);
            EXPECT_EQ(action->isEnabled(), board.panel->CanRunCommand(command)) << command;
        }
    const std::vector<std::uint32_t> expected = {
        CPersonsPanel::kPrint,          CPersonsPanel::kPrintPreview,
        CPersonsPanel::kCopy,           CPersonsPanel::kSendToSpreadsheet,
        CPersonsPanel::kNavigate,       CPersonsPanel::kSort,
        CPersonsPanel::kManageDirectories, CPersonsPanel::kEditDirectory,
        CPersonsPanel::kEditCell,       CPersonsPanel::kEditLink,
        CPersonsPanel::kGoToUrl,        CPersonsPanel::kSelectAll,
        CPersonsPanel::kNewPerson,      CPersonsPanel::kDeletePersons,
        CPersonsPanel::kDeleteOrphans,
    };
    EXPECT_EQ(commands, expected);
    // Select All chosen: the command reaches the panel once the menu is gone.
    ASSERT_EQ(board.Grid().SelectedPersons().size(), 0u);
    for (QAction *action : popup->actions())
        if (CZTContextMenuPopup::commandOf(action) == CPersonsPanel::kSelectAll)
            action->trigger();
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(long(board.Grid().SelectedPersons().size()), board.Grid().GetRowCount());

    // The display-mode menu: the modes as radio items, the current one checked; a choice
    // changes the mode.
    QMenu *modes = board.panel->ShowDisplayModeMenu(QPoint(10, 10));
    auto *modePopup = qobject_cast<CZTContextMenuPopup *>(modes);
    ASSERT_NE(modePopup, nullptr);
    QAction *orphans = nullptr;
    int checked = 0;
    for (QAction *action : modePopup->actions()) {
        checked += action->isChecked() ? 1 : 0;
        if (CZTContextMenuPopup::commandOf(action) == CPersonsPanel::kModeOrphans)
            orphans = action;
    }
    EXPECT_EQ(checked, 1);
    ASSERT_NE(orphans, nullptr);
    orphans->trigger();
    modes->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(board.panel->getChoice(), int(CIdxCtlNew::chOrphans));
}

} // namespace kvx::test::DirectoryPanelOutputTest
