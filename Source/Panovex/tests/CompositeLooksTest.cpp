// A composite profile drawn in its own looks: every member's cell framed by the border of the
// composite's box look, the member's name in a title band filled with the box look's fill
// colour and written in the composite's text look while the composite shows names; the grid
// placed inside the border and below the band; the cell's wanted size made of the border, the
// band and the grid; the looks set through the engine as the profile dialog's save sets them.

#include "ProfilePanelTestSupport.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Profile/CompositeProfileCtl.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Profile/ProfileTabCtl.h"
#include "Panovex/Profile/StandardProfileControl.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::CompositeLooksTest {

using namespace profile_support;

/// A composite "Overview" of two named members side by side over a designed chart.
struct CLooksBoard
{
    CProfileChart chart;
    XPtr<XChProfile> composite;
    CPosition *box = nullptr;

    CLooksBoard()
    {
        if (!chart.Ready())
            return;
        box = chart.BoxWithPerson();
        XPtr<XChProfile> names =
            chart.NewProfile({int(chart.Field(COrgFields::designedNameField)->GetId())});
        XPtr<XChProfile> places =
            chart.NewProfile({int(chart.Field(COrgFields::designedTitleField)->GetId()),
                              int(chart.Field(COrgFields::designedDepartmentField)->GetId())});
        XPtr<XChProfile> made;
        if (!names || !places || chart.project->NewProfile(&made) < 0 || !made ||
            !Rename(names.Get(), QStringLiteral("Names")) ||
            !Rename(places.Get(), QStringLiteral("Places")) ||
            !made->AddCompositeProfile(false, static_cast<XObj *>(names.Get())) ||
            !made->AddCompositeProfile(false, static_cast<XObj *>(places.Get())))
            return;
        composite = made;
    }
    bool Ready() const { return composite && box; }
    bool Rename(XChProfile *profile, const QString &name)
    {
        XVariant text;
        text.SetText(name);
        return chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(profile), text)) == 0;
    }
    bool Set(XProperty &property)
    {
        return chart.project->ExecuteCommand(
                   XCommand(static_cast<XObj *>(composite.Get()), &property)) == 0;
    }
    /// Names shown (or not), a border of kind `border` in red on a yellow fill, bold blue
    /// names of 12 points.
    bool SetLooks(bool names, std::int32_t border)
    {
        XPropAuto<CProfileStyleProp> style(CProfileStyle::mShowName);
        style.m_options = names ? poShowName : 0;
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground | CBoxStyle::mBorderStyle |
                                      CBoxStyle::mBorderColor);
        look.m_background.m_type = bkSimple;
        look.m_background.m_color = 0x00FFFF; // yellow, as blue-green-red
        look.m_borderStyle = border;
        look.m_borderColor = 0x0000FF; // red
        XPropAuto<CTextStyleProp> text(CTextStyle::mWeight | CTextStyle::mHeight |
                                       CTextStyle::mColor);
        text.m_font.lfWeight = 700;
        text.m_font.lfHeight = 12;
        text.m_color = 0xFF0000; // blue
        return Set(style) && Set(look) && Set(text);
    }
};

