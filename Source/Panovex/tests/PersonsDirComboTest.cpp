// The persons panel's directory bar, made by a panel that records what reaches it: the bar is
// a shown child of the panel with its list and button disabled until the panel enables them,
// a white background and the "Display Mode" tooltip; a selection the user makes reaches the
// panel once, a click opens the menu through the panel with the focus on its grid, and the
// menu opens at the bar's own right corner when the panel stands at the screen's right edge,
// at its left corner on the left.

#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/DirComboDlg.h"
#include "Panovex/Persons/PersonsPalette.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolTip>

#include <memory>
#include <vector>

namespace kvx::test::PersonsDirComboTest {

/// A persons panel that makes its bar and records the bar's calls.
class CRecordingPanel final : public QWidget, public CPersonsPalette
{
public:
    /// The panel's margin less one pixel.
    static constexpr int kBarInset = 3;

    bool createPersons(XChartApp *, QWidget *parent) override
    {
        if (parent)
            setParent(parent);
        grid = new QWidget(this);
        grid->setFocusPolicy(Qt::StrongFocus);
        bar = CDirComboDlg::Create(this);
        updateLayout();
        return bar != nullptr;
    }
    QWidget *GetPaletteWnd() override { return this; }
    void doSelChangeCombo() override { selections.push_back(bar->GetIndexList()->currentIndex()); }
    QComboBox *getCbIndexes() override { return bar ? bar->GetIndexList() : nullptr; }
    QWidget *getIdxCtl() override { return withGrid ? grid : nullptr; }
    void handleDisplayModeMenu() override
    {
        QPoint point;
        bar->GetDisplayModeMenuPoint(point);
        menuPoints.push_back(point);
        focusAtMenu = QApplication::focusWidget();
    }
    void updateComboCtls() override
    {
        const bool entries = getCbIndexes()->count() > 0;
        bar->GetIndexList()->setEnabled(entries);
        bar->GetDisplayModeBtn()->setEnabled(entries);
        bar->setEnabled(entries);
    }
    void updateDisplayModeText() override { bar->GetDisplayModeBtn()->setWindowTitle("Dynamic"); }
    void updateLayout() override
    {
        if (bar)
            bar->setGeometry(kBarInset, kBarInset, width() - 2 * kBarInset, bar->height());
    }

    CDirComboDlg *bar = nullptr;
    QWidget *grid = nullptr;
    bool withGrid = true;
    std::vector<int> selections;
    std::vector<QPoint> menuPoints;
    QWidget *focusAtMenu = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        updateLayout();
    }
};

/// A shown panel with its bar, as a window at `left` of the primary screen.
class DirectoryBar : public ::testing::Test
{
protected:
    void open(int left = 40)
    {
        ASSERT_TRUE(panel.createPersons(nullptr, nullptr));
        panel.resize(kPanelWidth, 200);
        panel.move(left, 60);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.updateDisplayModeText();
    }
    void fill()
    {
        for (const char *name : {"Staff", "Contractors", "Alumni"})
            panel.getCbIndexes()->addItem(QString::fromLatin1(name));
        panel.updateComboCtls();
    }

    static constexpr int kPanelWidth = 240;
    CRecordingPanel panel;
};

TEST_F(DirectoryBar, IsAChildOfThePanelWithItsControlsDisabledUntilThePanelEnablesThem)
{
    open();
    CDirComboDlg *bar = panel.bar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &panel);
    EXPECT_FALSE(bar->isWindow());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->IsInitialized());
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(3, 3));
    EXPECT_EQ(bar->width(), kPanelWidth - 6);
    EXPECT_TRUE(bar->GetDisplayModeBtn()->isVisible());
    EXPECT_FALSE(bar->GetIndexList()->isEnabled());
    EXPECT_FALSE(bar->GetDisplayModeBtn()->isEnabled());
    EXPECT_EQ(bar->GetIndexList()->objectName(), QStringLiteral("12801"));
    EXPECT_EQ(bar->GetDisplayModeBtn()->objectName(), QStringLiteral("12804"));

    panel.updateComboCtls();
    EXPECT_FALSE(bar->GetIndexList()->isEnabled()) << "an empty list keeps them disabled";
    fill();
    EXPECT_TRUE(bar->GetIndexList()->isEnabled());
    EXPECT_TRUE(bar->GetDisplayModeBtn()->isEnabled());
    // The button keeps to the bar's right edge, the list stretches to it.
    EXPECT_EQ(bar->GetDisplayModeBtn()->geometry().right(), bar->width() - 1);
    EXPECT_LT(bar->GetIndexList()->geometry().right(), bar->GetDisplayModeBtn()->x());

    // White between the list and the button.
    const QImage image = bar->grab().toImage();
    const int gap = (bar->GetIndexList()->geometry().right() + bar->GetDisplayModeBtn()->x()) / 2;
    EXPECT_EQ(image.pixelColor(gap, bar->height() / 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(gap, 0), QColor(Qt::white));
}

