// The content grid of a box of a generated organisation, on layouts made with the layout's
// own edits: the elements in cell order with their cell places and label numbers, the room
// that single, double and mixed cell borders take between cells and on the box's outline,
// cell origins and sizes (spans, the halves above and below the grid, cells reaching past the
// grid), and what the content draws on the recording canvas: each element in its cell, then
// the cell borders, those on the outline along the outline.

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTBoxPicture.h"
#include "Tessarin/BoxContent/ZTExtField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/BoxStyles/ZTCellBorders.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::BoxContentGridTest {

using boxcontent::CContentLayout;
using zt::gfx::RecordingCanvas;

constexpr double tolerance = 1e-9;

class BoxContentGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.SetChartFactors();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox() && node->GetParent() && node->GetParent()->AsBox())
                    *found = node->AsBox();
            },
            wfHidden, &box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(layout.root);
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(3, 2));
    }
    void TearDown() override
    {
        if (box)
            box->SetBoxLayoutInfo(nullptr);
    }

    /// The content laid out for the box at `size` and shown by it.
    void init(CDSize size = CDSize(3, 0.5))
    {
        info.Init6(&request, box, layout.root.Get(), size);
        box->SetBoxLayoutInfo(&info);
    }

    /// The element shown for `item`, as a label.
    CZTLabel *labelOf(kvxl6::ILSItem *item) { return dynamic_cast<CZTLabel *>(info.Find(item)); }

    CGeneratedChart org{12, COrgGenerator::EShape::Organisation, false, 7,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
    CContentLayout layout{org.project.Get()};
    CLayoutInfo request;
    CZTBoxLayoutInfo info{nullptr};
};

TEST_F(BoxContentGrid, ElementsAreMadeInCellOrderAndNumberedSo)
{
    layout.SetGrid(6, 4, 1, 1, 3);
    // Placed out of cell order on purpose: the content walks the zones, then column by column.
    kvxl6::ILSItem *lastCell = layout.Place(5, 3, QStringLiteral("last"));
    kvxl6::ILSItem *second = layout.Place(0, 1, QStringLiteral("second column"));
    kvxl6::ILSItem *firstA = layout.Place(2, 0, QStringLiteral("a"));
    kvxl6::ILSItem *firstB = layout.Place(2, 0, QStringLiteral("b"));
    kvxl6::ILSItem *below = layout.Place(0, -1, QStringLiteral("below right"));
    kvxl6::ILSItem *above = layout.Place(0, -3, QStringLiteral("above right"));
    kvxl6::ILSItem *belowLeft = layout.Place(0, -2, QStringLiteral("below left"));
    layout.Span(0, 1, 2, 2);
    init();

    const std::vector<kvxl6::ILSItem *> expected = {above,  belowLeft, below, firstA,
                                                    firstB, second,    lastCell};
    std::vector<kvxl6::ILSItem *> made;
    for (CZTBoxElement *element : info.GetElementList())
        made.push_back(element->GetLSItem6());
    ASSERT_EQ(made, expected);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(labelOf(expected[k])->GetOrder(), short(k));

    EXPECT_EQ(info.GetRowCount(), 6);
    EXPECT_EQ(info.GetColumnCount(), 4);
    EXPECT_EQ(info.GetAboveRowCount(), 1);
    EXPECT_EQ(info.GetBelowRowCount(), 1);
    EXPECT_EQ(info.GetMRBColCount(), 3);
    EXPECT_TRUE(info.IsInitialized());
    EXPECT_EQ(info.GetXBoxLayout() != nullptr, true);

    const struct
    {
        kvxl6::ILSItem *item;
        int row, column;
        bool merge, left, right;
    } places[] = {
        {above, 0, -3, false, true, true},  {below, 0, -1, false, true, true},
        {firstA, 2, 0, false, true, false}, {firstB, 2, 0, false, false, true},
        {second, 0, 1, true, true, true},   {lastCell, 5, 3, false, true, true},
    };
    for (const auto &place : places) {
        CZTBoxElement *element = info.Find(place.item);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetGridRow(), place.row);
        EXPECT_EQ(element->GetGridCol(), place.column);
        EXPECT_EQ(element->IsMerge(), place.merge);
        EXPECT_EQ(element->IsLeftCellField(), place.left);
        EXPECT_EQ(element->IsRightCellField(), place.right);
    }

    // Kept and measured again while the request keeps the elements; made anew otherwise.
    CZTBoxElement *kept = info.Find(second);
    request.SetClearBoxElements(false);
    CDSize size(3, 0.5);
    info.Init6(&request, box, layout.root.Get(), size);
    EXPECT_EQ(info.Find(second), kept);
    EXPECT_EQ(labelOf(firstA)->GetOrder(), 3) << "the numbering is not taken again";
    request.SetClearBoxElements(true);
    info.Init6(&request, box, layout.root.Get(), size);
    EXPECT_EQ(info.GetElementList().GetCount(), int(expected.size()));
}

