// The Sub-charts palette's commands that change the chart, started in the program's own main
// window as a user starts them: two ticked sub-charts reconnected from the tree's context menu
// join the sub-chart they hang from in one step, which Undo takes back (the tree following
// both); the sub-chart selected in the tree, nothing ticked, reconnected from the palette's
// button; the org-unit chart made from the palette's button with the levels and headcounts
// chosen in its dialog, opened as a new untitled chart; the application's question for the
// chosen sub-charts answered with those ticked in the palette, else the one selected there;
// F1 in the tree the palette's help.

#include "SubChartsProgramSupport.h"
#include "OrgUnitBoxesSupport.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Panovex/Dialogs/OrgUnitDialog.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/tests/RecordingHelpService.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace kvx::test::SubChartsPaletteCommandsTest {

class SubChartsPaletteCommands : public subcharts_program::CSubChartsProgramFixture
{
protected:
    /// The first chart shown, three boxes below its top broken off onto sub-charts "Unit 1"
    /// to "Unit 3" (given to `units` when asked), and the palette listing them; null when a
    /// step failed.
    CChartsViewCtrl *PaletteOfThree(std::vector<XChSubChart *> *units = nullptr)
    {
        CZTView *view = ShowPage(0);
        const std::vector<XChSubChart *> made =
            view ? BreakThreeSubCharts(view) : std::vector<XChSubChart *>{};
        if (made.size() != 3)
            return nullptr;
        if (units)
            *units = made;
        return Palette();
    }
    /// The names of the tree's nodes in tree order.
    static QStringList Names(SECTreeCtrlEnter &tree)
    {
        QStringList names;
        for (QTreeWidgetItem *item : tree.PreOrder())
            names << item->text(0);
        return names;
    }
    /// The palette's toolbar button of `command`; null when the toolbar lacks it.
    static QToolButton *Button(CChartsViewCtrl &panel, std::uint32_t command)
    {
        nmZTUI::ToolBar::CZTStaticToolBar *bar = panel.ToolBar();
        for (int at = 0; bar && at < bar->GetButtonsCount(); ++at)
            if (bar->GetButtonCommand(at) == command)
                return bar->GetButton(at);
        return nullptr;
    }
    /// A click on the check box of the node named `name`.
    static void Tick(SECTreeCtrlEnter &tree, const QString &name)
    {
        QTreeWidgetItem *item = NodeNamed(tree, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(item).center());
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    /// Whether a box of the chart's top sub-chart heads the sub-chart named `name`.
    bool TopHoldsLinkTo(const QString &name)
    {
        CZTView *view = ShowPage(0);
        XPtr<XChSubChart> top;
        if (!view || !view->GetXChart() || !view->GetXChart()->GetChartSubChart(&top))
            return false;
        struct Seek
        {
            QString name;
            bool found = false;
        } seek{name};
        CSubChart::Of(static_cast<XObj *>(top.Get()))
            ->ForEachOwnPosition(
                [](CPosition &box, void *data) {
                    auto &s = *static_cast<Seek *>(data);
                    XPtr<XChSubChart> linked;
                    QString named;
                    if (box.GetLinkedSubChart(&linked) && linked &&
                        linked->GetSubChartName(&named) && named == s.name)
                        s.found = true;
                },
                &seek, true, false);
        return seek.found;
    }
};

TEST_F(SubChartsPaletteCommands, TickedSubChartsReconnectedFromTheMenuInOneStepThatUndoTakesBack)
{
    CChartsViewCtrl *panel = PaletteOfThree();
    ASSERT_NE(panel, nullptr) << "three sub-charts in the palette";
    SECTreeCtrlEnter &tree = *panel->Tree();
    const QString top = tree.topLevelItem(0)->text(0);
    const QStringList all = {top, QStringLiteral("Unit 1"), QStringLiteral("Unit 2"),
                             QStringLiteral("Unit 3")};
    ASSERT_EQ(Names(tree), all);
    const QString before = UndoText();

    Tick(tree, QStringLiteral("Unit 1"));
    Tick(tree, QStringLiteral("Unit 3"));
    ASSERT_EQ(tree.CheckedCount(), 2);
    // A right click on the tree opens its menu; "Reconnect Sub-charts" chosen in it.
    const QPoint at = LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 2")));
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree.viewport(), &right);
    auto *menu = panel->findChild<QMenu *>(QStringLiteral("SubChartsMenu"));
    ASSERT_NE(menu, nullptr) << "the tree's context menu opened";
    QAction *reconnect = nullptr;
    for (QAction *action : menu->actions())
        if (action->data().toUInt() == CChartsViewCtrl::kReconnect)
            reconnect = action;
    ASSERT_NE(reconnect, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reconnect).center());
    QCoreApplication::processEvents();

    EXPECT_EQ(Names(tree), (QStringList{top, QStringLiteral("Unit 2")}));
    EXPECT_FALSE(TopHoldsLinkTo(QStringLiteral("Unit 1")));
    EXPECT_FALSE(TopHoldsLinkTo(QStringLiteral("Unit 3")));
    EXPECT_TRUE(TopHoldsLinkTo(QStringLiteral("Unit 2")));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Reconnect sub-chart(s)"));

    // One Undo gives both back, the tree following.
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(Names(tree), all);
    EXPECT_TRUE(TopHoldsLinkTo(QStringLiteral("Unit 1")));
    EXPECT_TRUE(TopHoldsLinkTo(QStringLiteral("Unit 3")));
    EXPECT_EQ(UndoText(), before);
}