TEST_F(DirectoryBar, TheButtonsTooltipIsDisplayModeAndOtherControlsHaveNone)
{
    open();
    CDsplModePicker *button = panel.bar->GetDisplayModeBtn();
    EXPECT_EQ(panel.bar->GetToolTipText(button), QStringLiteral("Display Mode"));
    EXPECT_TRUE(panel.bar->GetToolTipText(panel.bar->GetIndexList()).isNull());
    EXPECT_TRUE(panel.bar->GetToolTipText(panel.grid).isNull());

    const QPoint inside = button->rect().center();
    QHelpEvent request(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    QApplication::sendEvent(button, &request);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Display Mode"));
    QToolTip::hideText();
}

TEST_F(DirectoryBar, ASelectionTheUserMakesReachesThePanelOnce)
{
    open();
    fill();
    QComboBox *list = panel.bar->GetIndexList();
    list->setCurrentIndex(0);
    EXPECT_TRUE(panel.selections.empty()) << "the panel's own selection is not reported back";
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(panel.selections, std::vector<int>{1});
    EXPECT_TRUE(panel.bar->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(panel.bar->isVisible()) << "Escape does not close the bar";
}

TEST_F(DirectoryBar, AClickOpensTheMenuThroughThePanelWithTheFocusOnItsGrid)
{
    open();
    fill();
    QTest::mouseClick(panel.bar->GetDisplayModeBtn(), Qt::LeftButton);
    ASSERT_EQ(panel.menuPoints.size(), 1u);
    EXPECT_EQ(panel.focusAtMenu, panel.grid);

    panel.withGrid = false;
    panel.bar->ShowMenu();
    EXPECT_EQ(panel.menuPoints.size(), 2u) << "without a grid the menu opens all the same";
}

TEST_F(DirectoryBar, TheMenuOpensAtTheBarsRightCornerOnTheRightAndItsLeftCornerOnTheLeft)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Row
    {
        const char *side;
        int left;
        bool rightCorner;
    };
    const Row rows[] = {
        {"docked at the right edge", screen.width() - kPanelWidth - 8, true},
        {"docked at the left edge", 0, false},
    };
    for (const Row &row : rows) {
        CRecordingPanel shown;
        ASSERT_TRUE(shown.createPersons(nullptr, nullptr));
        shown.resize(kPanelWidth, 200);
        shown.move(row.left, 60);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        CDirComboDlg *bar = shown.bar;
        // Where the offscreen window's client area landed (its frame comes first).
        const QPoint panelOrigin = shown.mapToGlobal(QPoint(0, 0));
        ASSERT_EQ(panelOrigin.x() + CRecordingPanel::kBarInset > screen.width() / 2,
                  row.rightCorner)
            << row.side;

        QPoint point;
        bar->GetDisplayModeMenuPoint(point);
        // The bar's corners, its offset in the panel counted once.
        const int barLeft = panelOrigin.x() + CRecordingPanel::kBarInset;
        const int barBottom = panelOrigin.y() + CRecordingPanel::kBarInset + bar->height();
        const QPoint expected(row.rightCorner ? barLeft + bar->width() : barLeft, barBottom);
        EXPECT_EQ(point, expected) << row.side;
    }
}

} // namespace kvx::test::PersonsDirComboTest
