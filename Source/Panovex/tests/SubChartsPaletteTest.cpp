// The Sub-charts palette over a designed organisation with three sub-charts broken off by the
// engine: the tree of the chart's sub-charts with the shown one marked; a click on a check box
// ticks it without navigating, a click on a label navigates once, a double click edits the
// label and opens or closes nothing, the paging keys move nothing; ticks survive a refill of
// the same chart but not another chart; hidden, it refills nothing until it is shown, then
// once; a rename the host refuses leaves the sub-chart's name on the node; the ticked ones are
// preferred to the selected one; the ticked ones printed through the navigation.

#include "SubChartsPaletteSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"

#include "Panovex/Panels/ZTStaticToolBar.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::SubChartsPaletteTest {

using subcharts_support::CSubChartBoard;

int depthOf(QTreeWidgetItem *item)
{
    int depth = 0;
    for (QTreeWidgetItem *up = item ? item->parent() : nullptr; up; up = up->parent())
        ++depth;
    return depth;
}

TEST(SubChartsPalette, TheTreeListsTheChartsSubChartsUnderTheTopAndMarksTheShownOne)
{
    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    // Each node below the node of the sub-chart its sub-chart hangs from.
    const std::vector<XChSubChart *> listed = board.Listed();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed.front(), board.chart.top.Get());
    EXPECT_EQ(depthOf(board.Node(board.chart.top.Get())), 0);
    for (XChSubChart *made : {board.first, board.inner, board.second}) {
        XPtr<CSubChart> parent;
        XPtr<XChPosition> link;
        CSubChart::Of(static_cast<XObj *>(made))->GetParentSubChart(&parent, &link);
        ASSERT_TRUE(parent);
        EXPECT_EQ(board.Node(made)->parent(), board.Node(static_cast<XChSubChart *>(parent.Get())));
    }
    EXPECT_EQ(board.Node(board.second)->parent(), board.Node(board.chart.top.Get()));
    for (QTreeWidgetItem *item : board.Tree().PreOrder()) {
        EXPECT_FALSE(item->text(0).isEmpty());
        EXPECT_TRUE(item->childCount() == 0 || item->isExpanded());
        EXPECT_FALSE(board.Tree().IsChecked(item));
    }
    EXPECT_EQ(board.Tree().DropHighlight(), board.Node(board.chart.top.Get()));
    EXPECT_TRUE(board.Tree().selectedItems().isEmpty()) << "the mark is no selection";
    EXPECT_TRUE(board.palette->Label()->text().startsWith(QLatin1Char(' ')));
    EXPECT_GT(board.palette->Label()->text().size(), 1);
    EXPECT_EQ(board.palette->LevelCount() > 1, true);
    EXPECT_TRUE(board.navigation.moves.empty()) << "filling the tree shows nothing";

    // The text: a line a node, a tab per level.
    const QStringList lines =
        board.palette->TreeText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    for (int at = 0; at < 4; ++at) {
        const QString &line = lines[at];
        QTreeWidgetItem *node = board.Tree().PreOrder()[std::size_t(at)];
        EXPECT_EQ(line, QString(depthOf(node), QLatin1Char('\t')) + node->text(0)) << at;
    }
}

