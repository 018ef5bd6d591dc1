// The Sub-charts palette in the program's own main window, over a chart whose top box has
// three branches broken off onto named sub-charts by the chart's own command: the View tab's
// command docks the palette, which lists the chart's sub-charts under its top one; a click on
// a node shows that sub-chart in the chart window; a name typed in place renames the
// sub-chart in one step that Undo takes back, the node following both; two ticked sub-charts
// exported as comma-separated values read back with their boxes; the tree printed to a PDF
// file.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/TableExport/CopyTableDlg.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Panovex/Lists/DragList.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::SubChartsPaletteProgramTest {

QString runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class SubChartsPaletteProgram : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    /// Three boxes right below the top box break off onto sub-charts "Unit 1" to "Unit 3".
    std::vector<XChSubChart *> BreakThreeSubCharts(CZTView *view)
    {
        std::vector<XChSubChart *> made;
        XPtr<XChSubChart> top;
        if (!view || !view->GetXChart() || !view->GetXChart()->GetChartSubChart(&top))
            return made;
        std::vector<CPosition *> boxes;
        CSubChart::Of(static_cast<XObj *>(top.Get()))
            ->ForEachOwnPosition(
                [](CPosition &box, void *data) {
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
                },
                &boxes, true, false);
        for (CPosition *box : boxes) {
            if (made.size() == 3)
                break;
            if (box->ParentBoxSkippingGroup() != boxes.front())
                continue;
            const QString name = QStringLiteral("Unit %1").arg(made.size() + 1);
            if (XPtr<XChSubChart> sub = document->GetModel().InsertSubChartBreak(box, 0, &name, true))
                made.push_back(sub.Get());
        }
        return made;
    }
    CChartsViewCtrl *Palette()
    {
        if (!Main()->SendCommand(nmCommand::kPanelSubCharts))
            return nullptr;
        QCoreApplication::processEvents();
        CZTPalette *palette = Main()->GetPanel(CChartsViewCtrl::kPaletteId);
        auto *panel = palette ? dynamic_cast<CChartsViewCtrl *>(palette->GetPaletteWnd()) : nullptr;
        return panel && panel->isVisible() ? panel : nullptr;
    }
    static QTreeWidgetItem *NodeNamed(SECTreeCtrlEnter &tree, const QString &name)
    {
        for (QTreeWidgetItem *item : tree.PreOrder())
            if (item->text(0) == name)
                return item;
        return nullptr;
    }
    static QPoint LabelPoint(SECTreeCtrlEnter &tree, QTreeWidgetItem *item)
    {
        return {tree.CheckBoxRect(item).right() + 12, tree.visualItemRect(item).center().y()};
    }
};

TEST_F(SubChartsPaletteProgram, TheViewTabsPaletteListsNavigatesRenamesExportsAndPrints)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    const std::vector<XChSubChart *> units = BreakThreeSubCharts(view);
    ASSERT_EQ(units.size(), 3u);
    CChartsViewCtrl *panel = Palette();
    ASSERT_NE(panel, nullptr) << "View > Sub-charts docks the palette";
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

} // namespace kvx::test::SubChartsPaletteProgramTest
