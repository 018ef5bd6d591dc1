// The tab shapes of the notebook and the glossy rows, read point by point off the tabs'
// rectangles, and the notebook row's item measures and forced colours.

#include "Panovex/Tabs/TabShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::TabShapesTest {

using namespace kvx::nmZTUI::Tab;

struct SOneNoteCase
{
    QRect item;
    int index;
    bool last;
    QPoint outerFirst;
    QPoint outerLast; ///< point 11: where the slant ends
    QPoint innerLast; ///< point 10
    const char *why;
};

TEST(TabShapes, NotebookTabsOfARowOfThree)
{
    const std::vector<SOneNoteCase> cases = {
        {QRect(100, 0, 60, 19),
         0,
         false,
         {100, 0},
         {177, 1},
         {174, 1},
         "the first tab starts at its own edge and its slant runs under the next"},
        {QRect(160, 0, 60, 19),
         1,
         false,
         {161, 0},
         {237, 1},
         {234, 1},
         "a later tab starts one pixel in; the middle slant reaches 237"},
        {QRect(220, 0, 60, 19),
         2,
         true,
         {221, 0},
         {281, 1},
         {278, 1},
         "the last tab's slant is pulled in to end just beyond its edge"},
    };
    for (const SOneNoteCase &row : cases) {
        const SOneNoteShape shape =
            OneNoteShape(row.item, row.index, row.last, false, QTabBar::RoundedSouth);
        ASSERT_EQ(shape.outer.size(), 11) << row.why;
        ASSERT_EQ(shape.inner.size(), 10) << row.why;
        ASSERT_EQ(shape.fill.size(), 13) << row.why;
        EXPECT_EQ(shape.outer.first(), row.outerFirst) << row.why;
        EXPECT_EQ(shape.outer.last(), row.outerLast) << row.why;
        EXPECT_EQ(shape.inner.last(), row.innerLast) << row.why;
        // The bevelled corner at the bottom left and the bottom edge are not pulled in.
        EXPECT_EQ(shape.outer[2], QPoint(row.outerFirst.x() + 3, 19)) << row.why;
        EXPECT_EQ(shape.fill[1], QPoint(row.outerFirst.x() + 2, 17)) << row.why;
    }
    // The pulled-in points of the last tab: outer 4 to 11, inner 4 to 10, fill 3 to 10.
    const SOneNoteShape last =
        OneNoteShape(QRect(220, 0, 60, 19), 2, true, false, QTabBar::RoundedSouth);
    const SOneNoteShape notLast =
        OneNoteShape(QRect(220, 0, 60, 19), 2, false, false, QTabBar::RoundedSouth);
    for (int at = 0; at < 11; ++at)
        EXPECT_EQ(last.outer[at].x(), notLast.outer[at].x() - (at >= 3 ? 16 : 0)) << at;
    for (int at = 0; at < 10; ++at)
        EXPECT_EQ(last.inner[at].x(), notLast.inner[at].x() - (at >= 3 ? 16 : 0)) << at;
    for (int at = 0; at < 13; ++at)
        EXPECT_EQ(last.fill[at].x(), notLast.fill[at].x() - (at >= 2 && at <= 9 ? 16 : 0)) << at;
}

TEST(TabShapes, OnlyTheSelectedNotebookTabFillsIntoTheBorderAboveIt)
{
    for (const bool selected : {false, true}) {
        const SOneNoteShape shape =
            OneNoteShape(QRect(160, 4, 60, 19), 1, false, selected, QTabBar::RoundedSouth);
        const int top = selected ? 3 : 4;
        EXPECT_EQ(shape.fill[11], QPoint(236, top)) << selected;
        EXPECT_EQ(shape.fill[12], QPoint(161, top)) << selected;
        EXPECT_EQ(shape.fill.boundingRect().top(), top) << selected;
    }
}

TEST(TabShapes, NotebookTabsHaveNoShapeOutsideABottomRow)
{
    for (const QTabBar::Shape orientation : {QTabBar::RoundedNorth, QTabBar::RoundedWest,
                                             QTabBar::RoundedEast, QTabBar::TriangularNorth}) {
        const SOneNoteShape shape = OneNoteShape(QRect(0, 0, 60, 19), 0, false, true, orientation);
        EXPECT_TRUE(shape.outer.isEmpty() && shape.inner.isEmpty() && shape.fill.isEmpty())
            << orientation;
    }
    EXPECT_FALSE(OneNoteShape(QRect(0, 0, 60, 19), 0, false, true, QTabBar::TriangularSouth)
                     .outer.isEmpty());
}

TEST(TabShapes, NotebookItemsAreWiderThanTheirTextAndTheLastOneMost)
{
    EXPECT_EQ(OneNoteItemSize(QSize(40, 25), false), QSize(51, 19));
    EXPECT_EQ(OneNoteItemSize(QSize(40, 12), true), QSize(67, 19));
}