TEST(CompositeLooks, EachCellIsFramedInTheProfilesBorderWithItsNameInTheTitleBand)
{
    struct SCase
    {
        bool names;
        std::int32_t border;
        int width; ///< the border's pixels
    };
    const SCase cases[] = {{true, 4, 3}, {true, 8, 6}, {false, 4, 3}, {true, 0, 0}};
    for (const SCase &row : cases) {
        SCOPED_TRACE(testing::Message() << "names " << row.names << " border " << row.border);
        CLooksBoard board;
        ASSERT_TRUE(board.Ready());
        ASSERT_TRUE(board.SetLooks(row.names, row.border));
        CCompositeProfileCtl control;
        control.resize(520, 320);
        control.show();
        control.SetChartApp(&board.chart.app);
        control.SetProject(board.chart.project.Get());
        control.SetPosition(board.box);
        control.SetProfile(board.composite.Get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        ASSERT_EQ(control.Cells().size(), 2u);
        EXPECT_EQ(control.BorderStyle().m_borderStyle, row.border);
        EXPECT_EQ(control.TitleTextStyle().m_font.lfWeight, 700);

        const QImage shown = control.viewport()->grab().toImage();
        const CStandardProfileControl &cell = *control.Cells()[0];
        const QRect rect = control.Layout().CellRect(0, 0);
        const int inset = 2 * ((row.width + 1) / 2);
        EXPECT_EQ(cell.Title(), QStringLiteral("Names"));
        EXPECT_EQ(cell.GetBorderStyle(), &control.BorderStyle());
        const int band = row.names ? cell.TitleHeight(rect.width() - 2 * inset) : 0;
        EXPECT_EQ(row.names, band > 0);
        EXPECT_EQ(cell.GetCellHeight(),
                  2 * row.width + cell.ContentHeight() + cell.TitleHeight(cell.GetCellWidth()) +
                      11);
        EXPECT_EQ(cell.GetCellWidth(), 2 * row.width + cell.ContentWidth());
        // The grid: inside the border, below the band, 5 pixels in.
        EXPECT_EQ(cell.geometry().left(), rect.left() + inset + 5);
        EXPECT_EQ(cell.geometry().top(), rect.top() + inset + band + 5);
        // The border in red on the cell's edge, the band's fill in yellow at its right end.
        int red = 0;
        for (int x = rect.left(); x < rect.left() + std::max(inset, 2); ++x)
            red += shown.pixelColor(x, rect.center().y()) == QColor(Qt::red) ? 1 : 0;
        EXPECT_EQ(red > 0, row.width > 0) << red;
        if (row.names) {
            ASSERT_FALSE(cell.TitleBand().isEmpty());
            EXPECT_EQ(cell.TitleBand().top(), rect.top() + inset);
            EXPECT_EQ(shown.pixelColor(cell.TitleBand().right() - 2, cell.TitleBand().center().y()),
                      QColor(Qt::yellow));
            // Some of the band is the name's blue.
            int blue = 0;
            for (int x = cell.TitleBand().left(); x < cell.TitleBand().right(); ++x)
                for (int y = cell.TitleBand().top(); y <= cell.TitleBand().bottom(); ++y)
                    blue += shown.pixelColor(x, y).blue() > 128 && shown.pixelColor(x, y).red() < 128;
            EXPECT_GT(blue, 10);
        } else {
            EXPECT_TRUE(cell.TitleBand().isEmpty());
        }
    }
}

TEST(CompositeLooks, TheLooksFollowTheProfileWhenItChangesAndCopyIsThePanelsNotTheCells)
{
    CLooksBoard board;
    ASSERT_TRUE(board.Ready());
    CCompositeProfileCtl control;
    control.resize(520, 320);
    control.show();
    control.SetChartApp(&board.chart.app);
    control.SetProject(board.chart.project.Get());
    control.SetPosition(board.box);
    control.SetProfile(board.composite.Get());
    const int before = control.Cells()[0]->GetCellHeight();
    ASSERT_TRUE(board.SetLooks(true, 8));
    control.Refresh();
    EXPECT_EQ(control.BorderStyle().m_borderStyle, 8);
    EXPECT_GT(control.Cells()[0]->GetCellHeight(), before) << "a border and a band more";
    EXPECT_GE(control.Layout().CellRect(0, 0).height(), control.Cells()[0]->GetCellHeight());
    EXPECT_EQ(control.GetPreferredSize(),
              QSize(control.Layout().TotalWidth(), control.Layout().TotalHeight()));
    for (int command : {IProfileControl::pcCopy, IProfileControl::pcSendToSpreadsheet,
                        IProfileControl::pcPrint, IProfileControl::pcPrintPreview})
        EXPECT_FALSE(control.Cells()[0]->CanDoCommand(command)) << command;
}

TEST(CompositeLooks, TheTabRowSitsInsideTheBorderByTwiceHalfItsWidth)
{
    for (const auto &[border, inset] : {std::pair{0, 1}, std::pair{4, 4}, std::pair{8, 6}}) {
        SCOPED_TRACE(testing::Message() << "border " << border);
        CLooksBoard board;
        ASSERT_TRUE(board.Ready());
        XPtr<XChProfile> page =
            board.chart.NewProfile({int(board.chart.Field(COrgFields::designedNameField)->GetId())});
        ASSERT_TRUE(page && board.Rename(page.Get(), QStringLiteral("Page")));
        ASSERT_TRUE(board.composite->AddCompositeProfile(true, static_cast<XObj *>(page.Get())));
        ASSERT_TRUE(board.SetLooks(false, border));
        CCompositeProfileCtl control;
        control.resize(520, 420);
        control.show();
        control.SetChartApp(&board.chart.app);
        control.SetProject(board.chart.project.Get());
        control.SetPosition(board.box);
        control.SetProfile(board.composite.Get());
        ASSERT_NE(control.TabRow(), nullptr);
        const QRect cell = control.Layout().CellRect(control.Layout().Rows() - 1, 0);
        EXPECT_EQ(control.TabRow()->geometry(), cell.adjusted(inset, inset, -inset, -inset));
        EXPECT_EQ(cell.height(), control.TabRow()->WantedHeight() + 2 * inset);
    }
}

TEST(CompositeLooks, ThePanelsProfileAreaEndsWhereItsControlWantsAndNoLower)
{
    CLooksBoard board;
    ASSERT_TRUE(board.Ready());
    struct SCase
    {
        int panelHeight;
        bool composite;
    };
    for (const SCase &row : {SCase{700, false}, SCase{700, true}, SCase{110, true}}) {
        SCOPED_TRACE(testing::Message() << row.panelHeight << " composite " << row.composite);
        // The short panel's composite shows names in thick borders: it wants more than the
        // panel has.
        if (row.panelHeight < 400) {
            ASSERT_TRUE(board.SetLooks(true, 8));
        }
        CProfilePanel panel(nullptr);
        panel.resize(360, row.panelHeight);
        panel.doCreate(&board.chart.app, nullptr);
        panel.show();
        board.chart.Select(board.box);
        XPtr<XIterator> members;
        board.composite->GetCompositeProfiles(false, &members, nullptr);
        XPtr<XObj> first;
        ASSERT_TRUE(members && (members->xiRestart(), members->Next(first)));
        panel.SetProfile(row.composite ? board.composite.Get()
                                       : dynamic_cast<XChProfile *>(first.Get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QCoreApplication::processEvents();
        QWidget *window = panel.ActiveControl()->GetWnd();
        const int wanted = panel.ActiveControl()->GetPreferredSize().height();
        ASSERT_GT(wanted, 0);
        const int frame = 2 * static_cast<QFrame *>(window)->frameWidth();
        if (row.panelHeight > 400) {
            EXPECT_EQ(window->height(), wanted + frame) << "the area ends where the control wants";
            EXPECT_LT(window->geometry().bottom(), panel.height() - 100);
        } else {
            EXPECT_LT(window->height(), wanted + frame) << "a short panel keeps the area's height ";
            EXPECT_GT(window->height(), 0);
            EXPECT_LE(window->geometry().bottom(), panel.height());
        }
    }
}

} // namespace kvx::test::CompositeLooksTest