TEST_F(BoxContentGrid, FieldItemsShowTheFieldsOfTheBoxsPosition)
{
    const int surname = org.generator->Fields().Fields()[COrgFields::surnameField]->GetId();
    const int department = org.generator->Fields().Fields()[COrgFields::departmentField]->GetId();
    layout.SetGrid(1, 2);
    kvxl6::ILSItem *first = layout.PlaceField(0, 0, surname);
    kvxl6::ILSItem *last = layout.PlaceField(0, 1, department);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // New items may be cut; the last one is told not to be.
    XPropAuto<CL6ItemStyleProp> truncate(CL6ItemStyle::mOption4);
    truncate.SetOption4(true);
    ASSERT_TRUE(first->SetStyle(&truncate));
    XPropAuto<CL6ItemStyleProp> whole(CL6ItemStyle::mOption4);
    whole.SetOption4(false);
    ASSERT_TRUE(last->SetStyle(&whole));
    for (const bool external : {false, true}) {
        request.m_extFields = external;
        init();
        auto *name = dynamic_cast<CZTField *>(info.Find(first));
        auto *unit = dynamic_cast<CZTField *>(info.Find(last));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(dynamic_cast<CZTExtField *>(name) != nullptr, external);
        EXPECT_EQ(name->GetID(), surname);
        EXPECT_EQ(unit->GetID(), department);
        ASSERT_NE(name->GetXField(), nullptr) << "the position's own field";
        EXPECT_EQ(name->GetXField()->GetId(), surname);
        // The first field of column 0 and the last of the last column are the edge fields.
        EXPECT_TRUE(name->IsLeftEdge());
        EXPECT_FALSE(name->IsRightEdge());
        EXPECT_TRUE(unit->IsRightEdge());
        EXPECT_FALSE(unit->IsLeftEdge());
        // A layout that sizes itself and a box of no fixed size cut no field.
        EXPECT_FALSE(name->IsTruncate());
        // A field with a text of its position's makes the box non-empty.
        auto *position = dynamic_cast<CPosition *>(box->GetRecord());
        ASSERT_NE(position, nullptr);
        bool text = false;
        for (const int def : {surname, department}) {
            XVariant value;
            text = text || (position->ReadOwnValue(def, value) && !value.IsEmpty() &&
                            !value.GetText().isEmpty());
        }
        EXPECT_EQ(box->IsEmpty(), !text);
    }
    // A stored column width fixes the layout's columns: a field that may be cut is cut.
    XPropAuto<CL6BoxLayoutStyleProp> sizes(CL6BoxLayoutStyle::mSizes);
    const double widths[2] = {0.7, -1.0};
    sizes.m_sizeCount = 0;
    sizes.m_sizes.SetNumbers(2, widths);
    layout.root->SetProp(&sizes);
    init();
    EXPECT_TRUE(dynamic_cast<CZTField *>(info.Find(first))->IsTruncate());
    EXPECT_FALSE(dynamic_cast<CZTField *>(info.Find(last))->IsTruncate()) << "not allowed to";
}

TEST_F(BoxContentGrid, ABoxWithoutFieldTextsStaysEmptyAndTakesItsMinimumWidth)
{
    layout.SetGrid(1, 1);
    layout.Place(0, 0, QStringLiteral("caption"));
    CDSize size(0.0, 0.0);
    info.Init6(&request, box, layout.root.Get(), size);
    EXPECT_TRUE(box->IsEmpty());
    const double least = box->GetMinSize(chart.Flags().IsCondFormInUse()).cx;
    EXPECT_NEAR(size.cx, least, tolerance);
    EXPECT_NEAR(info.GetRequestedSize().cx, least, tolerance);
    EXPECT_GE(info.GetBoxWidth(), least - tolerance);
    // One row, one column and no cell borders: nothing but the label is drawn.
    box->SetBoxLayoutInfo(&info);
    RecordingCanvas drawn, alone;
    CViewInfo view;
    info.Render(&drawn, &view);
    CZTLabel *label = labelOf(layout.items[0].Get());
    label->Render(&alone, &view);
    EXPECT_EQ(drawn.log(), alone.log());
    EXPECT_FALSE(box->HasCellBorder());
}

