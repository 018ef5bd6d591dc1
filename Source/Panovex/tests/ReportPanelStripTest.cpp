// The Reports panel's strip and small buttons on their own: the list and the display-mode
// button disabled before a chart lists a report; the display-mode menu opening below the
// button's left corner, or its right corner in the right half of the screen; the bitmap button
// keeping its picture for a null one; in a reading host the panel without the commands that
// define reports and with "No reports defined", printing taken away only there.

#include "ReportTestChart.h"

#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Reports/DisplayModeBtn.h"
#include "Panovex/Reports/RepComboDlg.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Reports/XBitmapButton.h"
#include "Smorvale/Model/XObj.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kvx::test::ReportPanelStripTest {

/// A report manager that records what it is asked and answers nothing.
class CSilentManager final : public CObj, public IReportManager
{
public:
    XChReport *DoAction(int action, XChReport *, XProject *) override
    {
        actions.push_back(action);
        return nullptr;
    }
    void DoCommand(const XCommand &, XProject *, const QString &name) override
    {
        names << name;
    }
    std::vector<int> actions;
    QStringList names;
};

std::vector<std::uint32_t> buttonsOf(CReportPanel &panel)
{
    std::vector<std::uint32_t> buttons;
    for (int i = 0; i < panel.ToolBar()->GetButtonsCount(); ++i)
        buttons.push_back(panel.ToolBar()->GetButtonCommand(i));
    return buttons;
}

bool has(const std::vector<std::uint32_t> &buttons, std::uint32_t command)
{
    return std::count(buttons.begin(), buttons.end(), command) == 1;
}

TEST(ReportPanelStrip, TheListAndTheButtonWaitForAListedReport)
{
    CReportTestChart chart;
    CReportPanel panel(nullptr, nullptr);
    ASSERT_TRUE(panel.doCreate(&chart.app, nullptr));
    ASSERT_NE(panel.Strip(), nullptr);
    EXPECT_FALSE(panel.GetCombo()->isEnabled());
    EXPECT_FALSE(panel.Strip()->GetDisplayModeBtn()->isEnabled());
    EXPECT_FALSE(panel.ContainsReports());
    EXPECT_EQ(panel.Strip()->GetToolTipText(panel.Strip()->GetDisplayModeBtn()),
              QStringLiteral("Display Mode"));
    EXPECT_TRUE(panel.Strip()->GetToolTipText(panel.GetCombo()).isNull())
        << "the list's tooltip is not answered";
    EXPECT_EQ(panel.Strip()->GetDisplayModeBtn()->text(), QStringLiteral("Dynamic"));
    EXPECT_FALSE(panel.Strip()->GetDisplayModeBtn()->icon().isNull()) << "its picture";
    EXPECT_FALSE(panel.GetIcon().isNull()) << "the panel's icon";
}

TEST(ReportPanelStrip, TheMenuOpensAtTheButtonsRightCornerInTheRightHalfOfTheScreen)
{
    CReportTestChart chart;
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    struct Row
    {
        const char *name;
        int left;
        bool rightCorner;
    };
    const Row rows[] = {
        {"at the left edge", 0, false},
        {"near the right edge", screen - 260, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CReportPanel panel(nullptr, nullptr);
        ASSERT_TRUE(panel.doCreate(&chart.app, nullptr));
        panel.setGeometry(row.left, 0, 250, 300);
        panel.show();
        QApplication::processEvents();
        CDisplayModeBtn *button = panel.Strip()->GetDisplayModeBtn();
        const QRect at = button->geometry();
        const QPoint left = panel.Strip()->mapToGlobal(at.bottomLeft() + QPoint(0, 1));
        const QPoint right = panel.Strip()->mapToGlobal(at.bottomRight() + QPoint(1, 1));
        ASSERT_EQ(left.x() > screen / 2, row.rightCorner) << left.x();
        EXPECT_EQ(panel.Strip()->GetDisplayModeMenuPoint(), row.rightCorner ? right : left);
    }
}

TEST(ReportPanelStrip, ANullPictureKeepsTheOneTheButtonShows)
{
    CXBitmapButton button;
    button.resize(24, 24);
    EXPECT_FALSE(button.IsThemed()) << "the classic frame";
    QPixmap red(8, 8);
    red.fill(Qt::red);
    button.SetBitmap(&red);
    button.SetBitmap(nullptr);
    ASSERT_EQ(button.Bitmap().toImage(), red.toImage());
    QImage drawn(24, 24, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    button.render(&drawn);
    EXPECT_EQ(drawn.pixelColor(12, 12), QColor(Qt::red)) << "the picture in the middle";
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::black)) << "the 1-pixel black frame";
    button.SetFileOpenBmp();
    EXPECT_FALSE(button.Bitmap().isNull()) << "the file-open picture";
    EXPECT_NE(button.Bitmap().toImage(), red.toImage());
}

