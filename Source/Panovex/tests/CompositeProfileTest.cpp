// A composite profile in the panel: its member profiles as cells side by side or stacked, of
// equal widths or of the profile's weights, every cell a profile grid of the selected box; the
// cell geometry; nothing painted while painting is suspended.

#include "ProfilePanelTestSupport.h"

#include "Corvalin/Styles/ProfileStyles.h"
#include "Panovex/Profile/CompositeLayout.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Profile/ProfileTabCtl.h"
#include "Panovex/Profile/StandardProfileControl.h"
#include "Panovex/Tabs/ZTTabWhidbeyWnd.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace kvx::test::CompositeProfileTest {

using namespace profile_support;

TEST(CompositeLayout, WeightsShareTheWidthAndEqualWidthsLeaveTheMargins)
{
    struct Row
    {
        std::vector<std::int32_t> weights;
        int columns;
        int width;
        std::vector<int> expected;
    };
    const Row rows[] = {
        {{1, 2, 1}, 3, 400, {100, 200, 100}},
        {{0, 0, 0}, 3, 400, {133, 133, 133}},
        {{1, 1}, 3, 300, {150, 150, 0}},
        {{3}, 1, 250, {250}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CCompositeLayout::WeightedWidths(row.weights, row.columns, row.width),
                  row.expected);
    EXPECT_EQ(CCompositeLayout::EqualWidth(400, 3, 3), 127);
    EXPECT_EQ(CCompositeLayout::EqualWidth(400, 0, 3), 0);

    CCompositeLayout layout(3);
    layout.Resize(2, 2);
    layout.SetColumnWidth(0, 100);
    layout.SetColumnWidth(1, 50);
    layout.Cell(0, 0)->height = 40;
    layout.Cell(0, 1)->height = 60;
    layout.Cell(1, 0)->height = 10;
    layout.Cell(1, 0)->span = 2;
    EXPECT_EQ(layout.RowHeight(0), 60);
    EXPECT_EQ(layout.CellRect(0, 1), QRect(100 + 3 * 3, 3, 50, 60));
    EXPECT_EQ(layout.CellRect(1, 0), QRect(3, 60 + 3 * 3, 150 + 6, 10));
    EXPECT_EQ(layout.TotalWidth(), 150 + 2 * 2 * 3);
    EXPECT_EQ(layout.TotalHeight(), 70 + 2 * 2 * 3);
    EXPECT_EQ(layout.Cell(2, 0), nullptr);
    EXPECT_EQ(layout.RowHeight(5), 0);
}

/// A composite profile of three members (the name; the title and department; the money).
struct CCompositeBoard
{
    CProfileChart chart;
    std::vector<XPtr<XChProfile>> members;
    XPtr<XChProfile> composite;
    CPosition *box = nullptr;

    CCompositeBoard()
    {
        if (!chart.Ready())
            return;
        box = chart.BoxWithPerson();
        members.push_back(
            chart.NewProfile({int(chart.Field(COrgFields::designedNameField)->GetId())}));
        members.push_back(
            chart.NewProfile({int(chart.Field(COrgFields::designedTitleField)->GetId()),
                              int(chart.Field(COrgFields::designedDepartmentField)->GetId())}));
        members.push_back(chart.NewProfile({int(chart.FieldOfType(3)->GetId())}));
        XPtr<XChProfile> made;
        if (chart.project->NewProfile(&made) < 0 || !made)
            return;
        for (const XPtr<XChProfile> &member : members)
            if (!member || !made->AddCompositeProfile(false, static_cast<XObj *>(member.Get())))
                return;
        composite = made;
    }
    bool Ready() const { return composite && box; }
    /// Gives the composite the options `options` and, when given, the member weights.
    bool SetStyle(std::int32_t options, const std::vector<std::int32_t> &weights = {})
    {
        XPropAuto<CProfileStyleProp> style(CProfileStyle::mMembersInRows |
                                           CProfileStyle::mFixedWidths |
                                           CProfileStyle::mShowName |
                                           (weights.empty() ? 0 : CProfileStyle::mProfileData));
        style.m_options = options;
        if (!weights.empty())
            style.m_profileData.SetBytes(
                static_cast<std::uint32_t>(weights.size() * sizeof(std::int32_t)), weights.data());
        return chart.project->ExecuteCommand(
                   XCommand(static_cast<XObj *>(composite.Get()), &style)) == 0;
    }
};

TEST(CompositeProfile, MembersAreCellsSideBySideOrStackedOfTheBox)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_EQ(board.composite->GetProfileKind(), 3);
    CCompositeProfileCtl control;
    control.resize(420, 300);
    control.show();
    control.SetChartApp(&board.chart.app);
    control.SetProject(board.chart.project.Get());
    control.SetPosition(board.box);
    control.SetProfile(board.composite.Get());
    ASSERT_EQ(control.Cells().size(), 3u);
    EXPECT_EQ(control.Layout().Columns(), 3);
    EXPECT_EQ(control.Layout().Rows(), 1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(control.Cells()[i]->GetProfile(), board.members[i].Get());
        EXPECT_EQ(control.Cells()[i]->GetPosition(), static_cast<XChPosition *>(board.box));
    }
    EXPECT_EQ(control.Cells()[1]->GetRowCount(), 2);
    const int equal = CCompositeLayout::EqualWidth(control.viewport()->width(), 3, 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(control.Layout().ColumnWidth(c), equal);

    ASSERT_TRUE(board.SetStyle(poMembersInRows | poShowName));
    control.Refresh();
    EXPECT_EQ(control.Layout().Columns(), 1);
    EXPECT_EQ(control.Layout().Rows(), 3);
    EXPECT_TRUE(control.ShowsTitles());
    EXPECT_EQ(control.Cells().size(), 3u);
    // Each stacked cell stands below the one before, its grid inside it under the title.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_GT(control.Cells()[i]->geometry().top(), control.Cells()[i - 1]->geometry().bottom());

    ASSERT_TRUE(board.SetStyle(poFixedWidths, {1, 2, 1}));
    control.Refresh();
    const int width = control.viewport()->width();
    EXPECT_EQ(control.Layout().ColumnWidth(0), 1 * width / 4);
    EXPECT_EQ(control.Layout().ColumnWidth(1), 2 * width / 4);
    EXPECT_EQ(control.Layout().ColumnWidth(2), 1 * width / 4);

    // Back to equal widths: the share less the margins again.
    ASSERT_TRUE(board.SetStyle(0));
    control.Refresh();
    EXPECT_EQ(control.Layout().ColumnWidth(1), equal);

    // No profile: the cells stay, showing none.
    control.SetProfile(nullptr);
    EXPECT_EQ(control.Cells().size(), 3u);
    EXPECT_EQ(control.Cells()[0]->GetRowCount(), 0);
}

TEST(CompositeProfile, NothingIsPaintedWhilePaintingIsSuspended)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    CCompositeProfileCtl control;
    control.resize(420, 300);
    control.show();
    control.SetProfile(board.composite.Get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.viewport()->repaint();
    EXPECT_EQ(control.PaintedCells(), 3);
    control.SetBulkUpdate(true);
    control.viewport()->repaint();
    EXPECT_EQ(control.PaintedCells(), 0);
    control.SetBulkUpdate(false);
    control.viewport()->repaint();
    EXPECT_EQ(control.PaintedCells(), 3);
}

TEST(CompositeProfile, TheScrollBarStepsTenPixelsAndStopsAtItsEnds)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    ASSERT_TRUE(board.SetStyle(poMembersInRows | poShowName));
    CCompositeProfileCtl control;
    control.resize(300, 60);
    control.show();
    control.SetProfile(board.composite.Get());
    QScrollBar *bar = control.verticalScrollBar();
    const int total = control.Layout().TotalHeight();
    ASSERT_GT(total, control.viewport()->height());
    EXPECT_EQ(bar->maximum(),
              (total - control.viewport()->height() + CCompositeProfileCtl::kScrollUnit - 1) /
                  CCompositeProfileCtl::kScrollUnit);
    const int top = control.Cells()[0]->geometry().top();
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 0) << "line up at the top stays";
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(control.Cells()[0]->geometry().top(), top - CCompositeProfileCtl::kScrollUnit);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(CompositeProfile, ThePanelShowsACompositeInPlaceOfTheGrid)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    CProfilePanel panel(nullptr);
    panel.resize(330, 500);
    panel.doCreate(&board.chart.app, nullptr);
    panel.show();
    board.chart.Select(board.box);
    ASSERT_EQ(panel.GetPosition(), static_cast<XChPosition *>(board.box));
    panel.SetProfile(board.composite.Get());
    EXPECT_TRUE(panel.Composite()->isVisible());
    EXPECT_FALSE(panel.Grid()->isVisible());
    ASSERT_EQ(panel.Composite()->Cells().size(), 3u);
    EXPECT_EQ(panel.ActiveGrid(), panel.Composite()->Cells()[0]);
    EXPECT_EQ(panel.Composite()->Cells()[0]->GetPosition(), static_cast<XChPosition *>(board.box));
    // Another box: the cells follow.
    CPosition *other = board.chart.BoxWithPerson(2);
    board.chart.Select(other);
    EXPECT_EQ(panel.Composite()->Cells()[2]->GetPosition(), static_cast<XChPosition *>(other));
    panel.SetProfile(board.members[0].Get());
    EXPECT_FALSE(panel.Composite()->isVisible());
    EXPECT_TRUE(panel.Grid()->isVisible());
}