TEST(TabShapes, AForcedColourReplacesTheOneTheWindowAnswers)
{
    SItemColors queried;
    queried.text = Qt::black;
    queried.backLight = Qt::yellow;
    queried.backDark = Qt::darkBlue;
    queried.borderDark = Qt::darkGray;
    const SItemColors none = ForcedItemColors(queried, {}, {}, {});
    EXPECT_EQ(none.backLight, QColor(Qt::yellow));
    EXPECT_EQ(none.text, QColor(Qt::black));
    const SItemColors light = ForcedItemColors(queried, {}, QColor(Qt::red), {});
    EXPECT_EQ(light.backLight, QColor(Qt::red));
    EXPECT_EQ(light.backDark, QColor(Qt::darkBlue));
    const SItemColors all =
        ForcedItemColors(queried, QColor(Qt::white), QColor(Qt::red), QColor(Qt::green));
    EXPECT_EQ(all.text, QColor(Qt::white));
    EXPECT_EQ(all.backDark, QColor(Qt::green));
    EXPECT_EQ(all.borderDark, QColor(Qt::darkGray)) << "borders are never forced";
}

struct SGlossyCase
{
    int index;
    bool selected;
    bool leading;
    QPoint outline4;
    QPoint outline10;
    QPoint outline11;
    QPoint fill1;
    QPoint fill11;
    const char *why;
};

TEST(TabShapes, GlossyTabsOfABottomRow)
{
    // L 100, T 0, R 160, B 19 moved 2 pixels down: T 2, B 21.
    const QRect item(100, 0, 60, 19);
    const std::vector<SGlossyCase> cases = {
        {0,
         false,
         true,
         {118, 21},
         {109, 14},
         {98, 1},
         {160, 1},
         {99, 2},
         "the first tab's slant starts 9 pixels further in"},
        {1,
         false,
         false,
         {109, 21},
         {100, 14},
         {100, 1},
         {160, 1},
         {100, 1},
         "a later tab neither selected nor leading has an upright left edge"},
        {1,
         true,
         false,
         {109, 21},
         {100, 14},
         {89, 1},
         {160, 0},
         {90, 1},
         "a selected later tab's slant runs out to L - 11; its fill reaches towards the page"},
    };
    for (const SGlossyCase &row : cases) {
        const SGlossyShape shape =
            GlossyShape(item, row.index, row.selected, row.leading, QTabBar::RoundedSouth);
        ASSERT_EQ(shape.outline.size(), 11) << row.why;
        ASSERT_EQ(shape.fill.size(), 11) << row.why;
        EXPECT_EQ(shape.outline[0], QPoint(160, 1)) << row.why;
        EXPECT_EQ(shape.outline[3], row.outline4) << row.why;
        EXPECT_EQ(shape.outline[9], row.outline10) << row.why;
        EXPECT_EQ(shape.outline[10], row.outline11) << row.why;
        EXPECT_EQ(shape.fill[0], row.fill1) << row.why;
        EXPECT_EQ(shape.fill[10], row.fill11) << row.why;
    }
}

TEST(TabShapes, GlossyTabsOfTheOtherRows)
{
    const QRect item(10, 100, 20, 60); // L 10, T 100, R 30, B 160
    // A top row: 2 down, the slant at the left running down to the bottom.
    const SGlossyShape top = GlossyShape(item, 1, false, false, QTabBar::RoundedNorth);
    EXPECT_EQ(top.outline[0], QPoint(30, 162));
    EXPECT_EQ(top.outline[9], QPoint(10, 109));
    EXPECT_EQ(top.fill[10], QPoint(11, 162));
    // A left row: 3 to the right; the first tab's points move down.
    const SGlossyShape left = GlossyShape(item, 0, true, true, QTabBar::RoundedWest);
    EXPECT_EQ(left.outline[3], QPoint(13, 118));
    EXPECT_EQ(left.outline[10], QPoint(33, 99));
    EXPECT_EQ(left.fill[0], QPoint(34, 160)) << "the selected fill reaches towards the page";
    // A right row: 1 to the left; a leading tab that is not selected ends one pixel lower.
    const SGlossyShape right = GlossyShape(item, 2, false, true, QTabBar::RoundedEast);
    EXPECT_EQ(right.outline[0], QPoint(9, 160));
    EXPECT_EQ(right.outline[10], QPoint(9, 90));
    EXPECT_EQ(right.fill[10], QPoint(10, 91));
}

TEST(TabShapes, TheGlossyStripStaysOpenAcrossTheSelectedTab)
{
    const QRect nearBorder(0, 0, 300, 2); // left 0, top 0, right 300, bottom 2
    const QRect fill(100, 1, 61, 20);
    const QPolygon below = GlossyStrip(nearBorder, fill, QTabBar::RoundedSouth);
    ASSERT_EQ(below.size(), 11);
    EXPECT_EQ(below[0], QPoint(0, -1));
    EXPECT_EQ(below[3], QPoint(2, 3));
    EXPECT_EQ(below[4], QPoint(100, 3));
    EXPECT_EQ(below[5], QPoint(161, 3));
    EXPECT_EQ(below[9], QPoint(299, -1));
    const QPolygon above = GlossyStrip(nearBorder, fill, QTabBar::RoundedNorth);
    EXPECT_EQ(above[0], QPoint(0, 3));
    EXPECT_EQ(above[4], QPoint(100, -1));
    EXPECT_EQ(above[8], QPoint(299, 1));
}

} // namespace kvx::test::TabShapesTest