TEST(SubChartsPalette, ClicksKeysAndDoubleClicksDoWhatTheUserMeans)
{
    struct SCase
    {
        const char *what;
        std::function<void(CSubChartBoard &)> act;
        std::function<void(CSubChartBoard &)> check;
    };
    const SCase cases[] = {
        {"a click on a check box ticks it and navigates nowhere",
         [](CSubChartBoard &b) { b.Click(b.BoxPoint(b.first)); },
         [](CSubChartBoard &b) {
             EXPECT_TRUE(b.Tree().IsChecked(b.Node(b.first)));
             EXPECT_EQ(b.Tree().CheckedCount(), 1);
             EXPECT_TRUE(b.navigation.moves.empty());
             EXPECT_TRUE(b.Tree().selectedItems().isEmpty()) << "nor selects";
             EXPECT_EQ(b.Tree().QueuedNavigations(), 0);
         }},
        {"a second click on the box unticks it",
         [](CSubChartBoard &b) {
             b.Click(b.BoxPoint(b.second));
             QTest::qWait(QApplication::doubleClickInterval() + 50);
             b.Click(b.BoxPoint(b.second));
         },
         [](CSubChartBoard &b) {
             EXPECT_FALSE(b.Tree().IsChecked(b.Node(b.second)));
             EXPECT_EQ(b.Tree().CheckedCount(), 0);
         }},
        {"a click on a label shows its sub-chart once",
         [](CSubChartBoard &b) { b.Click(b.LabelPoint(b.inner)); },
         [](CSubChartBoard &b) {
             EXPECT_EQ(b.navigation.moves, std::vector<XChSubChart *>{b.inner});
             EXPECT_EQ(b.Tree().QueuedNavigations(), 1);
             EXPECT_FALSE(b.Tree().IsChecked(b.Node(b.inner)));
         }},
        {"a double click edits the label and opens or closes nothing",
         [](CSubChartBoard &b) {
             QTest::mouseDClick(b.Tree().viewport(), Qt::LeftButton, {}, b.LabelPoint(b.first));
         },
         [](CSubChartBoard &b) {
             EXPECT_TRUE(b.Node(b.first)->isExpanded());
             EXPECT_TRUE(b.Tree().IsEditingLabel());
         }},
        {"Page Down, End and Home move nothing",
         [](CSubChartBoard &b) {
             b.Tree().setCurrentItem(b.Node(b.first));
             b.navigation.moves.clear();
             for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp})
                 QTest::keyClick(&b.Tree(), key);
         },
         [](CSubChartBoard &b) {
             EXPECT_EQ(b.Tree().currentItem(), b.Node(b.first));
             EXPECT_TRUE(b.navigation.moves.empty());
         }},
        {"Down goes on to the next node and shows it",
         [](CSubChartBoard &b) {
             b.Tree().setCurrentItem(b.Node(b.first));
             b.navigation.moves.clear();
             QTest::keyClick(&b.Tree(), Qt::Key_Down);
         },
         [](CSubChartBoard &b) {
             EXPECT_EQ(b.navigation.moves, std::vector<XChSubChart *>{b.inner});
         }},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CSubChartBoard board;
        ASSERT_TRUE(board.Ready());
        c.act(board);
        c.check(board);
    }
}

TEST(SubChartsPalette, TicksSurviveARefillOfTheSameChartButNotAnotherChart)
{
    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    board.Click(board.BoxPoint(board.chart.top.Get()));
    board.Click(board.BoxPoint(board.inner));
    const int refills = board.palette->Refills();
    // A new sub-chart broken off by the engine: the step refills the tree.
    CPosition *leaf = board.chart.generator->Boxes().back();
    XChSubChart *made = board.Break(leaf);
    ASSERT_NE(made, nullptr);
    EXPECT_GT(board.palette->Refills(), refills);
    ASSERT_NE(board.Node(made), nullptr);
    EXPECT_TRUE(board.Tree().IsChecked(board.Node(board.chart.top.Get()))) << "the root's too";
    EXPECT_TRUE(board.Tree().IsChecked(board.Node(board.inner)));
    EXPECT_FALSE(board.Tree().IsChecked(board.Node(board.first)));
    EXPECT_FALSE(board.Tree().IsChecked(board.Node(made)));
    std::vector<std::int64_t> ids;
    EXPECT_EQ(board.palette->GetCheckedItemIDs(ids), 2);

    // The other chart shown, then this one again: every node starts unticked.
    auto *other = dynamic_cast<XChart *>(
        static_cast<XDataUnknown *>(board.chart.generator->Charts().back()));
    XPtr<XChSubChart> otherTop;
    ASSERT_TRUE(other && other != board.chart.view->GetXChart() && other->GetChartSubChart(&otherTop));
    CZTView otherView;
    otherView.OnInitialUpdate();
    otherView.Init(otherTop.Get());
    board.palette->OnSelectionChanged(&otherView, &otherView);
    EXPECT_EQ(board.Listed().front(), otherTop.Get());
    board.palette->OnSelectionChanged(board.chart.view.get(), board.chart.view.get());
    ASSERT_EQ(board.Listed().front(), board.chart.top.Get());
    EXPECT_EQ(board.Tree().CheckedCount(), 0);
}

TEST(SubChartsPalette, HiddenItRefillsNothingAndShownItRefillsOnce)
{
    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    board.palette->NotifyHideShow(1);
    const int refills = board.palette->Refills();
    XChSubChart *made = board.Break(board.chart.generator->Boxes().back());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(board.palette->Refills(), refills);
    EXPECT_TRUE(board.palette->RefillPending());
    EXPECT_EQ(board.Node(made), nullptr);
    board.palette->NotifyHideShow(0);
    EXPECT_EQ(board.palette->Refills(), refills + 1);
    EXPECT_FALSE(board.palette->RefillPending());
    EXPECT_NE(board.Node(made), nullptr);
    EXPECT_EQ(board.Tree().DropHighlight(), board.Node(board.chart.top.Get()))
        << "the shown sub-chart marked again";
    // Shown again without a change in between: nothing to refill.
    board.palette->NotifyHideShow(1);
    board.palette->NotifyHideShow(0);
    EXPECT_EQ(board.palette->Refills(), refills + 1);
}

