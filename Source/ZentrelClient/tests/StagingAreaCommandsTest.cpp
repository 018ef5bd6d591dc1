// The staging area's further roads in the program's own window: a person found by the Search
// panel released on the panel brings the person's box with its branch, one undoable step; the
// print preview shows the entries' pages; the staging settings choose the columns in the
// directory design dialog, one undoable step, and Cancel changes nothing; the Search panel, the
// staging area and the tree each design their own columns, never another panel's.

#include "StagingAreaProgramFixture.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Search/SearchCfInfo.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingTexts.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeView.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Smorvale/SysData/SysData.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/NoTrackListCtrl.h"
#include "Widgora/EditCopies/XDirectory.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>

namespace kvx::test::StagingAreaProgramTest {
namespace {

QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<std::uint32_t> buttonsOf(CStagingAreaPanel &panel)
{
    std::vector<std::uint32_t> commands;
    for (int at = 0; at < panel.ToolBar()->GetButtonsCount(); ++at)
        commands.push_back(panel.ToolBar()->GetButtonCommand(at));
    return commands;
}

} // namespace

class StagingAreaCommands : public StagingAreaProgram
{
protected:
    /// The Search panel docked by its command, defined and run over the whole chart.
    CSearchPanel *SearchAll()
    {
        if (!Main()->SendCommand(nmCommand::kPanelSearch))
            return nullptr;
        Settle();
        CZTPalette *palette = Main()->GetPanel(CSearchFrameWnd::kPaletteId);
        auto *frame = palette ? dynamic_cast<CSearchFrameWnd *>(palette->GetPaletteWnd()) : nullptr;
        CSearchPanel *search = frame ? frame->Panel() : nullptr;
        if (!search)
            return nullptr;
        if (!search->isPanelCreated())
            QTest::mouseClick(search->DefineLink(), Qt::LeftButton);
        Settle();
        if (!search->isPanelCreated())
            return nullptr;
        search->setScope(CSearchPanel::scEntireChart);
        QTest::mouseClick(search->SearchBtn(), Qt::LeftButton);
        Settle();
        return search;
    }
    /// The search result row of `person`; -1 for none.
    static long RowOf(CSearchPanel &search, XChPerson *person)
    {
        CSearchGrid &grid = *search.getSearchGrid();
        for (long row = 0; row < grid.GetRowCount(); ++row)
            if (grid.PersonOfRow(row) == person)
                return row;
        return -1;
    }
    int Columns() { return staging->Model().columnCount(); }
    /// The column headings a grid model shows, joined by "|".
    static std::string Headings(const QAbstractItemModel &model)
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return texts.join(QLatin1Char('|')).toStdString();
    }
    static std::string Headings(CSearchGrid &grid)
    {
        QStringList texts;
        for (long column = 0; column < grid.GetColCount(); ++column) {
            QString text;
            grid.GetHeaderText(column, text);
            texts << text;
        }
        return texts.join(QLatin1Char('|')).toStdString();
    }
    /// The tree panel docked by its command, its rows built again from the chart.
    CTreeView *Tree()
    {
        if (!Main()->SendCommand(nmCommand::kPanelTree))
            return nullptr;
        Settle();
        CZTPalette *palette = Main()->GetPanel(CTreeFrame::kPaletteId);
        auto *frame = palette ? dynamic_cast<CTreeFrame *>(palette->GetPaletteWnd()) : nullptr;
        CTreeView *tree = frame ? frame->getTreeView() : nullptr;
        if (tree)
            tree->doUpdateTree();
        return tree;
    }
    /// In the directory design dialog: every column removed, then the available field at
    /// `row` added; OK.
    static void ChooseOneField(QDialog &shown, int row)
    {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kRemoveAllId), Qt::LeftButton);
        for (int item = 0; item < dialog.Available()->GetItemCount(); ++item)
            dialog.Available()->SetItemState(item, item == row ? nsListView::kStateSelected : 0u,
                                             nsListView::kStateSelected);
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kAddId), Qt::LeftButton);
        ASSERT_EQ(dialog.Directory()->Items().size(), 1u);
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    }
};

