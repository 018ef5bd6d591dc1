// What the Sub-charts palette sends out: the tree printed as text through the print dialog
// (lines cut into pages by the page of the printer that prints, tabs as four spaces, "&" as
// itself, an empty tree and a print that cannot start answered false), the ticked sub-charts'
// boxes exported as a table (a box two ticked sub-charts share listed once, comma-separated
// values with the list separator read back by Python's csv, a workbook read back by
// openpyxl), the tree's text saved, and the menu pruning (commands that cannot run go, a
// menu left empty does not open, two separators in a row become one).

#include "SubChartsPaletteSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/FileDialogFactory.h"
#include "Panovex/Lists/DragList.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Printing/GridPrintDialog.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/SubCharts/ClearPopupMenu.h"
#include "Panovex/SubCharts/TreePrintPage.h"
#include "Panovex/TableExport/CopyTableDlg.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Platform/Registry/AppProfile.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Corvalin/Styles/ProjectStyle.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::SubChartsPaletteOutputTest {

using subcharts_support::CSubChartBoard;

QString run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The real print dialog installed for one test, the file dialogs the program's own.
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
    /// The prompter's answers: OK in the print dialog, `file` typed into the file dialog.
    static void Drive(zt::test::RecordingPrompter &prompter, const QString &file, bool print = true)
    {
        prompter.OnModal([file, print](QDialog &dialog) {
            if (dynamic_cast<CPrintDlgEx *>(&dialog)) {
                if (print)
                    dialog.accept();
                else
                    dialog.reject();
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

TEST(SubChartsTreePrint, PagesHoldTheLinesThatFitAndTabsBecomeFourSpaces)
{
    struct SCase
    {
        int lines;
        int height;
        std::vector<std::pair<int, int>> pages;
    };
    const SCase cases[] = {
        {7, 3 * 18, {{0, 2}, {3, 5}, {6, 6}}},      // three lines fill a page exactly
        {7, 3 * 18 - 1, {{0, 1}, {2, 3}, {4, 5}, {6, 6}}}, // one pixel less: two
        {2, 18, {{0, 0}, {1, 1}}},
        {3, 17, {}},                                // not one line fits: no page
        {0, 100, {}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(CTreePrintPage::CutPages(c.lines, c.height), c.pages) << c.lines << " " << c.height;
    EXPECT_EQ(CTreePrintPage::LinesOf(QStringLiteral("Top\r\n\t\t\tR&D\r\n\r\n\tSales\r\n")),
              (QStringList{QStringLiteral("Top"), QStringLiteral("            R&D"),
                           QStringLiteral("    Sales")}));
}

TEST(SubChartsTreePrint, TheTreePrintsToAPdfFileAndEveryFailureAnswersFalse)
{
    CRealPrintRoad road;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // No chart shown: nothing to print.
        CSubChartBoard none(false);
        ASSERT_TRUE(none.Ready());
        none.palette->OnDocumentClosed(none.chart.project.Get());
        zt::test::RecordingPrompter prompter;
        EXPECT_FALSE(none.palette->DoPrint(QString()));
        EXPECT_EQ(prompter.ModalRuns(), 0);
    }
    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.edit->RenameSubchart(board.inner, QStringLiteral("R&D")));
    ASSERT_EQ(board.Node(board.inner)->text(0), QStringLiteral("R&D")) << "the step refilled";
    {
        zt::test::RecordingPrompter prompter;
        CRealPrintRoad::Drive(prompter, folder.filePath(QStringLiteral("never.pdf")), false);
        EXPECT_TRUE(board.palette->DoPrint(QString())) << "cancelled: nothing to report";
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("never.pdf"))));
    }
    {
        // A file where no file can be written: the job cannot start.
        zt::test::RecordingPrompter prompter;
        const QString nowhere = QStringLiteral("/proc/zentrel-tree.pdf");
        CRealPrintRoad::Drive(prompter, nowhere);
        EXPECT_FALSE(board.palette->DoPrint(QString()));
        EXPECT_FALSE(QFile::exists(nowhere));
    }
    const QString pdf = folder.filePath(QStringLiteral("tree.pdf"));
    zt::test::RecordingPrompter prompter;
    CRealPrintRoad::Drive(prompter, pdf);
    ASSERT_TRUE(board.palette->DoPrint(QString()));
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList printed =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected;
    for (QTreeWidgetItem *node : board.Tree().PreOrder()) {
        int depth = 0;
        for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
            ++depth;
        expected << QString(4 * depth, QLatin1Char(' ')) + node->text(0);
    }
    QStringList lines;
    for (const QString &line : printed)
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('\f')))
            lines << line;
    ASSERT_EQ(lines.size(), expected.size()) << printed.join(QLatin1Char('|')).toStdString();
    for (qsizetype at = 0; at < lines.size(); ++at) {
        EXPECT_EQ(lines[at].trimmed(), expected[at].trimmed());
        // Deeper lines start further right.
        if (at > 0 && expected[at].indexOf(expected[at].trimmed()) >
                          expected[at - 1].indexOf(expected[at - 1].trimmed())) {
            EXPECT_GT(lines[at].indexOf(lines[at].trimmed()),
                      lines[at - 1].indexOf(lines[at - 1].trimmed()))
                << at;
        }
    }
    EXPECT_TRUE(printed.join(QLatin1Char('\n')).contains(QLatin1String("R&D")));
}