TEST(CompositeProfile, RightAndLeftInAnyCellStepTheBoxesUnlessAValueIsEdited)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    CProfilePanel panel(nullptr);
    panel.resize(330, 500);
    panel.doCreate(&board.chart.app, nullptr);
    panel.show();
    board.chart.Select(board.box);
    panel.SetProfile(board.composite.Get());
    ASSERT_EQ(panel.Composite()->Cells().size(), 3u);
    for (std::size_t at : {std::size_t(0), std::size_t(2), std::size_t(1)}) {
        SCOPED_TRACE(at);
        CProfileCtl *cell = panel.Composite()->Cells()[at];
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_Right);
        XChPosition *next = panel.GetPosition();
        EXPECT_NE(next, static_cast<XChPosition *>(board.box));
        EXPECT_NE(next, nullptr);
        // The cells follow, and the keys go on working in the cell after the step.
        cell = panel.Composite()->Cells()[at];
        EXPECT_EQ(cell->GetPosition(), next);
        QTest::keyClick(cell, Qt::Key_Left);
        EXPECT_EQ(panel.GetPosition(), static_cast<XChPosition *>(board.box));
    }
    // With a cell's editor open the keys move in the text.
    CProfileCtl *cell = panel.Composite()->Cells()[0];
    cell->setFocus();
    cell->setCurrentIndex(cell->model()->index(0, 1));
    ASSERT_TRUE(cell->DoCommand(CProfileCtl::pcEditCell));
    QWidget *editor = cell->indexWidget(cell->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(panel.GetPosition(), static_cast<XChPosition *>(board.box));
}

