// The scroll tab's geometry as a function of the row's width, the scroll bars' thickness and
// the share, on its own and on a real row; the row's items and scroll-button area; the
// notebook and glossy rows as painted; the pictures and the cursor the rows are made with.

#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/SpinButton.h"
#include "Panovex/Tabs/ZTExtScrollBar.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "Panovex/Tabs/ZTTabWhidbeyWnd.h"

#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kvx::test::TabScrollRowTest {

using nmZTUI::View::CScrollTab;

struct SGeometryCase
{
    int width;
    double share;
    int extent;
    int scrollWidth;
    int barLeft, barRight; ///< right edge exclusive
    int gripLeft;
    const char *why;
};

TEST(TabScrollRow, GeometryOfBarAndGrip)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<SGeometryCase> cases = {
        {600, 0.7, 17, 420, 180, 583, 175, "the share of the width, the corner kept free"},
        {600, 0.05, 17, 59, 541, 583, 536, "at least three and a half bar widths"},
        {600, 1.3, 17, 595, 5, 583, 0, "at most the width less the grip: no tab shows"},
        {50, 0.7, 17, 45, 5, 33, 0, "in a narrow row the upper limit beats the minimum"},
        {600, 0.7, 21, 420, 180, 579, 175, "a thicker bar keeps a wider corner"},
        {600, inf, 17, 595, 5, 583, 0, "an infinite share fills the row"},
        {600, 1e300, 17, 595, 5, 583, 0, "a huge share fills the row"},
        {600, -inf, 17, 59, 541, 583, 536, "a share below nothing keeps the minimum"},
        {600, -1e300, 17, 59, 541, 583, 536, "a hugely negative share keeps the minimum"},
        {600, nan, 17, 59, 541, 583, 536, "a share that is no number keeps the minimum"},
    };
    for (const SGeometryCase &row : cases) {
        const QRect client(0, 0, row.width, 21);
        EXPECT_EQ(CScrollTab::ScrollWidthFor(row.width, row.share, row.extent), row.scrollWidth)
            << row.why;
        const QRect bar = CScrollTab::ScrollRectFor(client, row.share, row.extent);
        EXPECT_EQ(bar.left(), row.barLeft) << row.why;
        EXPECT_EQ(bar.left() + bar.width(), row.barRight) << row.why;
        EXPECT_EQ(bar.top(), 0) << row.why;
        EXPECT_EQ(bar.height(), row.extent) << row.why;
        const QRect grip = CScrollTab::SpinRectFor(client, row.share, row.extent);
        EXPECT_EQ(grip.left(), row.gripLeft) << row.why;
        EXPECT_EQ(grip.width(), CScrollTab::kGripWidth) << row.why;
        EXPECT_EQ(grip.height(), row.extent) << row.why;
    }
    EXPECT_EQ(CScrollTab::MinimumScrollWidth(17), 59);
}

TEST(TabScrollRow, ItemsAreAsHighAsTheBarButNeverBelowNineteen)
{
    EXPECT_EQ(CScrollTab::ItemHeightFor(17), 19);
    EXPECT_EQ(CScrollTab::ItemHeightFor(21), 21);
}

TEST(TabScrollRow, ARealRowPlacesBarGripAndTabs)
{
    CScrollTab row(nullptr, false);
    row.resize(600, row.sizeHint().height());
    row.show();
    const int extent = row.ScrollBarExtent();
    const QRect client(0, 0, 600, row.height());
    EXPECT_EQ(row.GetSpinPos(), 0.7);
    EXPECT_EQ(row.GetScrollWidth(), CScrollTab::ScrollWidthFor(600, 0.7, extent));
    EXPECT_EQ(row.GetScrollBarCtrl()->geometry(), CScrollTab::ScrollRectFor(client, 0.7, extent));
    EXPECT_EQ(row.GetSpinButton()->geometry(), CScrollTab::SpinRectFor(client, 0.7, extent));
    // The tabs run from the scroll buttons to the grip.
    const auto *tabs = row.GetTabBar();
    EXPECT_EQ(tabs->geometry().left(), tabs->GetScrollersRect().width());
    EXPECT_EQ(tabs->geometry().right() + 1, row.GetSpinButton()->geometry().left());
    EXPECT_EQ(row.height(), CScrollTab::ItemHeightFor(extent) + 2);

    row.SetSpinPos(0.25);
    EXPECT_EQ(row.GetScrollWidth(), std::max(CScrollTab::MinimumScrollWidth(extent), 150));
    EXPECT_EQ(row.GetScrollBarCtrl()->geometry(), CScrollTab::ScrollRectFor(client, 0.25, extent));
}