TEST_F(BoxContentGrid, CellBordersWidenTheGapsOnlyWhenTheyNeedMore)
{
    const double narrow = 4.0 / 72.0, low = 2.0 / 72.0;
    const struct
    {
        const char *why;
        std::int32_t style;
    } styles[] = {{"single", brSingle}, {"double", brDouble}, {"mixed", brSingleDouble},
                  {"hairline", brHairline}};
    for (const auto &row : styles) {
        CContentLayout grid(org.project.Get());
        grid.SetGrid(2, 3);
        kvxl6::ILSItem *middle = grid.Place(0, 1, QStringLiteral("middle"));
        kvxl6::ILSItem *corner = grid.Place(1, 0, QStringLiteral("corner"));
        grid.Place(1, 2, QStringLiteral("right"));
        ASSERT_TRUE(CContentLayout::Border(middle, 1, row.style));
        ASSERT_TRUE(CContentLayout::Border(middle, 4, row.style));
        ASSERT_TRUE(CContentLayout::Border(corner, 1, row.style));
        ASSERT_TRUE(CContentLayout::Border(corner, 4, row.style));
        CZTBoxLayoutInfo own(nullptr);
        CDSize size(3, 0.5);
        own.Init6(&request, box, grid.root.Get(), size);
        const double ext = CZTBoxStyle::GetExtBorderWidth(row.style);
        const double wantColumn = ext + narrow > narrow + 1e-6 ? ext + narrow : narrow;
        const double wantRow = ext + low > low + 1e-6 ? ext + low : low;
        EXPECT_NEAR(own.GetVGridlineWidth(0), wantColumn, tolerance) << row.why;
        EXPECT_NEAR(own.GetVGridlineWidth(1), narrow, tolerance) << row.why;
        EXPECT_NEAR(own.GetHGridlineHeight(0), wantRow, tolerance) << row.why;
        EXPECT_NEAR(own.GetAddInsideWidth(), wantColumn + narrow, tolerance) << row.why;
        // On the outline the element keeps the border's width, and the margin makes room.
        CZTBoxElement *edge = own.Find(corner);
        ASSERT_NE(edge, nullptr);
        EXPECT_NEAR(edge->GetLeftBorderWidth(), float(ext), 1e-6) << row.why;
        EXPECT_NEAR(edge->GetBottomBorderWidth(), float(ext), 1e-6) << row.why;
        EXPECT_GE(box->GetMargin(0), CZTBoxStyle::GetBorderWidth(row.style) - tolerance);
        EXPECT_TRUE(edge->HasBorder());
        EXPECT_TRUE(box->HasCellBorder());
        EXPECT_FALSE(own.Find(grid.items[2].Get())->HasBorder());
    }
}

