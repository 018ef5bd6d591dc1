// The staging area's further roads in the program's own window: a person found by the Search
// panel released on the panel brings the person's box with its branch, one undoable step; the
// print preview shows the entries' pages; the staging settings choose the columns in the
// directory design dialog, one undoable step, and Cancel changes nothing.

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
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    EXPECT_FALSE(panel->IsEmpty()) << "the entries stay";

    Undo();
    EXPECT_EQ(Columns(), before) << "one Undo gives the columns back";
    EXPECT_FALSE(panel->IsEmpty());
}

} // namespace kvx::test::StagingAreaProgramTest