TEST(TabScrollRow, TheRowsFourButtonsScrollTheTabsAndTheBarShowsNoArrowsOfItsOwn)
{
    CScrollTab row(nullptr, false);
    auto *tabs = row.GetTabBar();
    for (int i = 0; i < 30; ++i)
        tabs->addTab(QStringLiteral("Department %1").arg(i));
    row.resize(600, row.sizeHint().height());
    row.show();
    QApplication::processEvents();
    ASSERT_GT(tabs->tabRect(29).right(), tabs->width()) << "more tabs than room";

    // The bar's own arrows take no room beside the row's four buttons.
    for (const char *name : {"ScrollLeftButton", "ScrollRightButton"}) {
        const auto *arrow = tabs->findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_NE(arrow, nullptr) << name;
        EXPECT_TRUE(arrow->isHidden() || arrow->width() == 0) << name;
    }
    // "First" and "last" are drawn apart from "previous" and "next", and from each other.
    QToolButton *first = row.GetScrollButton(0);
    QToolButton *previous = row.GetScrollButton(1);
    QToolButton *next = row.GetScrollButton(2);
    QToolButton *last = row.GetScrollButton(3);
    EXPECT_EQ(previous->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(next->arrowType(), Qt::RightArrow);
    for (QToolButton *edge : {first, last}) {
        EXPECT_EQ(edge->arrowType(), Qt::NoArrow);
        EXPECT_FALSE(edge->icon().isNull());
    }
    EXPECT_NE(first->icon().pixmap(10, 10).toImage(), last->icon().pixmap(10, 10).toImage());

    const int start = tabs->tabRect(0).left();
    next->click();
    QApplication::processEvents();
    EXPECT_LT(tabs->tabRect(0).left(), start) << "next scrolls by one tab";
    last->click();
    QApplication::processEvents();
    EXPECT_LE(tabs->tabRect(29).right(), tabs->width()) << "last shows the last tab";
    first->click();
    QApplication::processEvents();
    EXPECT_EQ(tabs->tabRect(0).left(), start) << "first goes back to the first tab";
    EXPECT_EQ(tabs->currentIndex(), 0) << "scrolling changes no page";
}

TEST(TabScrollRow, ADragOnARowOfNoWidthLeavesTheShareAsItWas)
{
    // A row not laid out yet has no width to take a share of: the drag changes nothing rather
    // than making the share infinite.
    CScrollTab row(nullptr, false);
    row.resize(0, row.sizeHint().height());
    row.BeginDragSplitter();
    row.SetSpinDeltaPos(10);
    row.EndDragSplitter();
    EXPECT_EQ(row.GetSpinPos(), CScrollTab::kDefaultSpinPos);
}

TEST(TabScrollRow, TheScrollButtonAreaIsSeventySixPixelsUntilTheRowIsMade)
{
    nmZTUI::Tab::CZTExtTabOneNoteWnd tabs;
    EXPECT_EQ(tabs.GetScrollersRect(), QRect(0, 0, 76, 16));
    tabs.addTab(QStringLiteral("Sales"));
    tabs.show();
    const int button =
        QApplication::style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, &tabs);
    EXPECT_EQ(tabs.GetScrollersRect().width(), 4 * (button + 2));
    EXPECT_EQ(tabs.GetScrollersRect().height(), 16);
}

TEST(TabScrollRow, NotebookItemsAreElevenPixelsWiderAndTheLastSixteenMore)
{
    nmZTUI::Tab::CZTExtTabOneNoteWnd tabs;
    QTabBar plain;
    for (QTabBar *bar : {static_cast<QTabBar *>(&tabs), &plain}) {
        bar->setShape(QTabBar::RoundedSouth);
        bar->setExpanding(false);
        bar->addTab(QStringLiteral("Sales"));
        bar->addTab(QStringLiteral("Research"));
    }
    EXPECT_EQ(tabs.tabRect(0).width(), plain.tabRect(0).width() + 11);
    EXPECT_EQ(tabs.tabRect(1).width(), plain.tabRect(1).width() + 11 + 16);
    EXPECT_EQ(tabs.tabRect(0).height(), 19);
}

/// The painted row's pixel at `point`.
QRgb pixelAt(QWidget &widget, QPoint point)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(point);
}