TEST(SubChartsPalette, ALabelEditedInPlaceRenamesAndARefusedOneShowsTheNameTheChartHas)
{
    struct SCase
    {
        const char *what;
        bool answer;
        const char *typed;
        bool asked;
        bool renamed;
    };
    const SCase cases[] = {
        {"the host renames", true, "Northern Unit", true, true},
        {"the host refuses", false, "Refused Unit", true, false},
        {"an empty label asks nothing", true, "", false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        CSubChartBoard board;
        ASSERT_TRUE(board.Ready());
        board.edit->answer = c.answer;
        const QString before = board.Node(board.first)->text(0);
        ASSERT_TRUE(board.Tree().EditLabel(board.Node(board.first)));
        auto *editor = board.Tree().viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(board.Tree().IsEditingLabel()) << "Return ends the edit";
        ASSERT_EQ(board.edit->renames.size(), c.asked ? 1u : 0u);
        QString name;
        board.first->GetSubChartName(&name);
        EXPECT_EQ(name == QString::fromUtf8(c.typed), c.renamed);
        EXPECT_EQ(board.Node(board.first)->text(0),
                  c.renamed ? QString::fromUtf8(c.typed) : before);
        EXPECT_TRUE(board.navigation.moves.empty());
    }
}

TEST(SubChartsPalette, TickedSubChartsArePreferredToTheSelectedOneAndArePrinted)
{
    CSubChartBoard board;
    ASSERT_TRUE(board.Ready());
    auto keyOf = [](XChSubChart *subChart) {
        return dynamic_cast<XObject *>(static_cast<XObj *>(subChart))->GetKey64();
    };
    std::vector<std::int64_t> ids;
    EXPECT_EQ(board.palette->GetSelectedSubchartIDs(ids), 0) << "nothing ticked or selected";
    board.Click(board.LabelPoint(board.second));
    ASSERT_EQ(board.palette->GetSelectedSubchartIDs(ids), 1);
    EXPECT_EQ(ids, std::vector<std::int64_t>{keyOf(board.second)});
    EXPECT_FALSE(board.palette->IsCommandEnabled(CChartsViewCtrl::kPrintSubCharts));
    const auto buttonEnabled = [&board](std::uint32_t command) {
        nmZTUI::ToolBar::CZTStaticToolBar &bar = *board.palette->ToolBar();
        for (int at = 0; at < bar.GetButtonsCount(); ++at)
            if (bar.GetButtonCommand(at) == command)
                return bar.GetButton(at)->isEnabled();
        return false;
    };
    EXPECT_FALSE(buttonEnabled(CChartsViewCtrl::kExportData));
    board.Click(board.BoxPoint(board.inner));
    EXPECT_TRUE(buttonEnabled(CChartsViewCtrl::kExportData)) << "a tick turns the button on";
    board.Click(board.BoxPoint(board.chart.top.Get()));
    ASSERT_EQ(board.palette->GetSelectedSubchartIDs(ids), 2);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{keyOf(board.chart.top.Get()), keyOf(board.inner)}))
        << "in the tree's order";
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kPrintSubCharts));
    ASSERT_EQ(board.navigation.printed.size(), 1u);
    EXPECT_EQ(board.navigation.printed[0],
              (std::vector<XChSubChart *>{board.chart.top.Get(), board.inner}));
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kReconnect));
    ASSERT_EQ(board.edit->reconnects.size(), 1u);
    EXPECT_EQ(board.edit->reconnects[0],
              (std::vector<XChSubChart *>{board.chart.top.Get(), board.inner}));
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kUncheckAll));
    EXPECT_EQ(board.Tree().CheckedCount(), 0);
    EXPECT_FALSE(board.palette->IsCommandEnabled(CChartsViewCtrl::kUncheckAll));
    ASSERT_TRUE(board.palette->RunCommand(CChartsViewCtrl::kCheckAll));
    EXPECT_EQ(board.Tree().CheckedCount(), 4);
    EXPECT_FALSE(board.palette->IsCommandEnabled(CChartsViewCtrl::kCheckAll));

    // An empty tree (the document closed) answers none.
    board.palette->OnDocumentClosed(board.chart.project.Get());
    EXPECT_EQ(board.Tree().topLevelItemCount(), 0);
    EXPECT_EQ(board.palette->GetSelectedSubchartIDs(ids), 0);
    EXPECT_TRUE(ids.empty());
}

} // namespace kvx::test::SubChartsPaletteTest