TEST_F(BoxContentGrid, BordersAboveAndBelowTheGridLeaveItsGapsAlone)
{
    layout.SetGrid(2, 2, 1, 1);
    kvxl6::ILSItem *above = layout.Place(0, -4, QStringLiteral("above"));
    kvxl6::ILSItem *below = layout.Place(0, -1, QStringLiteral("below"));
    layout.Place(0, 0, QStringLiteral("grid"));
    for (int edge = 1; edge <= 4; ++edge) {
        ASSERT_TRUE(CContentLayout::Border(above, edge, brDouble));
        ASSERT_TRUE(CContentLayout::Border(below, edge, brSingle));
    }
    init();
    EXPECT_NEAR(info.GetVGridlineWidth(0), 4.0 / 72.0, tolerance);
    EXPECT_NEAR(info.GetHGridlineHeight(0), 2.0 / 72.0, tolerance);
    CZTBoxElement *top = info.Find(above);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->HasBorder());
    EXPECT_NEAR(top->GetBottomBorderWidth(), float(CZTBoxStyle::GetExtBorderWidth(brDouble)), 1e-6);
    EXPECT_NEAR(info.Find(below)->GetLeftBorderWidth(),
                float(CZTBoxStyle::GetExtBorderWidth(brSingle)), 1e-6);
    // Their borders are no cell borders of the grid: nothing of them is drawn as one.
    CDRect cell;
    bool outer = false;
    CExtBorderList list;
    CBoxStyle styles[4] = {CBoxStyle(0), CBoxStyle(0), CBoxStyle(0), CBoxStyle(0)};
    const CBoxStyle *sides[4] = {};
    EXPECT_FALSE(info.PrepareCellBorderStyles(top, box->GetRect(false), styles, sides, cell,
                                              outer, list));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(BoxContentGrid, CellOriginsAndSizesFollowTheMeasuredGrid)
{
    layout.SetGrid(6, 4, 2, 1);
    std::vector<kvxl6::ILSItem *> cells;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column)
            cells.push_back(
                layout.Place(row, column, QStringLiteral("r%1c%2").arg(row).arg(column)));
    kvxl6::ILSItem *aboveLeft = layout.Place(1, -4, QStringLiteral("above left"));
    kvxl6::ILSItem *aboveRight = layout.Place(0, -3, QStringLiteral("above right"));
    kvxl6::ILSItem *belowRight = layout.Place(0, -1, QStringLiteral("below right"));
    layout.Span(1, 1, 2, 3);
    init();

    CDPoint boxPos, textPos;
    CDSize boxSize, textSize;
    box->GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    // Where a grid cell starts by the rule: the columns and rows before it with their gaps.
    auto expectedOrigin = [&](int row, int column) {
        CDPoint at = textPos;
        for (int c = 0; c < column; ++c)
            at.x += info.GetColumnWidth(c) + info.GetVGridlineWidth(c);
        at.y += info.GetInnerExtraHeight() + info.GetExtraTop();
        for (int r = 0; r < row; ++r)
            at.y += info.GetRowHeight(r) + info.GetHGridlineHeight(r);
        return at;
    };
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column) {
            CZTBoxElement *element = info.Find(cells[std::size_t(row * 4 + column)]);
            if (!element)
                continue; // covered by the merged cell
            const CDPoint at = info.GetCellOrigin(element, boxPos, textPos, boxSize);
            const CDPoint want = expectedOrigin(row, column);
            EXPECT_NEAR(at.x, want.x, tolerance) << row << "," << column;
            EXPECT_NEAR(at.y, want.y, tolerance) << row << "," << column;
            const CDPoint zero = info.GetCellOriginFromZero(element);
            EXPECT_NEAR(zero.x, want.x - textPos.x, tolerance);
            EXPECT_NEAR(info.GetCellOrigin(row, column).y, want.y - textPos.y, tolerance);
        }
    // Two columns by three rows: the gaps inside the span count, those after it do not
    // across, every gap below a spanned row does down.
    CZTBoxElement *merged = info.Find(cells[1 * 4 + 1]);
    ASSERT_NE(merged, nullptr);
    ASSERT_TRUE(merged->IsMerge());
    const CDSize spanned = info.GetCellSize(merged, boxSize);
    EXPECT_NEAR(spanned.cx,
                info.GetColumnWidth(1) + info.GetVGridlineWidth(1) + info.GetColumnWidth(2),
                tolerance);
    EXPECT_NEAR(spanned.cy,
                info.GetRowHeight(1) + info.GetHGridlineHeight(1) + info.GetRowHeight(2) +
                    info.GetHGridlineHeight(2) + info.GetRowHeight(3) + info.GetHGridlineHeight(3),
                tolerance);
    CZTBoxElement *plain = info.Find(cells[5 * 4 + 3]);
    EXPECT_NEAR(info.GetCellSize(plain, boxSize).cx, info.GetColumnWidth(3), tolerance);
    EXPECT_NEAR(info.GetCellSize(plain, boxSize).cy, info.GetRowHeight(5), tolerance);
    EXPECT_NEAR(info.GetCellHeight(plain),
                info.GetRowHeight(5) + box->GetControlStringSize(false), tolerance);
    EXPECT_EQ(info.GetCellSize(nullptr, boxSize), CDSize());

    // The halves above and below: half the box wide, inside the box's border.
    const double border = CZTBoxStyle(box, false).GetBorderWidth();
    const CDPoint left = info.GetCellOrigin(info.Find(aboveLeft), boxPos, textPos, boxSize);
    EXPECT_NEAR(left.x, boxPos.x + border, tolerance);
    EXPECT_NEAR(left.y, boxPos.y + info.GetExtraRowHeight(0, true), tolerance);
    const CDPoint right = info.GetCellOrigin(info.Find(aboveRight), boxPos, textPos, boxSize);
    EXPECT_NEAR(right.x, boxPos.x + border + boxSize.cx / 2.0, tolerance);
    EXPECT_NEAR(right.y, boxPos.y, tolerance);
    const CDPoint under = info.GetCellOrigin(info.Find(belowRight), boxPos, textPos, boxSize);
    EXPECT_NEAR(under.y, boxPos.y + boxSize.cy - info.GetBelowHeight() + 4.0 / 72.0, tolerance);
    const CDSize half = info.GetCellSize(info.Find(belowRight), boxSize);
    EXPECT_NEAR(half.cx, boxSize.cx / 2.0, tolerance);
    EXPECT_NEAR(half.cy, info.GetExtraRowHeight(0, false), tolerance);
}