TEST(TabScrollRow, TheNotebookRowPaintsItsCardsDarkAtThePageSide)
{
    nmZTUI::Tab::CZTExtTabOneNoteWnd tabs;
    tabs.SetItemColorSource([](int, bool selected, bool, bool) {
        nmZTUI::Tab::SItemColors colors;
        colors.borderDark = Qt::black;
        colors.borderLight = Qt::white;
        colors.backDark = selected ? QColor(0, 0, 160) : QColor(160, 0, 0);
        colors.backLight = QColor(250, 250, 250);
        colors.text = Qt::black;
        return colors;
    });
    tabs.addTab(QStringLiteral("A"));
    tabs.addTab(QStringLiteral("B"));
    tabs.addTab(QStringLiteral("C"));
    tabs.setCurrentIndex(1);
    tabs.resize(400, 19);
    tabs.show();
    const QRect selected = tabs.tabRect(1);
    const QColor top = pixelAt(tabs, QPoint(selected.right() - 8, selected.top()));
    const QColor bottom = pixelAt(tabs, QPoint(selected.right() - 8, selected.bottom() - 3));
    EXPECT_GT(top.blue(), 120) << "the page side of the selected card";
    EXPECT_LT(top.red(), 60);
    EXPECT_GT(bottom.red(), top.red() + 80) << "light away from the page";
    // The selected card lies over the slant of its left neighbour.
    const QColor overlap =
        pixelAt(tabs, QPoint(tabs.tabRect(0).right() + 5, tabs.tabRect(0).top() + 1));
    EXPECT_GT(overlap.blue(), overlap.red()) << "the selected tab is drawn last";
    const QRect other = tabs.tabRect(2);
    const QColor otherTop = pixelAt(tabs, QPoint(other.center().x(), other.top()));
    EXPECT_GT(otherTop.red(), otherTop.blue()) << "a tab that is not selected";

    // Along any other edge nothing of the cards is drawn.
    tabs.setShape(QTabBar::RoundedWest);
    const QImage vertical = tabs.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int cardPixels = 0;
    for (int y = 0; y < vertical.height(); ++y)
        for (int x = 0; x < vertical.width(); ++x)
            if (vertical.pixel(x, y) == qRgb(0, 0, 0) || qRed(vertical.pixel(x, y)) == 160 ||
                qBlue(vertical.pixel(x, y)) == 160)
                ++cardPixels;
    EXPECT_EQ(cardPixels, 0);
}

TEST(TabScrollRow, TheGlossPicturesAndTheGripCursorAreTheLibrarys)
{
    nmZTUI::Tab::CZTTabWhidbeyWnd glossy;
    for (const bool below : {false, true}) {
        const QImage gloss = glossy.GlossImage(below).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(gloss.size(), QSize(100, 100)) << below;
        const QRgb opaque = gloss.pixel(50, below ? 99 : 0);
        const QRgb clear = gloss.pixel(50, below ? 0 : 99);
        EXPECT_EQ(qAlpha(opaque), 251) << below;
        EXPECT_EQ(qAlpha(clear), 0) << below;
        EXPECT_EQ(QColor(opaque).red(), 255);
        EXPECT_NEAR(QColor(opaque).green(), 253, 1);
        EXPECT_LT(qAlpha(gloss.pixel(50, 50)), 251);
        EXPECT_GT(qAlpha(gloss.pixel(50, 50)), 0);
    }
    QCursor cursor;
    ASSERT_TRUE(
        loadPanovexCursor(zt::ResName(nmZTUI::View::CSpinButton::kSplitCursor), 9, 9, cursor));
    EXPECT_EQ(cursor.pixmap().size(), QSize(18, 18));
}

TEST(TabScrollRow, OnlyTheSelectedGlossyTabShowsTheGloss)
{
    nmZTUI::Tab::CZTTabWhidbeyWnd glossy;
    glossy.setShape(QTabBar::RoundedSouth);
    QPalette palette = glossy.palette();
    palette.setColor(QPalette::Window, QColor(40, 40, 120));
    palette.setColor(QPalette::Button, QColor(120, 40, 40));
    glossy.setPalette(palette);
    glossy.addTab(QStringLiteral("First"));
    glossy.addTab(QStringLiteral("Second"));
    glossy.setCurrentIndex(1);
    glossy.resize(300, glossy.sizeHint().height());
    glossy.show();
    const QRect selected = glossy.tabRect(1);
    // Under the gloss the panel colour turns almost white away from the page.
    const QColor glossed = pixelAt(glossy, QPoint(selected.center().x(), selected.bottom() - 4));
    EXPECT_GT(glossed.green(), 150);
    const QRect first = glossy.tabRect(0);
    const QColor plain = pixelAt(glossy, QPoint(first.center().x(), first.top() + 6));
    EXPECT_GT(plain.red(), plain.blue()) << "the gradient of a tab that is not selected";
    EXPECT_LT(plain.green(), 120);
}

} // namespace kvx::test::TabScrollRowTest