/// The table export's field choice: the first `fields` fields chosen, the target `target`
/// (-1: the one the dialog shows).
void chooseFields(QDialog &dialog, int fields, int target)
{
    auto &fieldsDialog = dynamic_cast<CCopyTableDlg &>(dialog);
    std::vector<int> rows;
    for (int at = 0; at < fields; ++at)
        rows.push_back(at);
    fieldsDialog.ExportList()->SelectRows({});
    auto *removeAll = static_cast<QAbstractButton *>(fieldsDialog.Control(CCopyTableDlg::kRemoveAll));
    if (removeAll->isEnabled())
        removeAll->click();
    fieldsDialog.AvailableList()->SelectRows(rows);
    static_cast<QAbstractButton *>(fieldsDialog.Control(CCopyTableDlg::kAdd))->click();
    if (target >= 0)
        fieldsDialog.ExportToList()->setCurrentIndex(target);
    static_cast<QAbstractButton *>(fieldsDialog.Control(zt::platform::IDOK))->click();
}

class SubChartsTableExport : public ::testing::Test
{
protected:
    SubChartsTableExport()
    {
        zt::platform::setProfileRegistryKey("Veltrane", "Zentrel Tests");
        zt::platform::deleteProfileEntry(QString::fromLatin1(CCopyTableDlg::kProfileSection),
                                         QStringLiteral("ExportType"));
    }
    ~SubChartsTableExport() override
    {
        setFileDialogFactory(formerFiles);
        zt::platform::setProfileRegistryKey({}, {});
    }
    /// Exports the ticked sub-charts to `file` of the save dialog's entry `type`.
    bool ExportTo(const QString &file, int type)
    {
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([&](QDialog &dialog) {
            if (dynamic_cast<CCopyTableDlg *>(&dialog)) {
                chooseFields(dialog, 4, CCopyTableInfo::TARGET_FILE);
                return;
            }
            auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileType"));
            ASSERT_TRUE(names && names->lineEdit());
            if (types)
                types->setCurrentIndex(type);
            names->lineEdit()->setText(file);
            QTest::keyClick(names->lineEdit(), Qt::Key_Return);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the file dialog did not take " << file.toStdString();
                dialog.reject();
            }
        });
        return board.palette->RunCommand(CChartsViewCtrl::kExportData);
    }
    /// The rows of a file of separated values as Python's csv reads them, cells by tabs.
    static QStringList ReadCsv(const QString &path, QChar separator)
    {
        const QString script = QStringLiteral(
            "import csv,io,sys\n"
            "data = open(sys.argv[1], 'rb').read()\n"
            "text = data.decode('utf-16') if data[:2] == b'\\xff\\xfe' else data.decode('utf-8')\n"
            "for row in csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[2]):\n"
            "    print('\\t'.join(row))\n");
        return run(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), script, path, QString(separator)})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    CSubChartBoard board;
    CZTFileDialogFactory files;
    IFileDialogFactory *formerFiles = setFileDialogFactory(&files);
    QTemporaryDir folder;
};