TEST_F(BoxContentGrid, SpansReachingPastTheGridCountOnlyWhatLiesInside)
{
    layout.SetGrid(2, 2);
    kvxl6::ILSItem *wide = layout.Place(0, 1, QStringLiteral("reaches out"));
    kvxl6::ILSItem *deep = layout.Place(1, 0, QStringLiteral("reaches down"));
    ASSERT_TRUE(CContentLayout::Border(wide, 3, brDouble));
    ASSERT_TRUE(CContentLayout::Border(deep, 4, brSingle));
    // Spans a stored layout may carry whatever the grid: far past both counts.
    layout.root->CellAt(0, 1)->SetSpans(40, 3);
    layout.root->CellAt(1, 0)->SetSpans(1, 1000000);
    init();
    CDPoint boxPos, textPos;
    CDSize boxSize, textSize;
    box->GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    const CDSize wideSize = info.GetCellSize(info.Find(wide), boxSize);
    EXPECT_NEAR(wideSize.cx, info.GetColumnWidth(1), tolerance);
    EXPECT_NEAR(wideSize.cy, info.GetRowHeight(0) + info.GetHGridlineHeight(0) + info.GetRowHeight(1),
                tolerance);
    const CDSize deepSize = info.GetCellSize(info.Find(deep), boxSize);
    EXPECT_NEAR(deepSize.cy, info.GetRowHeight(1), tolerance);
    // Their borders lie on the box's edge, and everything draws without leaving the arrays.
    EXPECT_NEAR(info.Find(wide)->GetRightBorderWidth(), float(CZTBoxStyle::GetExtBorderWidth(brDouble)),
                1e-6);
    EXPECT_NEAR(info.GetVGridlineWidth(0), 4.0 / 72.0, tolerance);
    RecordingCanvas drawn;
    CViewInfo view;
    info.Render(&drawn, &view);
    EXPECT_FALSE(drawn.log().isEmpty());
    EXPECT_EQ(info.GetCellOrigin(7, 9).x, info.GetCellOrigin(2, 2).x) << "only columns that exist";
    EXPECT_EQ(info.GetColumnWidth(40), 0.0);
}

