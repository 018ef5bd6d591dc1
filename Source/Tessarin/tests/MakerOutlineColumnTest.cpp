// A branch outline taking a box of a column of its own beside a row of boxes: the rectangle
// placed straight into the outline (PlaceRectRightOfAll) against the column step a tree maker
// takes for any column (the box into a column outline, its distance, then the row's short
// absorb or the general one), which must give the same shift and leave the same bounds.

#include "LayoutRectsPrint.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutRects.h"
#include "Tessarin/Layout/MakerOutline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::MakerOutlineColumnTest {

using nsLayout::CLayoutArena;
using nsLayout::CLayoutRects;
using nsLayout::CMakerOutline;
using nsLayout::CRect;
using Segs = std::vector<CLayoutRects::CBoundSegment>;

/// A branch outline gathering columns of single boxes from left to right, as a tree maker
/// gathers them: `beside` while every column so far went in by the row's short absorb.
struct SRow
{
    CLayoutArena arena;
    CLayoutRects columnBounds{&arena.Pool()};
    CMakerOutline outline{arena};
    bool beside = false;
};

/// The column step: `box` at (dx, dy) into a column outline, the column kept `gap` clear of
/// the row and absorbed there; answers the column's shift.
int placeColumn(SRow &row, const CRect &box, int dx, int dy, int gap)
{
    CMakerOutline boxOutline(row.arena);
    boxOutline.SetRect(box);
    if (row.outline.IsEmpty()) {
        row.outline.Absorb(boxOutline, dx, dy);
        row.beside = row.outline.IsRect();
        return 0;
    }
    CMakerOutline column(row.columnBounds);
    column.Absorb(boxOutline, dx, dy);
    int shift = 0;
    row.outline.Distance(column, shift, gap);
    if (!(row.beside && row.outline.AbsorbRectRightOfAll(column, shift, 0))) {
        row.outline.Absorb(column, shift, 0);
        row.beside = false;
    }
    if (column.IsMade())
        row.columnBounds.Reset(true);
    return shift;
}

/// The same with the rectangle placed straight into the row where the tree maker does so;
/// `placed` tells whether it was.
int placeBox(SRow &row, const CRect &box, int dx, int dy, int gap, bool &placed)
{
    placed = false;
    if (!row.beside || !row.outline.IsMade())
        return placeColumn(row, box, dx, dy, gap);
    int shift = 0;
    placed = row.outline.PlaceRectRightOfAll(box, row.columnBounds.Pool(), dx, dy, gap, shift);
    if (!placed) {
        CMakerOutline boxOutline(row.arena);
        boxOutline.SetRect(box);
        CMakerOutline column(row.columnBounds);
        column.Absorb(boxOutline, dx, dy);
        row.outline.Absorb(column, shift, 0);
        row.beside = false;
        if (column.IsMade())
            row.columnBounds.Reset(true);
    }
    return shift;
}

TEST(MakerOutline, ABoxPlacedBesideARowOfBoxesIsWhereItsColumnWouldBe)
{
    // Rows of boxes (level, stepping down, stepping up, of no width, one box) and, beside
    // each, boxes of a range of tops, heights, widths and offsets, with and without a gap:
    // the box placed straight into the row gives the column's shift and bounds.
    struct SCase
    {
        const char *name;
        std::vector<CRect> row; // each a column of its own, placed from x 0 at the top
    };
    const SCase cases[] = {
        {"one box", {{0, 0, 10, 20}}},
        {"two level boxes", {{0, 0, 10, 20}, {0, 0, 8, 20}}},
        {"stepping down", {{0, 0, 10, 10}, {0, 0, 10, 20}, {0, 0, 10, 30}}},
        {"stepping up", {{0, 0, 10, 30}, {0, 0, 10, 20}, {0, 0, 6, 10}}},
        {"lower tops", {{0, 0, 10, 20}, {0, 4, 10, 26}, {0, 2, 7, 12}}},
        {"a box of no width", {{0, 0, 10, 20}, {0, 0, 0, 25}, {0, 0, 10, 15}}},
        {"a box of no height", {{0, 0, 10, 20}, {0, 0, 10, 0}, {0, 0, 10, 15}}},
    };
    int placed = 0, refused = 0;
    for (const SCase &c : cases) {
        for (int top : {-6, -1, 0, 3, 12, 30})
            for (int height : {0, 1, 7, 20, 45})
                for (int width : {0, 5})
                    for (int dx : {-14, -3, 0, 9})
                        for (int dy : {-2, 0, 5})
                            for (int gap : {0, 6}) {
                                SRow general, shortPath;
                                for (const CRect &box : c.row) {
                                    const int rowGap = gap == 0 ? 3 : gap;
                                    placeColumn(general, box, 0, 0, rowGap);
                                    placeColumn(shortPath, box, 0, 0, rowGap);
                                }
                                const CRect box{0, top, width, top + height};
                                const std::string what =
                                    std::string(c.name) + ", box " + std::to_string(top) + "+" +
                                    std::to_string(height) + " at " + std::to_string(dx) + "," +
                                    std::to_string(dy) + " gap " + std::to_string(gap);
                                bool straight = false;
                                const int expected = placeColumn(general, box, dx, dy, gap);
                                EXPECT_EQ(placeBox(shortPath, box, dx, dy, gap, straight), expected)
                                    << what;
                                ++(straight ? placed : refused);
                                EXPECT_EQ(shortPath.beside, general.beside) << what;
                                EXPECT_EQ(shortPath.outline.Rect(), general.outline.Rect()) << what;
                                EXPECT_EQ(shortPath.outline.Full().LeftBound().Segments(),
                                          general.outline.Full().LeftBound().Segments())
                                    << what;
                                EXPECT_EQ(shortPath.outline.Full().RightBound().Segments(),
                                          general.outline.Full().RightBound().Segments())
                                    << what;
                            }
    }
    // Both outcomes were tried: boxes placed straight in, and boxes the row refused.
    EXPECT_GT(placed, 1000);
    EXPECT_GT(refused, 100);
}

} // namespace kvx::test::MakerOutlineColumnTest