TEST_F(SubChartsTableExport, TheTickedSubChartsBoxesGoToAFileEachBoxOnce)
{
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(folder.isValid());
    // Every sub-chart ticked: the boxes they share (the box each hangs from) once.
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kCheckAll));
    const QString csv = folder.filePath(QStringLiteral("boxes.csv"));
    ASSERT_TRUE(ExportTo(csv, 1));
    const QStringList rows = ReadCsv(csv, CCopyTableInfo::ListSeparator());
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.front().split(QLatin1Char('\t')).size(), 4) << "the four fields chosen";
    const std::set<QString> distinct(rows.begin() + 1, rows.end());
    EXPECT_EQ(distinct.size(), std::size_t(rows.size() - 1)) << "no box twice";
    // Every box of the chart once.
    std::set<const void *> records;
    for (CPosition *box : board.chart.generator->Boxes())
        if (box->Record())
            records.insert(box->Record());
    EXPECT_EQ(std::size_t(rows.size() - 1), records.size());

    // The same ticks as a workbook, read back by openpyxl.
    const QString book = folder.filePath(QStringLiteral("boxes.xlsx"));
    ASSERT_TRUE(ExportTo(book, 0));
    const QStringList sheet =
        run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZT_SHEETRIN_READER), book})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(sheet.size(), 2);
    EXPECT_EQ(sheet.size() - 1, rows.size()) << "the rows and a line of widths";
    EXPECT_TRUE(sheet.front().startsWith(QStringLiteral("s:")));
}

TEST_F(SubChartsTableExport, OneTickedSubChartGivesItsOwnBoxesAndNothingTickedNothing)
{
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(board.palette->RunCommand(CChartsViewCtrl::kExportData)) << "nothing ticked";
    board.Click(board.BoxPoint(board.second));
    const QString csv = folder.filePath(QStringLiteral("second.txt"));
    ASSERT_TRUE(ExportTo(csv, 2));
    const QStringList rows = ReadCsv(csv, QLatin1Char('\t'));
    // The branch the sub-chart shows: the box it hangs from and every box below that one.
    CPosition *head = CSubChart::Of(static_cast<XObj *>(board.second))->TopBox();
    ASSERT_NE(head, nullptr);
    std::set<const void *> branch;
    for (CPosition *box : board.chart.generator->Boxes())
        for (CPosition *up = box; up; up = up->ParentBoxSkippingGroup())
            if (up == head && box->Record())
                branch.insert(box->Record());
    ASSERT_GE(branch.size(), 1u);
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(std::size_t(rows.size() - 1), branch.size());
}

/// The desktop that opens a workbook: the test's, which keeps what it was given.
class CRecordingDesktop final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    QStringList opened;
};

TEST_F(SubChartsTableExport, SendToExcelHandsAWorkbookToTheDesktopAndCopyGivesTheTreesText)
{
    ASSERT_TRUE(board.Ready());
    CRecordingDesktop desktop;
    ILinkLauncher *former = SetWorkbookLauncher(&desktop);
    EXPECT_FALSE(board.palette->RunCommand(CChartsViewCtrl::kSendToSpreadsheet)) << "nothing ticked";
    board.Click(board.BoxPoint(board.second));
    {
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([](QDialog &dialog) {
            // The target is left as the command preset it: the spreadsheet.
            chooseFields(dialog, 4, -1);
        });
        ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kSendToSpreadsheet));
    }
    SetWorkbookLauncher(former);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QStringList sheet =
        run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZT_SHEETRIN_READER), desktop.opened[0]})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(sheet.size(), 3) << "a header, the sub-chart's boxes and the widths";
    QFile::remove(desktop.opened[0]);

    // The tree's text on the clipboard: a line a node, a tab a level.
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kCopyTree));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), board.palette->TreeText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(board.Tree().topLevelItem(0)->text(0)));
}

