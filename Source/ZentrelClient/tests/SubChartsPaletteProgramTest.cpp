// The Sub-charts palette in the program's own main window, over a chart whose top box has
// three branches broken off onto named sub-charts by the chart's own command: the View tab's
// command docks the palette, which lists the chart's sub-charts under its top one; a click on
// a node shows that sub-chart in the chart window; a name typed in place renames the
// sub-chart in one step that Undo takes back, the node following both; two ticked sub-charts
// exported as comma-separated values read back with their boxes; the tree printed to a PDF
// file; a node's Print Sub-chart prints that sub-chart alone, without the print dialog, in a
// window of the chart that nobody sees and that does not stay.

#include "SubChartsProgramSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexResources.h"
#include "ImageHelper/ResLoader.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/TableExport/CopyTableDlg.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Panovex/Lists/DragList.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Pages/PrintSettings.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

#include <set>

#include <gtest/gtest.h>

namespace kvx::test::SubChartsPaletteProgramTest {

using subcharts_program::runProgram;

class SubChartsPaletteProgram : public subcharts_program::CSubChartsProgramFixture
{};

TEST_F(SubChartsPaletteProgram, TheViewTabsPaletteListsNavigatesRenamesExportsAndPrints)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    CChartsViewCtrl *panel = Palette();
    ASSERT_NE(panel, nullptr) << "View > Sub-charts docks the palette";
    QDockWidget *dock = nullptr;
    for (QWidget *up = panel; up && !dock; up = up->parentWidget())
        dock = qobject_cast<QDockWidget *>(up);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowIcon().pixmap(16).toImage(),
              loadPanovexIcon(zt::ResName(CChartsViewCtrl::kIconId)).pixmap(16).toImage())
        << "the panel's tab shows its icon";
    EXPECT_FALSE(dock->windowIcon().isNull());
    SECTreeCtrlEnter &tree = *panel->Tree();
    ASSERT_EQ(tree.NodeCount(), 4);
    QTreeWidgetItem *root = tree.topLevelItem(0);
    ASSERT_NE(root, nullptr);
    for (int at = 1; at <= 3; ++at) {
        QTreeWidgetItem *unit = NodeNamed(tree, QStringLiteral("Unit %1").arg(at));
        ASSERT_NE(unit, nullptr) << at;
        EXPECT_EQ(unit->parent(), root);
    }

    // A click on "Unit 2" shows it in the chart window.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 2"))));
    QCoreApplication::processEvents();
    CZTView *shown = dynamic_cast<CZTView *>(app->GetActiveZTView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetXSubChart(), units[1]);
    EXPECT_EQ(tree.DropHighlight(), NodeNamed(tree, QStringLiteral("Unit 2")));

    // "Unit 1" renamed in place: one step; Undo gives the old name back on the node too.
    QTreeWidgetItem *first = NodeNamed(tree, QStringLiteral("Unit 1"));
    ASSERT_TRUE(tree.EditLabel(first));
    auto *editor = tree.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Northern Unit"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QString name;
    units[0]->GetSubChartName(&name);
    EXPECT_EQ(name, QStringLiteral("Northern Unit"));
    ASSERT_NE(NodeNamed(tree, QStringLiteral("Northern Unit")), nullptr);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Rename sub-chart"))) << UndoText().toStdString();
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    units[0]->GetSubChartName(&name);
    EXPECT_EQ(name, QStringLiteral("Unit 1"));
    EXPECT_NE(NodeNamed(tree, QStringLiteral("Unit 1")), nullptr) << "the node follows the undo";
    EXPECT_EQ(NodeNamed(tree, QStringLiteral("Northern Unit")), nullptr);

    // "Unit 1" and "Unit 3" ticked, Export Data to a comma-separated file.
    for (const char *unit : {"Unit 1", "Unit 3"}) {
        QTreeWidgetItem *item = NodeNamed(tree, QString::fromLatin1(unit));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(item).center());
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    ASSERT_EQ(tree.CheckedCount(), 2);
    const QString csv = folder.filePath(QStringLiteral("units.csv"));
    prompter.OnModal([&](QDialog &dialog) {
        if (auto *fields = dynamic_cast<CCopyTableDlg *>(&dialog)) {
            fields->AvailableList()->SelectRows({0, 1});
            static_cast<QAbstractButton *>(fields->Control(CCopyTableDlg::kAdd))->click();
            fields->ExportToList()->setCurrentIndex(CCopyTableInfo::TARGET_FILE);
            static_cast<QAbstractButton *>(fields->Control(zt::platform::IDOK))->click();
            return;
        }
        auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileType"));
        ASSERT_TRUE(names && names->lineEdit() && types);
        types->setCurrentIndex(1);
        names->lineEdit()->setText(csv);
        QTest::keyClick(names->lineEdit(), Qt::Key_Return);
        if (dialog.isVisible())
            dialog.reject();
    });
    ASSERT_TRUE(panel->RunCommand(CChartsViewCtrl::kExportData));
    const QString script = QStringLiteral(
        "import csv,io,sys\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "text = data.decode('utf-16') if data[:2] == b'\\xff\\xfe' else data.decode('utf-8')\n"
        "for row in csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[2]):\n"
        "    print(len(row))\n");
    const QStringList rows = runProgram(QStringLiteral("/usr/bin/python3"),
                                        {QStringLiteral("-c"), script, csv,
                                         QString(CCopyTableInfo::ListSeparator())})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(rows.size(), 3) << "a header and a row for each of the two sub-charts' boxes";
    for (const QString &cells : rows)
        EXPECT_EQ(cells, QStringLiteral("2"));

    // The tree printed to a PDF file through the print dialog.
    const QString pdf = folder.filePath(QStringLiteral("tree.pdf"));
    prompter.OnModal([&](QDialog &dialog) {
        if (dynamic_cast<CPrintDlgEx *>(&dialog)) {
            dialog.accept();
            return;
        }
        auto *names = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
        ASSERT_TRUE(names && names->lineEdit());
        names->lineEdit()->setText(pdf);
        QTest::keyClick(names->lineEdit(), Qt::Key_Return);
        if (dialog.isVisible())
            dialog.reject();
    });
    ASSERT_TRUE(panel->RunCommand(CChartsViewCtrl::kPrintTree));
    const QString printed =
        runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList lines = printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << printed.toStdString();
    EXPECT_EQ(lines[0], tree.topLevelItem(0)->text(0)) << "the top at the left";
    for (int at = 1; at <= 3; ++at) {
        EXPECT_EQ(lines[at].trimmed(), QStringLiteral("Unit %1").arg(at));
        EXPECT_TRUE(lines[at].startsWith(QLatin1Char(' '))) << "indented below the top";
    }
}

