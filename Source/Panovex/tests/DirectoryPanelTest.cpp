// The Directory panel over a generated organisation shown by the application's active chart
// view: the link of a project without a directory, the rows the display modes list, a new
// person turning the display to the orphans, drag records of another panel refused, the
// changes of a hidden panel applied once when it is shown (the last ones kept, not added up),
// "Delete All Orphans" asking for the persons no record names, and a copy of the grid.

#include "DirectoryTestSupport.h"

#include "Panovex/Links/PanelLink.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Common/TestSupport/TestSupport.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QProcess>

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::DirectoryPanelTest {

using namespace directory_support;

struct CPanelBoard
{
    CDirectoryChart chart;
    XPtr<XChIndex> directory;
    std::unique_ptr<CPersonsPanel> panel;

    explicit CPanelBoard(bool withDirectory = true)
    {
        if (!chart.Ready())
            return;
        if (withDirectory)
            directory = chart.NewDirectory();
        panel = std::make_unique<CPersonsPanel>(nullptr);
        panel->resize(400, 600);
        panel->createPersons(&chart.app, nullptr);
        panel->show();
        panel->NotifyHideShow(0);
    }
    bool Ready() const { return panel != nullptr; }
    CIdxCtlNew &Grid() const { return *panel->Grid(); }
};

TEST(DirectoryPanel, AProjectWithoutADirectoryOffersTheLinkAndOneWithListsItsPeople)
{
    CPanelBoard bare(false);
    ASSERT_TRUE(bare.Ready());
    EXPECT_TRUE(bare.panel->CreateLink()->isVisible());
    EXPECT_EQ(bare.panel->CreateLink()->text(), QStringLiteral("Click here to create a Directory"));
    EXPECT_FALSE(bare.Grid().isVisible());
    EXPECT_FALSE(bare.panel->getCbIndexes()->isEnabled());

    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    EXPECT_FALSE(board.panel->CreateLink()->isVisible());
    EXPECT_TRUE(board.Grid().isVisible());
    EXPECT_EQ(board.panel->CurrentDirectory(), board.directory.Get());
    EXPECT_EQ(board.panel->getCbIndexes()->count(), 1);
    EXPECT_EQ(board.panel->GetCaption(), QStringLiteral("Directory"));
    const long everyone = board.Grid().GetRowCount();
    ASSERT_GT(everyone, 3) << "Dynamic with no box selected: the whole chart";
    // Dynamic follows the selection: the branch below the selected box.
    CPosition *box = board.chart.BoxWithPerson(1);
    board.chart.Select(box);
    EXPECT_GE(board.Grid().RowOf(PersonOf(box)), 0);
    EXPECT_LT(board.Grid().GetRowCount(), everyone);
    board.panel->setChoice(CIdxCtlNew::chSelectionOnly);
    EXPECT_EQ(board.Grid().GetRowCount(), 1);
    board.panel->setChoice(CIdxCtlNew::chEntireChart);
    EXPECT_EQ(board.Grid().GetRowCount(), everyone);
    board.panel->setChoice(CIdxCtlNew::chOrphans);
    EXPECT_EQ(board.Grid().GetRowCount(), 0);
}

TEST(DirectoryPanel, ANewPersonFromAModeOfPlacedPeopleTurnsTheDisplayToTheOrphans)
{
    for (CIdxCtlNew::EChoices mode :
         {CIdxCtlNew::chDynamic, CIdxCtlNew::chSelectionOnly, CIdxCtlNew::chEntireChart}) {
        CPanelBoard board;
        ASSERT_TRUE(board.Ready());
        board.panel->setChoice(mode);
        ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kNewPerson)) << mode;
        EXPECT_EQ(board.chart.directoryEdit.newPersons, 1);
        EXPECT_EQ(board.panel->getChoice(), CIdxCtlNew::chOrphans) << mode;
        ASSERT_EQ(board.Grid().GetRowCount(), 1) << mode;
        EXPECT_EQ(board.Grid().RowIconOfRow(0), CIdxCtlNew::riUnassigned);
    }
    // From All Records the mode stays.
    CPanelBoard board;
    board.panel->setChoice(CIdxCtlNew::chAllRecords);
    const long everyone = board.Grid().GetRowCount();
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kNewPerson));
    EXPECT_EQ(board.panel->getChoice(), CIdxCtlNew::chAllRecords);
    EXPECT_EQ(board.Grid().GetRowCount(), everyone + 1);
}

TEST(DirectoryPanel, ADragRecordOfAnotherPanelNamesNobody)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kNewPerson));
    ASSERT_EQ(board.Grid().GetRowCount(), 1);
    XChPerson *made = board.Grid().GetXChPerson(0);
    std::unique_ptr<QMimeData> data(board.Grid().MakeDragData(0));
    TPersonCfInfo record;
    ASSERT_TRUE(TPersonCfInfo::FromMimeData(data.get(), record));
    EXPECT_EQ(record.ToBytes().size(), TPersonCfInfo::kBytes);
    EXPECT_EQ(board.panel->FindPersonByCfInfo(record), made);
    // Another run's panel (another stamp) and a panel made later do not know the record.
    EXPECT_EQ(board.panel->FindPersonByCfInfo(
                  TPersonCfInfo(record.getTimeStamp() ^ 0x5A5A, record.getPersonUNID())),
              nullptr);
    CPersonsPanel later(nullptr);
    later.createPersons(&board.chart.app, nullptr);
    EXPECT_NE(later.getTimeStamp(), board.panel->getTimeStamp());
    EXPECT_EQ(later.FindPersonByCfInfo(record), nullptr);
    // A record cut short names nobody either.
    TPersonCfInfo cut;
    EXPECT_FALSE(TPersonCfInfo::FromBytes(record.ToBytes().left(11), cut));
}