/// A desktop without a spreadsheet program: nothing opens a workbook.
class CDesktopWithoutSpreadsheet final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        offered << url.toLocalFile();
        return false;
    }
    QStringList offered;
};

TEST_F(SubChartsTableExport, SendToExcelWithoutASpreadsheetProgramSaysSoAndLeavesNoWorkbook)
{
    ASSERT_TRUE(board.Ready());
    const QDir exports = QFileInfo(PrivateWorkbookPath()).dir();
    const QStringList before = exports.entryList(QDir::Files);
    CDesktopWithoutSpreadsheet desktop;
    ILinkLauncher *former = SetWorkbookLauncher(&desktop);
    board.Click(board.BoxPoint(board.second));
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &dialog) { chooseFields(dialog, 4, -1); });
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kSendToSpreadsheet));
    SetWorkbookLauncher(former);
    ASSERT_EQ(desktop.offered.size(), 1) << "the workbook was written and offered";
    EXPECT_FALSE(QFileInfo::exists(desktop.offered[0])) << "no workbook left behind";
    EXPECT_EQ(exports.entryList(QDir::Files), before);
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Can't open Excel application"));
}

TEST(SubChartsTableExportFields, TheFieldsSentAreThoseTheBoxesShowUnlessHiddenFieldsShow)
{
    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    const QStringList all = CCopyTableInfo(board.chart.project.Get()).m_allFields;
    ASSERT_GT(all.size(), 5);
    struct SCase
    {
        const char *what;
        bool hiddenShown;
        QStringList names;
        bool narrowed;
    };
    const SCase cases[] = {
        {"the top's first-level boxes show some of the fields", false,
         all + QStringList{QStringLiteral("No such field"), QString()}, true},
        {"names that no box shows all go", false, {QStringLiteral("No such field")}, true},
        {"with the hidden fields shown nothing is narrowed", true,
         all + QStringList{QStringLiteral("No such field")}, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        subcharts_support::runStep(board.chart.app, *board.chart.project, [&] {
            XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowHiddenFields);
            style.m_showHiddenFields = c.hiddenShown ? 1 : 0;
            board.chart.project->SetProp(&style);
        });
        QStringList names = c.names;
        CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(names, board.chart.top.Get(), nullptr);
        if (!c.narrowed) {
            EXPECT_EQ(names, c.names);
            continue;
        }
        EXPECT_FALSE(names.contains(QStringLiteral("No such field")));
        EXPECT_FALSE(names.contains(QString()));
        for (const QString &name : names)
            EXPECT_TRUE(all.contains(name)) << name.toStdString();
        if (c.names.size() > 1) {
            EXPECT_FALSE(names.isEmpty()) << "the boxes show their names";
            EXPECT_LT(names.size(), all.size()) << "not every field is shown";
            // The order of the list is kept.
            qsizetype last = -1;
            for (const QString &name : names) {
                EXPECT_GT(all.indexOf(name), last);
                last = all.indexOf(name);
            }
        } else {
            EXPECT_TRUE(names.isEmpty());
        }
    }
    // Without a sub-chart nothing changes.
    QStringList untouched{QStringLiteral("No such field")};
    CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(untouched, nullptr, nullptr);
    EXPECT_EQ(untouched.size(), 1);
}

