// The Tree panel in the hosts it lives in: the full program (host kind 0) with its tree-edit
// face offers the editing buttons, menu entries and cell edits; a host that only shows charts
// (host kind 2) offers none of them even when a face is registered, and neither does a full
// host without a face. Printing and sending to a spreadsheet stay in every host. F1 in the
// outline opens the help at the panel's topic.

#include "Panovex/Panels/ITreePanelEdit.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeTexts.h"
#include "Panovex/Tree/TreeView.h"
#include "RecordingHelpService.h"
#include "SubChartsPaletteSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::TreeFrameHostTest {

using subcharts_support::CSubChartChart;

/// A tree-edit face that counts what it is asked to change and changes nothing.
class CCountingTreeEdit final : public ITreePanelEdit
{
public:
    bool DeletePositions(const std::vector<XChPosition *> &) override { return ++asked, false; }
    bool SetTreeCellValue(XObj *, const QString &) override { return ++asked, false; }
    bool CanPromotePositions(const std::vector<XChPosition *> &) override { return true; }
    bool CanDemotePositions(const std::vector<XChPosition *> &) override { return true; }
    bool MovePositions(XChPosition *, const std::vector<XChPosition *> &) override
    {
        return ++asked, false;
    }
    bool CopyPositions(XChPosition *, const std::vector<XChPosition *> &, CZTView *) override
    {
        return ++asked, false;
    }
    bool MovePositionUp(const std::vector<XChPosition *> &) override { return ++asked, false; }
    bool MovePositionDown(const std::vector<XChPosition *> &) override { return ++asked, false; }
    XChPosition *AddPosition(XChPosition *) override { return ++asked, nullptr; }
    bool CanAcceptChartSelection(const QMimeData *) override { return false; }
    bool OffersEntries(const QMimeData *) override { return false; }
    bool DropEntries(const QMimeData *, XChPosition *, CZTView *, bool) override
    {
        return ++asked, false;
    }
    bool CopyPositionsToClipboard(const std::vector<XChPosition *> &, CZTView *) override
    {
        return false;
    }
    bool CutPositions(const std::vector<XChPosition *> &, CZTView *) override
    {
        return ++asked, false;
    }
    bool PasteIntoChart(XChPosition *, CZTView *) override { return ++asked, false; }
    bool ModifyTreeSettings(XProject *, QWidget *) override { return ++asked, false; }

    int asked = 0;
};

/// The commands of the panel's toolbar buttons.
std::set<std::uint32_t> buttonsOf(CTreeFrame &panel)
{
    std::set<std::uint32_t> commands;
    nmZTUI::ToolBar::CZTStaticToolBar *bar = panel.ToolBar();
    for (int at = 0; bar && at < bar->GetButtonsCount(); ++at)
        if (bar->GetButton(at))
            commands.insert(bar->GetButtonCommand(at));
    return commands;
}

TEST(TreeFrameHost, OnlyTheFullProgramWithItsTreeFaceOffersTheEditingCommands)
{
    const std::set<std::uint32_t> always{nmTreeText::kPrintCommand,
                                         nmTreeText::kPrintPreviewCommand,
                                         nmTreeText::kSendToExcelCommand};
    const std::set<std::uint32_t> editing{
        nmTreeText::kAddPositionCommand, nmTreeText::kDeletePositionCommand,
        nmTreeText::kMoveUpCommand, nmTreeText::kMoveDownCommand, nmTreeText::kSettingsCommand};
    struct Case
    {
        const char *why;
        int hostKind;
        bool face;
        bool edits;
    };
    const Case cases[] = {
        {"the full program with its face", 0, true, true},
        {"a host that only shows charts, with a face", 2, true, false},
        {"a reader host", 3, true, false},
        {"the full program without a face", 0, false, false},
    };
    for (const Case &c : cases) {
        CSubChartChart chart(16, c.hostKind);
        ASSERT_TRUE(chart.Ready()) << c.why;
        CCountingTreeEdit edit;
        if (c.face)
            chart.app.Services().Register<ITreePanelEdit>(&edit);
        {
            CTreeFrame panel(nullptr);
            panel.resize(500, 600);
            ASSERT_TRUE(panel.createOrgTree(&chart.app, nullptr)) << c.why;
            panel.show();
            panel.NotifyHideShow(0);
            CTreeView *tree = panel.getTreeView();
            ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->RowCount() >= 16; }, 5000))
                << c.why << ": the outline lists the chart's boxes";
            // One row selected, not the top one: every editing command could run on it.
            const QModelIndex second = tree->indexBelow(tree->Model().index(0, 0));
            ASSERT_TRUE(second.isValid()) << c.why;
            tree->setCurrentIndex(second);
            tree->selectionModel()->select(second, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
            panel.UpdateCommandStates();

            const std::set<std::uint32_t> buttons = buttonsOf(panel);
            for (std::uint32_t command : always)
                EXPECT_TRUE(buttons.count(command)) << c.why << ": button " << command;
            for (std::uint32_t command : editing) {
                EXPECT_EQ(buttons.count(command) == 1, c.edits) << c.why << ": button " << command;
                if (!c.edits) {
                    EXPECT_FALSE(panel.IsCommandEnabled(command)) << c.why << ": " << command;
                    EXPECT_FALSE(panel.RunCommand(command)) << c.why << ": " << command;
                }
            }
            EXPECT_EQ(panel.IsCommandEnabled(nmTreeText::kAddPositionCommand), c.edits) << c.why;
            EXPECT_EQ(panel.IsCommandEnabled(nmTreeText::kSettingsCommand), c.edits) << c.why;

            // The outline's menu: the printing and spreadsheet entries, the editing ones only
            // where the panel edits.
            std::unique_ptr<QMenu> menu(panel.ShowContextMenu(QPoint(), false));
            ASSERT_NE(menu, nullptr);
            std::set<QString> entries;
            for (QAction *action : menu->actions())
                entries.insert(action->text());
            for (std::uint32_t command : always)
                EXPECT_TRUE(entries.count(nmTreeText::commandText(command)))
                    << c.why << ": menu " << command;
            for (std::uint32_t command : editing)
                EXPECT_EQ(entries.count(nmTreeText::commandText(command)) == 1, c.edits)
                    << c.why << ": menu " << command;

            // A cell of a box takes typing only where the panel edits.
            EXPECT_EQ(tree->isEditableXChart(), c.edits) << c.why;
            EXPECT_EQ(tree->Model().flags(second).testFlag(Qt::ItemIsEditable), c.edits)
                << c.why;
        }
        if (!c.edits) {
            EXPECT_EQ(edit.asked, 0) << c.why << ": nothing asked of the face";
        }
        if (c.face)
            chart.app.Services().Unregister<ITreePanelEdit>(&edit);
    }
}

TEST(TreeFrameHost, F1InTheOutlineOpensThePanelsHelpTopic)
{
    CSubChartChart chart(16, 0);
    ASSERT_TRUE(chart.Ready());
    CRecordingHelpService help;
    CTreeFrame panel(nullptr);
    panel.resize(500, 600);
    ASSERT_TRUE(panel.createOrgTree(&chart.app, nullptr));
    panel.show();
    panel.NotifyHideShow(0);
    CTreeView *tree = panel.getTreeView();
    ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->RowCount() >= 16; }, 5000));
    QTest::keyClick(tree, Qt::Key_F1);
    EXPECT_EQ(help.asked, std::vector<std::string>{"topic 347"});
    // Another key asks for no help.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(help.asked.size(), 1u);
}

} // namespace kvx::test::TreeFrameHostTest