TEST_F(BoxContentGrid, TheContentDrawsEachLabelInItsCellThenTheCellBorders)
{
    layout.SetGrid(2, 2);
    kvxl6::ILSItem *a = layout.Place(0, 0, QStringLiteral("Name"));
    kvxl6::ILSItem *b = layout.Place(0, 1, QStringLiteral("Title"));
    kvxl6::ILSItem *c = layout.Place(1, 1, QStringLiteral("Office"));
    ASSERT_TRUE(CContentLayout::Fill(b, 0x00C0FF));
    // An inner border (between the cells) and one on the box's outline: the outline's goes
    // along the outline, clipped to the box.
    ASSERT_TRUE(CContentLayout::Border(b, 1, brSingle, 0x0000FF));
    ASSERT_TRUE(CContentLayout::Border(c, 3, brDouble, 0x00FF00));
    init();

    CDPoint boxPos, textPos;
    CDSize boxSize, textSize;
    box->GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    RecordingCanvas drawn;
    CViewInfo view;
    info.Render(&drawn, &view);

    // What the parts draw on their own, in the same order.
    RecordingCanvas expected;
    for (kvxl6::ILSItem *item : {a, b, c}) {
        CZTLabel *label = labelOf(item);
        ASSERT_NE(label, nullptr);
        label->SetDrawInfo(info.GetCellOrigin(label, boxPos, textPos, boxSize), textPos, textSize);
        label->Render(&expected, &view);
    }
    CDRect grid = box->GetRect(false);
    grid.top += info.GetAboveHeight();
    grid.bottom -= info.GetBelowHeight();
    const double frame = CZTBoxStyle(box, false).GetBorderWidth();
    grid.DeflateRect(frame, frame);
    auto cellRect = [&](kvxl6::ILSItem *item) {
        CZTLabel *label = labelOf(item);
        const CDPoint at(label->GetOrigin().x + label->GetCellOrigin().x,
                         label->GetOrigin().y + label->GetCellOrigin().y);
        return CDRect(at.x, at.y, at.x + label->GetSize().cx, at.y + label->GetSize().cy);
    };
    constexpr std::int32_t sideMembers =
        CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor | CBoxStyle::mBorderPattern;
    CBoxStyle blue(sideMembers), green(sideMembers);
    ASSERT_TRUE(b->GetBorder(1, blue));
    ASSERT_TRUE(c->GetBorder(3, green));
    // b touches the outline above and on the right (margins ignored there): the clip to the
    // box's inside comes first and stays for the rest.
    const int token = expected.save();
    {
        const CZTBoxStyle own(box, false);
        zt::gfx::CanvasPath path;
        CZTShape::GetInnerGraphicPath(own.m_shape, box->GetBorderRect(false), path,
                                      own.GetBorderWidth(), 0.0);
        expected.setClip(path, zt::gfx::CombineMode::Intersect);
    }
    // b: its left side in the middle of the gap before column 1, top on the grid's top.
    CDRect bCell = cellRect(b);
    bCell.left -= info.GetVGridlineWidth(0) / 2.0;
    bCell.top = grid.top;
    bCell.bottom += info.GetHGridlineHeight(0) / 2.0;
    bCell.right = grid.right;
    const CBoxStyle *bSides[4] = {&blue, nullptr, nullptr, nullptr};
    CZTBoxStyle::DrawCellBorder(expected, bCell, bSides, &view);
    // c: the right side lies on the outline: a strip along the outline instead of a side.
    CDRect cCell = cellRect(c);
    const CDRect cStart = cCell;
    CDRect cInner = cCell;
    cCell.left -= info.GetVGridlineWidth(0) / 2.0;
    cInner.left = cCell.left;
    cCell.top -= info.GetHGridlineHeight(0) / 2.0;
    cInner.top = cCell.top;
    cCell.right = grid.right;
    cCell.bottom = grid.bottom;
    CDRect strip = cInner;
    strip.right = grid.right;
    strip.left = cStart.right;
    CExtBorderList list;
    list.Add(&green, strip);
    CZTBoxStyle::DrawExtCellBorder(expected, &view, box, &list);
    const CBoxStyle *cSides[4] = {nullptr, nullptr, nullptr, nullptr};
    CZTBoxStyle::DrawCellBorder(expected, cCell, cSides, &view);
    expected.restore(token);

    EXPECT_EQ(drawn.log(), expected.log()) << drawn.text().toStdString();
    EXPECT_TRUE(drawn.text().contains(QStringLiteral("Office")));

    // The box draws its content between its frame and its symbols, unless the position keeps
    // its fields off.
    RecordingCanvas whole;
    view.SetRenderLayer(zrlBoxes);
    view.m_renderChildren = false;
    box->Render(&whole, &view);
    EXPECT_TRUE(whole.text().contains(QStringLiteral("Office")));
    EXPECT_TRUE(whole.text().contains(drawn.text()));
}

TEST_F(BoxContentGrid, AWrappedLabelIsMeasuredAgainWhenItsWidthIsSet)
{
    layout.SetGrid(1, 1);
    kvxl6::ILSItem *item =
        layout.Place(0, 0, QStringLiteral("a caption long enough to wrap in a narrow cell"));
    XPropAuto<CTextStyleProp> wrap(CTextStyle::mWordWrap);
    wrap.m_wordWrap = 1;
    ASSERT_TRUE(item->SetStyle(&wrap));
    init();
    CZTLabel *label = labelOf(item);
    ASSERT_NE(label, nullptr);
    bool wrapped = false;
    const CDSize narrow = info.GetItemSize(item, wrapped, 0.6, &request);
    ASSERT_TRUE(wrapped);
    EXPECT_TRUE(label->IsNeedRecalc());
    info.SetItemWidth(item, 6.0, CDPoint(0.1, 0.0), &request);
    EXPECT_FALSE(label->IsNeedRecalc()) << "one line at the new width";
    EXPECT_LT(label->GetSize().cy, narrow.cy);
    EXPECT_NEAR(label->GetOrigin().x, 0.1, tolerance);
    // Not wrapped: the new width is taken as it is, the height kept.
    const double height = label->GetSize().cy;
    info.SetItemWidth(item, 4.0, CDPoint(), &request);
    EXPECT_NEAR(label->GetSize().cx, 4.0, tolerance);
    EXPECT_NEAR(label->GetSize().cy, height, tolerance);
}