/// The names of the boxes of `subChart`'s own.
std::set<QString> boxNames(XChSubChart *subChart)
{
    std::set<QString> names;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    if (!own)
        return names;
    own->ForEachOwnPosition(
        [](CPosition &box, void *data) {
            XVariant name;
            if (auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(&box)))
                object->GetDisplayName(name);
            if (!name.GetText().simplified().isEmpty())
                static_cast<std::set<QString> *>(data)->insert(name.GetText().simplified());
        },
        &names, true, false);
    return names;
}

TEST_F(SubChartsPaletteProgram, ANodesPrintSubChartPrintsItsSubChartAloneWithoutTheDialog)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    CChartsViewCtrl *panel = Palette();
    ASSERT_NE(panel, nullptr);
    SECTreeCtrlEnter &tree = *panel->Tree();
    // "Unit 1" and then "Unit 3" shown by a click on their nodes; the boxes each shows.
    std::set<QString> names[2];
    const int shownUnits[2] = {0, 2};
    for (int at = 0; at < 2; ++at) {
        const QString unit = QStringLiteral("Unit %1").arg(shownUnits[at] + 1);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, LabelPoint(tree, NodeNamed(tree, unit)));
        QCoreApplication::processEvents();
        auto *shown = dynamic_cast<CZTView *>(app->GetActiveZTView());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->GetXSubChart(), units[std::size_t(shownUnits[at])]) << unit.toStdString();
        names[at] = boxNames(shown->GetXSubChart());
    }
    std::set<QString> onlyFirst;
    for (const QString &name : names[0])
        if (!names[1].count(name))
            onlyFirst.insert(name);
    ASSERT_FALSE(names[1].empty());
    ASSERT_FALSE(onlyFirst.empty()) << "the two sub-charts show the same names";

    // An earlier print of the entire chart through the print dialog: its choice stays the
    // dialog's, and a sub-chart's print from the panel prints that sub-chart all the same.
    {
        auto *window = dynamic_cast<CZentrelView *>(app->GetActiveZTView());
        ASSERT_NE(window, nullptr);
        const QString whole = folder.filePath(QStringLiteral("whole.pdf"));
        prompter.OnModal([&](QDialog &dialog) {
            if (auto *print = dynamic_cast<CPrintDlgEx *>(&dialog)) {
                QRadioButton *entire = print->WhatButton(CPrintSettings::pwChart);
                ASSERT_NE(entire, nullptr);
                entire->click();
                dialog.accept();
                return;
            }
            auto *fileNames = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
            ASSERT_TRUE(fileNames && fileNames->lineEdit());
            fileNames->lineEdit()->setText(whole);
            QTest::keyClick(fileNames->lineEdit(), Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
        });
        ASSERT_TRUE(window->ViewCommands().OnCommand(nmCommand::kFilePrint));
        QCoreApplication::processEvents();
        prompter.OnModal({});
        const QString all =
            runProgram(QStringLiteral("pdftotext"), {whole, QStringLiteral("-")}).simplified();
        ASSERT_TRUE(all.contains(*onlyFirst.begin())) << "the entire chart was not printed";
        // "Unit 3" clicked again in the panel after the print.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 3"))));
        QCoreApplication::processEvents();
    }
    const std::size_t frames = document->CollectChildFrames().size();
    const qsizetype windows = Main()->MdiArea()->subWindowList().size();
    QMenu *menu = panel->ShowContextMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    QAction *print = nullptr;
    for (QAction *action : menu->actions())
        if (action->data().toUInt() == CChartsViewCtrl::kPrintSubChart)
            print = action;
    ASSERT_NE(print, nullptr) << "the menu offers no Print Sub-chart";
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->text(), QStringLiteral("&Print Sub-chart"));
    // No printer is named here: the print goes to the file the user names when asked.
    const QString pdf = folder.filePath(QStringLiteral("unit3.pdf"));
    bool printDialog = false;
    prompter.OnModal([&](QDialog &dialog) {
        if (dynamic_cast<CPrintDlgEx *>(&dialog)) {
            printDialog = true;
            dialog.reject();
            return;
        }
        auto *fileNames = dialog.findChild<QComboBox *>(QStringLiteral("fileName"));
        ASSERT_TRUE(fileNames && fileNames->lineEdit());
        fileNames->lineEdit()->setText(pdf);
        QTest::keyClick(fileNames->lineEdit(), Qt::Key_Return);
        if (dialog.isVisible())
            dialog.reject();
    });
    print->trigger();
    menu->close();
    QCoreApplication::processEvents();
    prompter.OnModal({});
    EXPECT_FALSE(printDialog) << "the print dialog was shown";
    EXPECT_EQ(document->CollectChildFrames().size(), frames) << "a window of the chart stayed";
    EXPECT_EQ(Main()->MdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(document->GetModel().GetNextViewSubChart(), nullptr);
    auto *shown = dynamic_cast<CZTView *>(app->GetActiveZTView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetXSubChart(), units[2]) << "the chart window shows what it showed";
    const QString printed =
        runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    ASSERT_FALSE(printed.isEmpty()) << "nothing printed";
    for (const QString &name : names[1])
        EXPECT_TRUE(printed.contains(name)) << name.toStdString() << " not in: " << printed.toStdString();
    for (const QString &name : onlyFirst)
        EXPECT_FALSE(printed.contains(name))
            << name.toStdString() << " of Unit 1 printed in: " << printed.toStdString();

    // A sub-chart of another open chart while this one's window is active: neither the
    // application nor this chart's document prints it, and no window is left.
    const QString otherPath = folder.filePath(QStringLiteral("other.ztx"));
    ASSERT_TRUE(QFile::copy(path, otherPath));
    auto *other = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(otherPath));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, document);
    ASSERT_FALSE(other->CollectChildFrames().empty());
    CZTView *otherView = other->CollectChildFrames().front()->TabWnd()->PageView(0);
    ASSERT_NE(otherView, nullptr);
    XChSubChart *foreign = otherView->GetXSubChart();
    ASSERT_NE(foreign, nullptr);
    Main()->MdiArea()->setActiveSubWindow(frame);
    frame->ActivateCurrentTab();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isAncestorOf(app->GetActiveZTView()));
    bool asked = false;
    prompter.OnModal([&](QDialog &dialog) {
        asked = true;
        dialog.reject();
    });
    EXPECT_FALSE(app->printSubchart(foreign));
    EXPECT_FALSE(document->PrintSubChart(foreign));
    EXPECT_FALSE(app->printSubchart(nullptr));
    prompter.OnModal({});
    EXPECT_FALSE(asked) << "a dialog was shown";
    EXPECT_EQ(document->CollectChildFrames().size(), frames);
    EXPECT_EQ(other->CollectChildFrames().size(), 1u);
    EXPECT_EQ(document->GetModel().GetNextViewSubChart(), nullptr);
}