TEST_F(StagingAreaCommands, APersonFoundBySearchReleasedOnThePanelBringsItsBoxWithItsBranch)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    const std::size_t subordinates = XChPosition::ChildrenOf(manager).size();
    CSearchPanel *search = SearchAll();
    ASSERT_NE(search, nullptr);
    const long row = RowOf(*search, person);
    ASSERT_GE(row, 0) << "the manager is among the results";
    std::unique_ptr<QMimeData> data(search->getSearchGrid()->MakeDragData(row));
    ASSERT_NE(data, nullptr);
    TSearchPersonCfInfo record;
    ASSERT_TRUE(TSearchPersonCfInfo::FromMimeData(data.get(), record));

    // Records that name nobody bring nothing: another panel's stamp, a short record.
    std::unique_ptr<QMimeData> foreign(TSearchPersonCfInfo(record.getTimeStamp() ^ 0x1000,
                                                           record.getHowCreate(),
                                                           record.getPersonUNID())
                                           .MakeMimeData());
    QMimeData shortData;
    shortData.setData(TSearchPersonCfInfo::MimeType(), record.ToBytes().left(15));
    const QString undoBefore = UndoText();
    for (const QMimeData *nobody : {static_cast<const QMimeData *>(foreign.get()),
                                    static_cast<const QMimeData *>(&shortData)}) {
        EXPECT_FALSE(dropInto(panel, nobody, panel->rect().center()));
        Settle();
        EXPECT_FALSE(manager->IsDeleted());
        EXPECT_TRUE(panel->IsEmpty());
        EXPECT_EQ(UndoText(), undoBefore) << "no step";
    }

    ASSERT_TRUE(dropInto(panel, data.get(), panel->rect().center()));
    Settle();
    EXPECT_TRUE(manager->IsDeleted()) << "the box left the chart";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    SAWrap::ItemBase *entry = EntryOf(person);
    ASSERT_NE(entry, nullptr);
    EXPECT_GE(entry->GetChildren().size(), subordinates) << "with its branch";
    EXPECT_TRUE(staging->isVisible());

    Undo();
    EXPECT_FALSE(manager->IsDeleted()) << "one Undo puts the box back";
    EXPECT_EQ(personOf(manager), person);
    EXPECT_EQ(EntryOf(person), nullptr);
}

TEST_F(StagingAreaCommands, PrintPreviewShowsTheEntriesPages)
{
    using namespace nmStagingText;
    zt::test::RecordingPrompter prompter;
    EXPECT_FALSE(panel->IsCommandEnabled(kPrintPreviewCommand)) << "no entries";
    EXPECT_FALSE(panel->RunCommand(kPrintPreviewCommand));
    EXPECT_FALSE(panel->IsCommandEnabled(kPrintCommand));
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    ASSERT_TRUE(ReleaseBox(manager));
    SAWrap::ItemBase *entry = EntryOf(person);
    ASSERT_NE(entry, nullptr);
    QString name;
    staging->GetItemText(staging->RowOfId(entry->GetStagingAreaItemId()), 0, name);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(panel->IsCommandEnabled(kPrintCommand),
              sm::TSysData::GetSigletonSysData().hasDefaultPrinter());

    ASSERT_TRUE(panel->IsCommandEnabled(kPrintPreviewCommand));
    int pages = -1;
    QString shown;
    prompter.OnModal([&](QDialog &dialog) {
        shown = dialog.objectName();
        if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
            preview->updatePreview();
            pages = preview->pageCount();
        }
        dialog.reject();
    });
    EXPECT_TRUE(panel->RunCommand(kPrintPreviewCommand));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(shown, QLatin1String(CGridPrintPreview::kObjectName));
    EXPECT_GE(pages, 1);

    // The pages the preview draws carry the entries, the header row and the indented rows.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("staging.pdf")));
    EXPECT_EQ(CGridPrintPreview::PaintPages(*staging, printer), pages);
    const QString text = pdfText(dir.filePath(QStringLiteral("staging.pdf")));
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
    const QString header = staging->Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(text.contains(header)) << header.toStdString();
    for (SAWrap::ItemBase *child : entry->GetChildren()) {
        QString below;
        staging->GetItemText(staging->RowOfId(child->GetStagingAreaItemId()), 0, below);
        EXPECT_TRUE(below.isEmpty() || text.contains(below)) << below.toStdString();
    }

    // Printing taken away by the host: its buttons go and the commands are disabled.
    panel->DisablePrint();
    const std::vector<std::uint32_t> buttons = buttonsOf(*panel);
    for (std::uint32_t command : {kPrintCommand, kPrintPreviewCommand}) {
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), command), 0) << command;
        EXPECT_FALSE(panel->IsCommandEnabled(command)) << command;
    }
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), kSettingsCommand), 1);
}