TEST_F(SubChartsPaletteCommands, TheSelectedSubChartShownIsReconnectedFromTheButtonAndTheViewShowsItsParent)
{
    std::vector<XChSubChart *> units;
    CChartsViewCtrl *panel = PaletteOfThree(&units);
    ASSERT_NE(panel, nullptr) << "three sub-charts in the palette";
    SECTreeCtrlEnter &tree = *panel->Tree();
    QToolButton *button = Button(*panel, CChartsViewCtrl::kReconnect);
    ASSERT_NE(button, nullptr) << "the full program offers Reconnect on the toolbar";
    EXPECT_FALSE(button->isEnabled()) << "nothing ticked, nothing selected";

    // "Unit 2" clicked: shown and selected, then reconnected from the button.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 2"))));
    QCoreApplication::processEvents();
    auto *shown = dynamic_cast<CZTView *>(app->GetActiveZTView());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->GetXSubChart(), units[1]);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(NodeNamed(tree, QStringLiteral("Unit 2")), nullptr);
    EXPECT_EQ(tree.NodeCount(), 3);
    shown = dynamic_cast<CZTView *>(app->GetActiveZTView());
    ASSERT_NE(shown, nullptr);
    XPtr<XChSubChart> topOfChart;
    ASSERT_TRUE(shown->GetXChart() && shown->GetXChart()->GetChartSubChart(&topOfChart));
    EXPECT_EQ(shown->GetXSubChart(), topOfChart.Get()) << "the view shows the sub-chart it joined";
    EXPECT_EQ(tree.DropHighlight(), tree.topLevelItem(0));
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_NE(NodeNamed(tree, QStringLiteral("Unit 2")), nullptr);
    EXPECT_EQ(tree.NodeCount(), 4);
}

/// The key the chart file and the program know `subChart` by.
std::uint64_t keyOf(XChSubChart *subChart)
{
    auto *object = dynamic_cast<XObject *>(static_cast<XObj *>(subChart));
    return object ? std::uint64_t(object->GetKey64()) : 0;
}