/// A drag of `data` over the tree's viewport at `point`, dropped there with `held` keys, as the
/// toolkit hands it over; the action the drag was offered and whether the drop was taken.
std::pair<Qt::DropAction, bool> dropOnTree(SECTreeCtrlEnter &tree, const QMimeData *data,
                                           const QPoint &point, Qt::KeyboardModifiers held = {})
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(tree.viewport(), &move);
    const Qt::DropAction offered = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(tree.viewport(), &drop);
    return {offered, drop.isAccepted()};
}

TEST_F(SubChartsPaletteProgram, ASearchResultDroppedOnANodeGoesBelowItsSubChartsTopBox)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    CChartsViewCtrl *palette = Palette();
    ASSERT_NE(palette, nullptr);
    // The Search panel defined by its link, the entire chart searched.
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelSearch));
    QCoreApplication::processEvents();
    CZTPalette *holder = Main()->GetPanel(CSearchFrameWnd::kPaletteId);
    auto *frame = holder ? dynamic_cast<CSearchFrameWnd *>(holder->GetPaletteWnd()) : nullptr;
    CSearchPanel *search = frame ? frame->Panel() : nullptr;
    ASSERT_TRUE(search && search->DefineLink());
    QTest::mouseClick(search->DefineLink(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(search->isPanelCreated());
    search->setScope(CSearchPanel::scEntireChart);
    QTest::mouseClick(search->SearchBtn(), Qt::LeftButton);
    QCoreApplication::processEvents();
    CSearchGrid &grid = *search->getSearchGrid();
    ASSERT_GT(grid.GetRowCount(), 3);

    // A person whose box is outside "Unit 2": dropped on its node, the box goes below the box
    // "Unit 2" hangs from.
    CPosition *head = CSubChart::Of(static_cast<XObj *>(units[1]))->TopBox();
    ASSERT_NE(head, nullptr);
    long row = -1;
    CPosition *moved = nullptr;
    for (long at = 0; at < grid.GetRowCount() && row < 0; ++at) {
        XChPerson *person = grid.PersonOfRow(at);
        CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
        CPerson *own = data ? data->AsPerson() : nullptr;
        XPtr<XIterator> records;
        if (own)
            own->GetRecords(&records);
        if (records)
            records->xiRestart();
        for (XPtr<XObj> record; records && records->Next(record) && row < 0;) {
            auto *held = dynamic_cast<CRecord *>(record.Get());
            XPtr<XIterator> boxes;
            if (held)
                held->GetPositions(&boxes);
            if (boxes)
                boxes->xiRestart();
            for (XPtr<XObj> each; boxes && boxes->Next(each) && row < 0;) {
                CPosition *box = CPosition::Of(dynamic_cast<XChPosition *>(each.Get()));
                bool inside = false;
                for (CPosition *up = box; up && !inside; up = up->ParentBoxSkippingGroup())
                    inside = up == head;
                if (box && !inside && box->ParentBoxSkippingGroup() &&
                    box->ParentBoxSkippingGroup()->ParentBoxSkippingGroup()) {
                    row = at;
                    moved = box;
                }
            }
        }
    }
    ASSERT_GE(row, 0) << "a person outside the sub-chart";
    std::unique_ptr<QMimeData> data(grid.MakeDragData(row));
    ASSERT_NE(data, nullptr);
    SECTreeCtrlEnter &tree = *palette->Tree();
    QTreeWidgetItem *node = NodeNamed(tree, QStringLiteral("Unit 2"));
    ASSERT_NE(node, nullptr);
    const auto [offered, taken] = dropOnTree(tree, data.get(), LabelPoint(tree, node));
    EXPECT_EQ(offered, Qt::MoveAction) << "a move without Ctrl";
    ASSERT_TRUE(taken);
    QCoreApplication::processEvents();
    EXPECT_EQ(moved->ParentBoxSkippingGroup(), head);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Move boxes"));
    EXPECT_EQ(tree.DropHighlight(), NodeNamed(tree, QStringLiteral("Unit 2")));
    // With Ctrl the drag offers a copy; a drag of anything else is offered nothing.
    EXPECT_EQ(dropOnTree(tree, data.get(), QPoint(-50, -50), Qt::ControlModifier).first,
              Qt::IgnoreAction) << "between the nodes";
    QMimeData text;
    text.setText(QStringLiteral("Unit 2"));
    EXPECT_EQ(dropOnTree(tree, &text, LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 1")))).first,
              Qt::IgnoreAction);
    QDragMoveEvent copy(LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 1"))),
                        Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::ControlModifier);
    QCoreApplication::sendEvent(tree.viewport(), &copy);
    EXPECT_EQ(copy.dropAction(), Qt::CopyAction);
}

} // namespace kvx::test::SubChartsPaletteProgramTest