TEST(CompositeProfile, AClickInOneCellTakesTheSelectionOutOfTheOthers)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    CProfilePanel panel(nullptr);
    panel.resize(330, 500);
    panel.doCreate(&board.chart.app, nullptr);
    panel.show();
    board.chart.Select(board.box);
    panel.SetProfile(board.composite.Get());
    ASSERT_EQ(panel.Composite()->Cells().size(), 3u);
    const auto clickValue = [](CProfileCtl &cell, int row) {
        const QModelIndex value = cell.model()->index(row, 1);
        QTest::mouseClick(cell.viewport(), Qt::LeftButton, {}, cell.visualRect(value).center());
        return value;
    };
    for (std::size_t first : {std::size_t(0), std::size_t(2)}) {
        SCOPED_TRACE(first);
        CProfileCtl &one = *panel.Composite()->Cells()[first];
        CProfileCtl &other = *panel.Composite()->Cells()[1];
        const QModelIndex clicked = clickValue(one, 0);
        ASSERT_TRUE(one.selectionModel()->isSelected(clicked));
        const QModelIndex then = clickValue(other, 1);
        EXPECT_TRUE(other.selectionModel()->isSelected(then));
        EXPECT_TRUE(one.selectionModel()->selectedIndexes().isEmpty())
            << "the cell left has no selection";
        clickValue(one, 0);
        EXPECT_TRUE(other.selectionModel()->selectedIndexes().isEmpty());
    }
}

/// A composite whose second list holds `names.size()` profiles of the given names, each of the
/// name field (and the title for every other one).
XPtr<XChProfile> tabbedComposite(CProfileChart &chart, const std::vector<QString> &names)
{
    XPtr<XChProfile> made;
    if (chart.project->NewProfile(&made) < 0 || !made)
        return {};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<int> fields{int(chart.Field(COrgFields::designedNameField)->GetId())};
        if (i % 2)
            fields.push_back(int(chart.Field(COrgFields::designedTitleField)->GetId()));
        XPtr<XChProfile> member = chart.NewProfile(fields);
        XVariant name;
        name.SetText(names[i]);
        if (!member ||
            chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(member.Get()), name)) != 0 ||
            !made->AddCompositeProfile(true, static_cast<XObj *>(member.Get())))
            return {};
    }
    return made;
}