TEST_F(StagingAreaCommands, TheSettingsChooseTheColumnsInOneStepAndCancelChangesNothing)
{
    using namespace nmStagingText;
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ReleaseBox(manager));
    const int before = Columns();
    ASSERT_GE(before, 2) << "the staging columns of the chart";
    ASSERT_TRUE(panel->IsCommandEnabled(kSettingsCommand));
    zt::test::RecordingPrompter prompter;
    using Dlg = CDirectoryDlg;

    // Cancel: nothing changes, no step.
    const QString undoBefore = UndoText();
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<Dlg &>(shown);
        QTest::mouseClick(dialog.Button(Dlg::kRemoveAllId), Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_FALSE(panel->RunCommand(kSettingsCommand));
    Settle();
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(Columns(), before);
    EXPECT_EQ(UndoText(), undoBefore);

    // OK after choosing one field: one column, one step; Undo gives the columns back.
    bool nameShown = true;
    Dlg::EMode mode = Dlg::mdDirectory;
    QString title;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<Dlg &>(shown);
        nameShown = dialog.NameEdit()->isVisible();
        mode = dialog.GetSetupMode();
        title = dialog.windowTitle();
        QTest::mouseClick(dialog.Button(Dlg::kRemoveAllId), Qt::LeftButton);
        dialog.Available()->SetItemState(0, nsListView::kStateSelected,
                                         nsListView::kStateSelected);
        QTest::mouseClick(dialog.Button(Dlg::kAddId), Qt::LeftButton);
        ASSERT_EQ(dialog.Directory()->Items().size(), 1u);
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    EXPECT_TRUE(panel->RunCommand(kSettingsCommand));
    Settle();
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_FALSE(nameShown) << "a built-in directory has no name to give";
    EXPECT_EQ(mode, Dlg::mdStagingArea);
    EXPECT_EQ(title, QStringLiteral("Staging Area Settings"));
    EXPECT_EQ(Columns(), 1);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Modify Staging Area panel"));
    EXPECT_FALSE(panel->IsEmpty()) << "the entries stay";

    Undo();
    EXPECT_EQ(Columns(), before) << "one Undo gives the columns back";
    EXPECT_FALSE(panel->IsEmpty());
}

TEST_F(StagingAreaCommands, TheSearchTheStagingAreaAndTheTreeEachDesignTheirOwnColumns)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ReleaseBox(manager));
    CTreeView *tree = Tree();
    ASSERT_NE(tree, nullptr);
    const std::string treeColumns = Headings(tree->Model());
    const std::string stagingColumns = Headings(staging->Model());
    ASSERT_GE(tree->Model().columnCount(), 2) << "the tree shows the chart's fields";
    ASSERT_GE(Columns(), 2) << "the staging area shows the chart's fields";

    // Defining the search (its link makes the default definition) leaves both as they were.
    CSearchPanel *search = SearchAll();
    ASSERT_NE(search, nullptr) << "a chart with no search shows the link to define one";
    CSearchGrid &grid = *search->getSearchGrid();
    ASSERT_GE(grid.GetColCount(), 1);
    EXPECT_EQ(Headings(staging->Model()), stagingColumns);

    // Modify Search Settings: one column in the results; the others keep theirs.
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) { ChooseOneField(shown, 0); });
    ASSERT_TRUE(search->RunCommand(CSearchGrid::kModify));
    Settle();
    const std::string searchColumns = Headings(grid);
    EXPECT_EQ(grid.GetColCount(), 1) << searchColumns;
    EXPECT_EQ(Headings(staging->Model()), stagingColumns) << "the staging area keeps its columns";
    ASSERT_EQ(Tree(), tree);
    EXPECT_EQ(Headings(tree->Model()), treeColumns) << "the tree keeps its columns";

    // Staging Area Settings: another single column; the search and the tree keep theirs.
    prompter.OnModal([](QDialog &shown) { ChooseOneField(shown, 1); });
    ASSERT_TRUE(panel->RunCommand(nmStagingText::kSettingsCommand));
    Settle();
    EXPECT_EQ(Columns(), 1);
    EXPECT_NE(Headings(staging->Model()), searchColumns) << "a field of its own";
    QTest::mouseClick(search->SearchBtn(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Headings(grid), searchColumns) << "the search results keep their columns";
    ASSERT_EQ(Tree(), tree);
    EXPECT_EQ(Headings(tree->Model()), treeColumns) << "the tree keeps its columns";
    EXPECT_EQ(prompter.ModalRuns(), 2);
}

} // namespace kvx::test::StagingAreaProgramTest