TEST_F(SubChartsPaletteCommands, TheApplicationAnswersTheSubChartsTickedInThePaletteElseTheSelectedOne)
{
    std::vector<std::uint64_t> ids;
    app->GetFrameItemIds(ids);
    EXPECT_TRUE(ids.empty()) << "no palette yet";
    std::vector<XChSubChart *> units;
    CChartsViewCtrl *panel = PaletteOfThree(&units);
    ASSERT_NE(panel, nullptr) << "three sub-charts in the palette";
    SECTreeCtrlEnter &tree = *panel->Tree();
    EXPECT_FALSE(app->HasFrameItemIds()) << "nothing ticked or selected";

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      LabelPoint(tree, NodeNamed(tree, QStringLiteral("Unit 2"))));
    QCoreApplication::processEvents();
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    app->GetFrameItemIds(ids);
    EXPECT_EQ(ids, std::vector<std::uint64_t>{keyOf(units[1])}) << "the selected one";

    Tick(tree, QStringLiteral("Unit 3"));
    Tick(tree, QStringLiteral("Unit 1"));
    app->GetFrameItemIds(ids);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{keyOf(units[0]), keyOf(units[2])}))
        << "the ticked ones in tree order, before the selected one";
    EXPECT_TRUE(app->HasFrameItemIds());
}

TEST_F(SubChartsPaletteCommands, F1InTheTreeOpensThePalettesHelpAndElsewhereTheWindowsOwn)
{
    CChartsViewCtrl *panel = PaletteOfThree();
    ASSERT_NE(panel, nullptr) << "three sub-charts in the palette";
    SECTreeCtrlEnter &tree = *panel->Tree();
    CRecordingHelpService help;
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_F1);
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 205"}));
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kHelpIndex));
    ASSERT_EQ(help.asked.size(), 2u);
    EXPECT_NE(help.asked[1], "topic 205") << "the window's own help is another topic";
}

TEST_F(SubChartsPaletteCommands, TheOrgUnitChartButtonMakesANewChartOfTheLevelsChosenInItsDialog)
{
    CChartsViewCtrl *panel = PaletteOfThree();
    ASSERT_NE(panel, nullptr) << "three sub-charts in the palette";
    SECTreeCtrlEnter &tree = *panel->Tree();
    const QString top = tree.topLevelItem(0)->text(0);
    QToolButton *button = Button(*panel, CChartsViewCtrl::kOrgUnitChart);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());

    const struct
    {
        const char *why;
        int level;       ///< the list's position chosen; -1 cancels
        bool headcounts;
        std::vector<QString> names;
    } rows[] = {
        {"cancelled: nothing made", -1, false, {}},
        {"the top alone", 0, false, {top}},
        {"two levels with headcounts", 1, true,
         {top, QStringLiteral("Unit 1"), QStringLiteral("Unit 2"), QStringLiteral("Unit 3")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        main->MdiArea()->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        const std::size_t documents = app->GetDocuments().size();
        int offered = -1;
        prompter.OnModal([&](QDialog &dialog) {
            auto *units = dynamic_cast<COrgUnitDialog *>(&dialog);
            if (!units)
                return; // the progress of the build ends by itself
            offered = units->LevelList()->count();
            if (row.level < 0) {
                dialog.reject();
                return;
            }
            units->LevelList()->setCurrentIndex(row.level);
            units->HeadcountsBox()->setChecked(row.headcounts);
            dialog.accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(offered, 2) << "the tree's two levels offered";
        if (row.names.empty()) {
            EXPECT_EQ(app->GetDocuments().size(), documents);
            continue;
        }
        ASSERT_EQ(app->GetDocuments().size(), documents + 1);
        auto *made = dynamic_cast<CZentrelDoc *>(app->GetDocuments().back());
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->GetPathName().isEmpty()) << "untitled";
        std::vector<QString> names;
        std::vector<double> counts;
        for (const auto &[name, headcount] : orgUnitBoxes(made->GetProject())) {
            names.push_back(name);
            counts.push_back(headcount);
        }
        EXPECT_EQ(names, row.names);
        ASSERT_FALSE(counts.empty());
        if (row.headcounts) {
            // The top's count holds its own and every unit's below it.
            for (std::size_t at = 1; at < counts.size(); ++at) {
                EXPECT_GE(counts[at], 1.0) << at;
                EXPECT_GT(counts[0], counts[at]);
            }
        } else {
            EXPECT_EQ(counts[0], -1.0) << "no headcount field";
        }
    }
    prompter.OnModal({});
}

} // namespace kvx::test::SubChartsPaletteCommandsTest