TEST_F(BoxContentGrid, SubBoxLabelsNumberOnAfterTheBoxsOwn)
{
    layout.SetGrid(1, 2);
    kvxl6::ILSItem *own = layout.Place(0, 0, QStringLiteral("own"));
    XPtr<CL6Root> nested = layout.PlaceSubBox(0, 1);
    ASSERT_TRUE(nested);
    CContentLayout inner(nested);
    inner.SetGrid(1, 2);
    kvxl6::ILSItem *first = inner.Place(0, 0, QStringLiteral("first"));
    kvxl6::ILSItem *second = inner.Place(0, 1, QStringLiteral("second"));
    init();
    EXPECT_EQ(labelOf(own)->GetOrder(), 0);
    CZTSubBox *subBox = info.GetSubBox();
    ASSERT_NE(subBox, nullptr);
    CZTSubBoxLayoutInfo *nestedInfo = subBox->GetSubBoxLayoutInfo();
    auto *a = dynamic_cast<CZTLabel *>(nestedInfo->Find(first));
    auto *b = dynamic_cast<CZTLabel *>(nestedInfo->Find(second));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each measuring of the sub-box makes its elements again, numbered on from the box's.
    EXPECT_GT(a->GetOrder(), 0);
    EXPECT_EQ(b->GetOrder(), a->GetOrder() + 1);
    // The sub-box's cells start at the sub-box's cell; it draws no grid of its own.
    const CDPoint cell = subBox->GetCellOrigin();
    const CDPoint inside = nestedInfo->GetCellOriginFromZero(b);
    const CDPoint at = nestedInfo->GetCellOrigin(b, CDPoint(), CDPoint(), CDSize());
    EXPECT_NEAR(at.x, cell.x + inside.x, tolerance);
    EXPECT_NEAR(at.y, cell.y + inside.y, tolerance);
    RecordingCanvas grid;
    nestedInfo->DrawGrid(&grid, nullptr);
    EXPECT_TRUE(grid.log().isEmpty());
}

TEST_F(BoxContentGrid, TheDrillLabelTakesItsTextsAndTheArrowsRoom)
{
    layout.SetGrid(1, 1);
    layout.Place(0, 0, QStringLiteral("caption"));
    init();
    double drillWidth = -1.0;
    EXPECT_EQ(info.GetDrillLabelSize(-1.0, drillWidth), CDSize()) << "no drill";
    EXPECT_EQ(drillWidth, 0.0);
    box->SetDownDrill(true);
    const CDSize size = info.GetDrillLabelSize(-1.0, drillWidth);
    EXPECT_NEAR(drillWidth, chart.Settings().GetDrillSize().cx, tolerance);
    EXPECT_GT(size.cy, 0.0);
    EXPECT_NEAR(box->GetDrillLabelHeight(), std::max(size.cy, chart.Settings().GetDrillSize().cy),
                tolerance);
    box->SetDownDrill(false);

    // The gaps a grid line takes, and the constants of the zones.
    EXPECT_NEAR(CZTBoxLayoutInfo::GetLineSpace(5, true), 2.0 / 72.0, tolerance);
    EXPECT_NEAR(CZTBoxLayoutInfo::GetLineSpace(5, false), 4.0 / 72.0, tolerance);
    EXPECT_GT(CZTBoxLayoutInfo::GetLineSpace(0, false), 4.0 / 72.0);
    EXPECT_NEAR(info.GetAddBelowHeight(), 4.0 / 72.0, tolerance);
    EXPECT_NEAR(info.GetAddAboveHeight(), 1.0 / 72.0, tolerance);
    EXPECT_EQ(CZTBoxLayoutInfo().GetVertAlignment(), 24);
    EXPECT_EQ(info.GetPeerColWidth(3), -1.0);
}

} // namespace kvx::test::BoxContentGridTest