TEST(SubChartsTreeText, TheTreeIsSavedWholeAndAFailedSaveLeavesTheFormerFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tree.txt"));
    ASSERT_TRUE(CChartsViewCtrl::WriteTreeText(path, QStringLiteral("Top\r\n\tUnit\r\n")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("Top\r\n\tUnit\r\n"));
    written.close();
    // Into a folder that is not there: nothing written, and the answer says so.
    EXPECT_FALSE(CChartsViewCtrl::WriteTreeText(folder.filePath(QStringLiteral("gone/tree.txt")),
                                                QStringLiteral("Top\r\n")));
    // Over a folder: the save fails and the folder stays.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(CChartsViewCtrl::WriteTreeText(folder.filePath(QStringLiteral("taken")),
                                                QStringLiteral("Top\r\n")));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("taken"))).isDir());
}

/// Menu items whose commands are enabled as the test says.
class CStates final : public IMenuItemStates
{
public:
    bool IsCommandEnabled(unsigned command) override { return enabled.count(command) > 0; }
    std::set<unsigned> enabled;
};

QStringList shape(QMenu &menu)
{
    QStringList items;
    for (QAction *action : menu.actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                  : action->menu()       ? QStringLiteral("[") + shape(*action->menu()).join(QLatin1Char(' ')) + QStringLiteral("]")
                                         : QString::number(action->data().toUInt()));
    return items;
}