TEST(DirectoryPanel, AHiddenPanelKeepsTheLastChangesAndAppliesThemOnceShown)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.panel->setChoice(CIdxCtlNew::chEntireChart);
    const long everyone = board.Grid().GetRowCount();
    board.panel->NotifyHideShow(1);
    CPosition *box = board.chart.BoxWithPerson(2);
    ASSERT_TRUE(board.chart.SetBoxPerson(box, nullptr));
    board.panel->OnItemsChanged(nullptr);
    EXPECT_EQ(board.panel->Pending(), CPersonsPanel::pdIndexes | CPersonsPanel::pdRefill);
    board.panel->OnSelectionChanged(nullptr, board.chart.view.get());
    EXPECT_EQ(board.panel->Pending(), CPersonsPanel::pdRefill) << "replaced, not added to";
    EXPECT_EQ(board.Grid().GetRowCount(), everyone) << "nothing refilled while hidden";
    board.panel->NotifyHideShow(0);
    EXPECT_EQ(board.panel->Pending(), 0);
    EXPECT_EQ(board.Grid().GetRowCount(), everyone - 1) << "refilled once shown";
}

TEST(DirectoryPanel, DeleteAllOrphansAsksForThePersonsNoRecordNames)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    CPosition *box = board.chart.BoxWithPerson(3);
    XChPerson *former = PersonOf(box);
    ASSERT_TRUE(board.chart.SetBoxPerson(box, nullptr));
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kNewPerson));
    XChPerson *made = board.Grid().GetXChPerson(board.Grid().RowOf(former) == 0 ? 1 : 0);
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kDeleteOrphans));
    ASSERT_EQ(board.chart.persons.deletions.size(), 1u);
    const auto &asked = board.chart.persons.deletions.front();
    EXPECT_TRUE(asked.orphans);
    ASSERT_EQ(asked.persons.size(), 2u);
    EXPECT_NE(std::find(asked.persons.begin(), asked.persons.end(), former), asked.persons.end());
    EXPECT_NE(std::find(asked.persons.begin(), asked.persons.end(), made), asked.persons.end());
    // Deleting the selected rows asks for those persons.
    board.Grid().SelectRow(0, true);
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kDeletePersons));
    ASSERT_EQ(board.chart.persons.deletions.size(), 2u);
    EXPECT_FALSE(board.chart.persons.deletions.back().orphans);
    EXPECT_EQ(board.chart.persons.deletions.back().persons,
              std::vector<XChPerson *>{board.Grid().GetXChPerson(0)});
}

TEST(DirectoryPanel, CopyPutsTheSelectedCellsWithTheirCaptionsOnTheClipboard)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(board.panel->CanRunCommand(CPersonsPanel::kCopy)) << "nothing selected";
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kSelectAll));
    ASSERT_TRUE(board.panel->RunCommand(CPersonsPanel::kCopy));
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), board.Grid().GetRowCount() + 1) << "the captions and every row";
    EXPECT_TRUE(lines.front().startsWith(board.Grid().GetColumnData(0)->m_caption));
    EXPECT_TRUE(lines[1].startsWith(board.Grid().CellText(0, 0)));
}

TEST(DirectoryPanel, OneSelectedCellSendsTheWholeGridToTheSpreadsheet)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    CIdxCtlNew &grid = board.Grid();
    grid.setCurrentIndex(grid.model()->index(1, 1));
    ASSERT_EQ(grid.SelectionAreas().size(), 1u);
    const QString path = zt::test::makeTempFolder(QStringLiteral("directory-sheet")) +
                         QStringLiteral("/directory.xlsx");
    ASSERT_TRUE(grid.SendToSpreadsheet(path));
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZT_SHEETRIN_READER), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    // The reader's lines of cells (its last line gives the column widths).
    const auto cellLines = [&reader] {
        QStringList lines = QString::fromUtf8(reader.readAllStandardOutput())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("widths:")); });
        return lines;
    };
    const QStringList rows = cellLines();
    ASSERT_EQ(rows.size(), grid.GetRowCount() + 1) << "the captions and every person";
    const QStringList captions = rows.front().split(QLatin1Char('\t'));
    ASSERT_EQ(captions.size(), grid.ColumnCount());
    EXPECT_EQ(captions.front(), QStringLiteral("s:") + grid.GetColumnData(0)->m_caption);
    EXPECT_EQ(rows[1].split(QLatin1Char('\t')).front(), QStringLiteral("s:") + grid.CellText(0, 0));
    // Two rows selected send those two.
    grid.selectionModel()->select(QItemSelection(grid.model()->index(2, 0),
                                                 grid.model()->index(3, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(grid.SendToSpreadsheet(path));
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZT_SHEETRIN_READER), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QStringList two = cellLines();
    ASSERT_EQ(two.size(), 3);
    EXPECT_EQ(two.front().split(QLatin1Char('\t')).size(), 3);
}

} // namespace kvx::test::DirectoryPanelTest