QStringList tabTexts(const CProfileTabCtl &tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.TabRow()->count(); ++i)
        texts << tabs.TabRow()->tabText(i);
    return texts;
}

TEST(ProfileTabs, PagesAreReusedByIndexAndTheSelectedOneStaysWhileItExists)
{
    CProfileChart chart;
    ASSERT_TRUE(chart.Ready());
    const XPtr<XChProfile> three =
        tabbedComposite(chart, {QStringLiteral("People"), QStringLiteral("Roles"),
                                QStringLiteral("Money")});
    const XPtr<XChProfile> one = tabbedComposite(chart, {QStringLiteral("Summary")});
    const XPtr<XChProfile> four = tabbedComposite(
        chart, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    const XPtr<XChProfile> otherFour = tabbedComposite(
        chart, {QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")});
    ASSERT_TRUE(three && one && four && otherFour);
    CProfileTabCtl tabs;
    tabs.SetProject(chart.project.Get());
    tabs.SetPosition(chart.BoxWithPerson());
    tabs.SetProfile(three.Get());
    ASSERT_EQ(tabs.Pages().size(), 3u);
    EXPECT_EQ(tabTexts(tabs), (QStringList{QStringLiteral("People"), QStringLiteral("Roles"),
                                            QStringLiteral("Money")}));
    EXPECT_EQ(tabs.CurrentPage(), 0);
    CProfileCtl *first = tabs.Pages()[0];
    tabs.SetCurrentPage(2);
    tabs.SetProfile(one.Get());
    ASSERT_EQ(tabs.Pages().size(), 1u);
    EXPECT_EQ(tabs.Pages()[0], first) << "page 0 is reused";
    EXPECT_EQ(tabTexts(tabs), QStringList{QStringLiteral("Summary")});
    EXPECT_EQ(tabs.CurrentPage(), 0) << "the selected page went";

    tabs.SetProfile(four.Get());
    tabs.SetCurrentPage(2);
    tabs.SetProfile(otherFour.Get());
    EXPECT_EQ(tabs.CurrentPage(), 2) << "page 2 of 4 stays selected";
    EXPECT_EQ(tabs.TabRow()->tabText(2), QStringLiteral("G"));

    // A box never makes the wanted height smaller.
    const int high = tabs.WantedHeight();
    EXPECT_GT(high, CProfileTabCtl::kTabRowHeight);
    tabs.SetPosition(nullptr);
    EXPECT_GE(tabs.WantedHeight(), high);
    // No profile: the pages and captions stay, showing none.
    tabs.SetProfile(nullptr);
    EXPECT_EQ(tabs.Pages().size(), 4u);
    EXPECT_EQ(tabs.Pages()[1]->GetProfile(), nullptr);
}

TEST(ProfileTabs, AStackedCompositeWithTabsHasItsTabRowLast)
{
    CCompositeBoard board;
    ASSERT_TRUE(board.Ready());
    XPtr<XChProfile> tabbed = board.chart.NewProfile(
        {int(board.chart.Field(COrgFields::designedNameField)->GetId())});
    ASSERT_TRUE(board.composite->AddCompositeProfile(true, static_cast<XObj *>(tabbed.Get())));
    ASSERT_TRUE(board.SetStyle(poMembersInRows));
    CCompositeProfileCtl control;
    control.resize(300, 600);
    control.show();
    control.SetPosition(board.box);
    control.SetProfile(board.composite.Get());
    EXPECT_EQ(control.Layout().Columns(), 1);
    EXPECT_EQ(control.Layout().Rows(), 4) << "three members and the tab row";
    ASSERT_NE(control.TabRow(), nullptr);
    EXPECT_EQ(control.TabRow()->Pages().size(), 1u);
    EXPECT_GT(control.TabRow()->geometry().top(), control.Cells().back()->geometry().bottom());

    // Side by side: the tab row spans the three columns.
    ASSERT_TRUE(board.SetStyle(0));
    control.Refresh();
    EXPECT_EQ(control.Layout().Rows(), 2);
    EXPECT_EQ(control.Layout().Cell(1, 0)->span, 3);
    EXPECT_EQ(control.TabRow()->geometry().width() + 2,
              control.Layout().CellRect(1, 0).width());
}

} // namespace kvx::test::CompositeProfileTest