TEST(SubChartsMenus, MenuPruningDropsDisabledCommandsAndSpareSeparators)
{
    struct SCase
    {
        const char *what;
        std::vector<int> items; // a command id, 0 a separator, -1 a sub-menu of 5 and 6
        std::set<unsigned> enabled;
        std::list<unsigned> keep;
        bool answer;
        QStringList left;
    };
    const SCase cases[] = {
        {"everything disabled", {1, 0, 2, -1}, {}, {}, false, {}},
        {"two separators become one", {1, 0, 0, 2}, {1, 2}, {}, true, {"1", "-", "2"}},
        {"a separator before the first kept item goes", {1, 0, 2}, {2}, {}, true, {"2"}},
        {"one left at the end goes", {1, 0, 2}, {1}, {}, true, {"1"}},
        {"a kept id stays, disabled", {1, 0, 2}, {}, {2}, true, {"2"}},
        {"an empty sub-menu goes", {1, -1}, {1}, {}, true, {"1"}},
        {"a sub-menu keeps what it can run", {-1}, {6}, {}, true, {"[6]"}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        QMenu menu;
        for (int item : c.items) {
            if (item == 0) {
                menu.addSeparator();
            } else if (item < 0) {
                QMenu *sub = menu.addMenu(QStringLiteral("More"));
                sub->addAction(QStringLiteral("5"))->setData(5u);
                sub->addAction(QStringLiteral("6"))->setData(6u);
            } else {
                menu.addAction(QString::number(item))->setData(unsigned(item));
            }
        }
        CStates states;
        states.enabled = c.enabled;
        EXPECT_EQ(ClearPopupMenu(&menu, states, c.keep.empty() ? nullptr : &c.keep), c.answer);
        EXPECT_EQ(shape(menu), c.left);
    }
    CStates none;
    EXPECT_TRUE(ClearPopupMenu(nullptr, none));
}

TEST(SubChartsMenus, AChartOfOneSubChartOffersNoReconnectAndItsEmptyMenuDoesNotOpen)
{
    CSubChartBoard lone(false);
    ASSERT_TRUE(lone.Ready());
    EXPECT_EQ(lone.Tree().NodeCount(), 1);
    EXPECT_FALSE(lone.palette->IsCommandEnabled(CChartsViewCtrl::kReconnect));
    EXPECT_TRUE(lone.palette->IsCommandEnabled(CChartsViewCtrl::kCheckAll));
    if (QMenu *menu = lone.palette->ShowContextMenu(QPoint(10, 10))) {
        EXPECT_FALSE(shape(*menu).contains(QString::number(CChartsViewCtrl::kReconnect)));
        menu->close();
    }

    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    board.Click(board.LabelPoint(board.first));
    EXPECT_TRUE(board.palette->IsCommandEnabled(CChartsViewCtrl::kReconnect));
    QMenu *menu = board.palette->ShowContextMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    QStringList offered = shape(*menu);
    EXPECT_TRUE(offered.contains(QString::number(CChartsViewCtrl::kReconnect)));
    menu->close();

    // Without check boxes nothing counts as ticked: print, export and send stay off.
    CSubChartBoard plain(true, false);
    ASSERT_TRUE(plain.Ready());
    plain.palette->RunCommand(CChartsViewCtrl::kCheckAll);
    EXPECT_EQ(plain.Tree().CheckedCount(), 0);
    for (std::uint32_t command : {CChartsViewCtrl::kPrintSubCharts, CChartsViewCtrl::kExportData,
                                  CChartsViewCtrl::kSendToSpreadsheet})
        EXPECT_FALSE(plain.palette->IsCommandEnabled(command)) << command;
    EXPECT_TRUE(plain.palette->IsCommandEnabled(CChartsViewCtrl::kCheckAll));
}

TEST(SubChartsMenus, AReadOnlyHostEditsNothingAndSendsOnlyWhenTheProjectAllowsIt)
{
    CSubChartBoard board(true, true, 2);
    ASSERT_TRUE(board.Ready());
    EXPECT_FALSE(board.Tree().IsLabelEditing());
    EXPECT_FALSE(board.Tree().EditLabel(board.Node(board.first)));
    board.Click(board.BoxPoint(board.first));
    for (std::uint32_t command : {CChartsViewCtrl::kNewChart, CChartsViewCtrl::kCreateSubCharts,
                                  CChartsViewCtrl::kReconnect})
        EXPECT_FALSE(board.palette->IsCommandEnabled(command)) << command;
    for (int at = 0; at < board.palette->ToolBar()->GetButtonsCount(); ++at)
        EXPECT_NE(board.palette->ToolBar()->GetButtonCommand(at), CChartsViewCtrl::kReconnect);
    EXPECT_FALSE(board.palette->IsCommandEnabled(CChartsViewCtrl::kSendToSpreadsheet))
        << "the project does not allow it";
    EXPECT_EQ(board.palette->ShowContextMenu(QPoint(10, 10)), nullptr)
        << "every item removed: no menu";
    EXPECT_TRUE(board.palette->IsCommandEnabled(CChartsViewCtrl::kExportData));
}

TEST(SubChartsMenus, PrintSubChartPrintsTheCaretNodesSubChartAloneInTheProgramOnly)
{
    struct SCase
    {
        int hostKind;
        bool offered;
    };
    for (const SCase c : {SCase{0, true}, SCase{2, false}}) {
        CSubChartBoard board(true, true, c.hostKind);
        ASSERT_TRUE(board.Ready()) << c.hostKind;
        board.Click(board.BoxPoint(board.first)); // a tick: the caret stays where it was
        board.Click(board.LabelPoint(board.second));
        EXPECT_EQ(board.palette->IsCommandEnabled(CChartsViewCtrl::kPrintSubChart), c.offered)
            << c.hostKind;
        QMenu *menu = board.palette->ShowContextMenu(QPoint(10, 10));
        const bool listed = menu && shape(*menu).contains(QString::number(CChartsViewCtrl::kPrintSubChart));
        EXPECT_EQ(listed, c.offered) << c.hostKind;
        if (menu)
            menu->close();
        EXPECT_EQ(board.palette->RunCommand(CChartsViewCtrl::kPrintSubChart), c.offered);
        EXPECT_EQ(board.navigation.printedAlone,
                  c.offered ? std::vector<XChSubChart *>{board.second} : std::vector<XChSubChart *>{})
            << "the caret node's sub-chart alone, not the ticked one";
        EXPECT_TRUE(board.navigation.printed.empty()) << "no list printed";
    }
}

} // namespace kvx::test::SubChartsPaletteOutputTest