TEST(ReportPanelStrip, AReadingHostHasNoDefiningCommandsAndTheLinkIsDisabled)
{
    CReportTestChart chart; // host kind 2
    XPtr<CSilentManager> manager(new CSilentManager);
    struct Row
    {
        const char *name;
        IReportManager *manager;
        bool defines;
        const char *link;
    };
    const Row rows[] = {
        {"a reading host", nullptr, false, "No reports defined"},
        {"a host with a report manager", manager.Get(), true, "Click here to create a Report"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CReportPanel panel(nullptr, row.manager);
        ASSERT_TRUE(panel.doCreate(&chart.app, nullptr));
        std::vector<std::uint32_t> buttons = buttonsOf(panel);
        EXPECT_EQ(has(buttons, CReportPanel::cmdManageReports), row.defines);
        EXPECT_EQ(has(buttons, CReportPanel::cmdEditReport), row.defines);
        EXPECT_EQ(has(buttons, CReportPanel::cmdIdentifyFields), row.defines);
        EXPECT_EQ(panel.Link()->text(), QString::fromLatin1(row.link));
        EXPECT_EQ(panel.Link()->isEnabled(), row.defines);
        panel.DisablePrint();
        panel.DisableSendToExcel();
        buttons = buttonsOf(panel);
        for (std::uint32_t command : {std::uint32_t(CReportPanel::cmdPrint),
                                      std::uint32_t(CReportPanel::cmdPrintPreview),
                                      std::uint32_t(CReportPanel::cmdPageSetup)})
            EXPECT_EQ(has(buttons, command), row.defines) << command;
        EXPECT_FALSE(has(buttons, CReportPanel::cmdSendToExcel));
    }
    EXPECT_TRUE(manager->actions.empty());
}

/// The picture an icon shows at 16 x 16.
QImage pictureOf(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

/// Every toolbar button's picture (16 x 16, each command its own) and, for each item of the
/// context menu whose command has a button, the same picture.
void expectPictures(nmZTUI::ToolBar::CZTStaticToolBar &bar, QWidget &panel,
                    const QString &menuName, std::size_t buttons)
{
    ASSERT_EQ(std::size_t(bar.GetButtonsCount()), buttons);
    std::map<std::uint32_t, QImage> pictures;
    for (int at = 0; at < bar.GetButtonsCount(); ++at) {
        QToolButton *button = bar.GetButton(at);
        SCOPED_TRACE(bar.GetButtonCommand(at));
        ASSERT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        const QImage picture = pictureOf(button->icon());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        for (const auto &[command, other] : pictures)
            EXPECT_NE(picture, other) << "the same picture as " << command;
        pictures[bar.GetButtonCommand(at)] = picture;
    }
    auto *menu = panel.findChild<CZTContextMenuPopup *>(menuName);
    ASSERT_NE(menu, nullptr) << "the context menu is the panels' popup menu";
    int pictured = 0;
    for (QAction *action : menu->actions()) {
        const auto found = pictures.find(CZTContextMenuPopup::commandOf(action));
        if (found == pictures.end())
            continue;
        EXPECT_EQ(pictureOf(action->icon()), found->second) << action->text().toStdString();
        ++pictured;
    }
    EXPECT_GE(pictured, 4);
    menu->close();
}

TEST(ReportPanelStrip, TheToolbarsShowTheirPicturesAndTheMenusTheSame)
{
    CReportTestChart chart;
    XPtr<CSilentManager> manager(new CSilentManager);
    CReportPanel reports(nullptr, manager.Get());
    ASSERT_TRUE(reports.doCreate(&chart.app, nullptr));
    reports.handleContextMenu(&reports, QPoint(10, 10));
    expectPictures(*reports.ToolBar(), reports, QStringLiteral("ReportContextMenu"), 8);

    CSummaryPanel summary(nullptr);
    ASSERT_TRUE(summary.doCreate(&chart.app, nullptr));
    summary.handleContextMenu(&summary, QPoint(10, 10));
    // A reading host: no Edit.
    expectPictures(*summary.ToolBar(), summary, QStringLiteral("SummaryContextMenu"), 4);
    EXPECT_FALSE(CSummaryPanel::ToolbarIcon(CSummaryPanel::cmdEdit).isNull())
        << "the strip keeps Edit's picture";
}

TEST(ReportPanelStrip, TheDisplayModeButtonShowsTheLibrarysHand)
{
    CDisplayModeBtn button;
    const QCursor cursor = button.cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << "the library's own picture";
    EXPECT_EQ(cursor.hotSpot(), QPoint(CDisplayModeBtn::kCursorHotX, CDisplayModeBtn::kCursorHotY));
    const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(picture.pixel(CDisplayModeBtn::kCursorHotX, CDisplayModeBtn::kCursorHotY)),
              255)
        << "the hot spot on the finger's tip";
    EXPECT_EQ(qAlpha(picture.pixel(31, 31)), 0);
}

} // namespace kvx::test::ReportPanelStripTest
