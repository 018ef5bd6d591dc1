// What a chart's layout run reads once for all the boxes sharing a layout item (its fill,
// margin option and cell borders) gives the content what reading the item afresh gives: the
// gaps, the elements' borders and the box's margins of a layout laid out inside a run equal
// those laid out outside one, a second box sharing the items takes them from the run, and the
// next run reads an item as it is by then. (Nothing edits a layout's items while a run lasts:
// a box's prepared copy is made before its items are read, an item under edit is read afresh.)

#include "BoxContentLayouts.h"
#include "ChartLayoutSupport.h" // the chart and its boxes
#include "ChartTestSupport.h"
#include "Tessarin/BoxContent/BoxContentRun.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxContentRunTest {

using boxcontent::CContentLayout;

/// What the content's borders gave: the gaps between cells, each element's border widths and
/// whether it has a border or a fill, the box's margins.
struct SBorders
{
    std::vector<double> gaps;
    std::vector<double> elements;
    std::vector<double> margins;
    bool cellBorder = false;
    bool operator==(const SBorders &) const = default;
};

class BoxContentRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<std::vector<CZTBox *> *>(data);
                if (node->AsBox() && node->GetParent() && node->GetParent()->AsBox())
                    found->push_back(node->AsBox());
            },
            wfHidden, &boxes);
        ASSERT_GE(boxes.size(), 2u);
    }

    /// `layout` laid out for `box` at a fixed size, its borders read back.
    SBorders layOut(CZTBox *box, CContentLayout &layout)
    {
        CZTBoxLayoutInfo own(nullptr);
        CDSize size(3, 0.5);
        own.Init6(&request, box, layout.root.Get(), size);
        SBorders out;
        for (int column = 0; column + 1 < own.GetColumnCount(); ++column)
            out.gaps.push_back(own.GetVGridlineWidth(column));
        for (int row = 0; row + 1 < own.GetRowCount(); ++row)
            out.gaps.push_back(own.GetHGridlineHeight(row));
        for (CZTBoxElement *element : own.GetElementList()) {
            out.elements.insert(out.elements.end(),
                                {element->GetLeftBorderWidth(), element->GetTopBorderWidth(),
                                 element->GetRightBorderWidth(), element->GetBottomBorderWidth(),
                                 element->HasBorder() ? 1.0 : 0.0,
                                 element->IsHasBackground() ? 1.0 : 0.0,
                                 element->IsIgnoreMargins() ? 1.0 : 0.0});
        }
        for (int side = 0; side < 4; ++side)
            out.margins.push_back(box->GetMargin(side));
        out.cellBorder = box->HasCellBorder();
        return out;
    }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    std::vector<CZTBox *> boxes;
    CLayoutInfo request;
};

TEST_F(BoxContentRun, BordersAndFillsReadOnceARunAreThoseReadAfresh)
{
    const struct
    {
        const char *why;
        std::int32_t style;
        bool fill;
    } rows[] = {{"no border", brNone, false},
                {"single", brSingle, false},
                {"double, filled", brDouble, true},
                {"mixed", brSingleDouble, false},
                {"hairline, filled", brHairline, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        // Two layouts alike, so that neither box's margins carry anything from the other.
        std::vector<SBorders> outside, inside;
        for (int pass = 0; pass < 2; ++pass) {
            CContentLayout grid(org.project.Get());
            grid.SetGrid(2, 3);
            kvxl6::ILSItem *middle = grid.Place(0, 1, QStringLiteral("middle"));
            kvxl6::ILSItem *corner = grid.Place(1, 0, QStringLiteral("corner"));
            kvxl6::ILSItem *right = grid.Place(1, 2, QStringLiteral("right"));
            if (row.style != brNone) {
                for (int edge : {1, 2, 3, 4})
                    ASSERT_TRUE(CContentLayout::Border(middle, edge, row.style));
                ASSERT_TRUE(CContentLayout::Border(corner, 1, row.style));
                ASSERT_TRUE(CContentLayout::Border(corner, 4, row.style));
            }
            if (row.fill) {
                ASSERT_TRUE(CContentLayout::Fill(corner, 0x80c0ff));
            }
            if (pass == 0) {
                outside.push_back(layOut(boxes[0], grid));
                outside.push_back(layOut(boxes[1], grid));
            } else {
                {
                    CBoxContentRun run(org.subChart.Get());
                    inside.push_back(layOut(boxes[0], grid));
                    inside.push_back(layOut(boxes[1], grid)); // the items as the run kept them
                }
                // The next run reads what the item gives by then.
                ASSERT_TRUE(CContentLayout::Border(right, 3, brDouble));
                CBoxContentRun next(org.subChart.Get());
                const CBoxContentRun::SItemLooks fresh = CBoxContentRun::ReadItemLooks(right);
                EXPECT_EQ(fresh.borders[2], brDouble);
                EXPECT_EQ(CBoxContentRun::ItemLooksOf(right).borders, fresh.borders);
                EXPECT_NE(layOut(boxes[1], grid), inside.back());
            }
        }
        EXPECT_EQ(inside, outside);
    }
}

} // namespace kvx::test::BoxContentRunTest
