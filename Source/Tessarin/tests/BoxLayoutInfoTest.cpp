// The box layout info as the box the layouter measures and stores through: its grid store
// (sized from the layout, out-of-range indexes ignored, cleared), its constants, its item
// operations over the elements made for the items, a whole layout through it agreeing with
// the same layout through the reference box of the layouter's tests, and a layout of the
// engine's own (merged cells, both zones, its vertical alignment) measured through it.

#include "BoxContentFakes.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/BoxContent/BoxLayouter.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTBoxPicture.h"
#include "Tessarin/BoxContent/ZTLabel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::BoxLayoutInfoTest {

using boxfakes::CFakeBox;
using boxfakes::CFakeForm;
using boxfakes::CFakeItem;

constexpr double tolerance = 1e-9;

/// A label or picture that measures itself at the fixed cost of the reference box, once per
/// measuring as the reference box does (never measured again when its width is set).
template <class Base> class CMeasured final : public Base
{
public:
    CMeasured(CFakeItem *item, CZTBoxLayoutInfo *info)
        : Base(nullptr, item, info)
        , m_item(item)
    {}

    bool IsNeedRecalc() override { return false; }
    void SetNeedRecalc(bool) override {}

    CDSize GetItemSize(bool &wrapped, double width, ILayoutInfo *) override
    {
        wrapped = false;
        CDSize size(m_item->naturalWidth, m_item->lineHeight);
        if (!m_item->picture && width > 1e-6 && width < m_item->naturalWidth - 1e-6) {
            wrapped = true;
            size = CDSize(width, m_item->lineHeight * std::ceil(m_item->naturalWidth / width));
        }
        const CDPoint origin = this->GetOrigin();
        this->SetItemRect(CDRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy));
        return size;
    }

private:
    CFakeItem *m_item;
};

/// Makes one element per item of the form, cell by cell, as the box's initialisation does.
void addElementsOf(CFakeForm &form, CZTBoxLayoutInfo &info)
{
    auto addCell = [&](int row, int column) {
        nsLayoutBox::ICell *cell = form.GetCell(row, column);
        int columns = 0;
        int rows = 0;
        cell->GetSpans(&columns, &rows);
        const int count = cell->GetItemCount();
        for (int index = 0; index < count; ++index) {
            auto *item = static_cast<CFakeItem *>(cell->GetTermAt(index)->GetLSItem());
            CZTLabel *element =
                item->picture ? static_cast<CZTLabel *>(new CMeasured<CZTBoxPicture>(item, &info))
                              : new CMeasured<CZTLabel>(item, &info);
            element->SetCellPlace(row, column, columns > 1 || rows > 1, index == 0,
                                  index + 1 == count);
            info.AddElement(element);
        }
    };
    for (int row = 0; row < form.aboveRows; ++row) {
        addCell(row, -4);
        addCell(row, -3);
    }
    for (int row = 0; row < form.rows; ++row)
        for (int column = 0; column < form.columns; ++column)
            addCell(row, column);
    for (int row = 0; row < form.belowRows; ++row) {
        addCell(row, -2);
        addCell(row, -1);
    }
}

/// A grid with a column span, a row span, pictures beside text, a wrapping item and both
/// zones.
XPtr<CFakeForm> makeMixedGrid()
{
    XPtr<CFakeForm> form(new CFakeForm(3, 3, 1, 2));
    form->Put(0, 0, {new CFakeItem(0.6, 0.2, true), new CFakeItem(1.0, 0.2)});
    form->PutOne(0, 1, 1.2, 0.2);
    form->Put(0, 2, {new CFakeItem(0.4, 0.9, true)}, 1, 2);
    form->Put(1, 0, {new CFakeItem(3.5, 0.25, true)}, 2, 1);
    form->PutOne(2, 0, 0.3, 0.1);
    form->PutOne(2, 1, 5.0, 0.15);
    form->PutOne(0, -4, 0.8, 0.2);
    form->PutOne(1, -1, 0.5, 0.1);
    form->fixedWidths = {-1.0, -1.0, 1.0};
    return form;
}

TEST(BoxLayoutInfo, ALayoutThroughTheStoreAgreesWithTheReferenceBox)
{
    XPtr<CFakeForm> form = makeMixedGrid();
    CZTBoxLayoutInfo info;
    info.SizeFromLayout(form.Get(), CDSize(3.0, 0.0), 1.0 / 72.0);
    addElementsOf(*form, info);
    ASSERT_TRUE(info.IsInitialized());
    EXPECT_TRUE(info.HasMergedCells());
    EXPECT_EQ(info.GetXBoxLayout(), form.Get());

    CFakeBox reference(3, 3, 1, 2);
    reference.vGridlines = {1.0 / 72.0, 1.0 / 72.0};
    reference.hGridlines = {1.0 / 72.0, 1.0 / 72.0};
    for (const double width : {0.0, 3.0, 6.0}) {
        info.SetBoxWidth(-1.0);
        info.SetBoxInsideHeight(-1.0);
        reference.Reset();
        CBoxLayouter ours(form.Get(), &info, nullptr);
        ours.calcBoxWidth(width);
        ours.calcBoxHeight(0.5);
        ours.calcLayout(false);
        CBoxLayouter theirs(form.Get(), &reference, nullptr);
        theirs.calcBoxWidth(width);
        theirs.calcBoxHeight(0.5);
        theirs.calcLayout(false);

        EXPECT_NEAR(info.GetBoxWidth(), reference.boxWidth, tolerance) << width;
        EXPECT_NEAR(info.GetBoxInsideHeight(), reference.insideHeight, tolerance) << width;
        EXPECT_EQ(info.GetNeedWordWrap(), reference.needWordWrap) << width;
        EXPECT_NEAR(info.GetInnerExtraHeight(), reference.innerExtra, tolerance) << width;
        EXPECT_NEAR(info.GetAboveHeight(), reference.aboveTotal, tolerance) << width;
        EXPECT_NEAR(info.GetBelowHeight(), reference.belowTotal, tolerance) << width;
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(info.GetColumnWidth(column), reference.columnWidths[column], tolerance);
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(info.GetRowHeight(row), reference.rowHeights[row], tolerance);
        for (int row = 0; row < 2; ++row)
            EXPECT_NEAR(info.GetExtraRowHeight(row, false), reference.belowHeights[row], tolerance);
        EXPECT_NEAR(info.GetExtraRowHeight(0, true), reference.aboveHeights[0], tolerance);
        for (CZTBoxElement *element : info.GetElementList()) {
            const boxfakes::ItemState &state =
                reference.Of(static_cast<CFakeItem *>(element->GetLSItem6()));
            // The position pass places nothing here: the elements keep their places in their
            // cells (the cell origins add the grid's offsets when the content is drawn).
            const CDRect rect = element->GetDrawRect();
            EXPECT_NEAR(rect.right - rect.left, state.width, tolerance);
            EXPECT_NEAR(rect.bottom - rect.top, state.height, tolerance);
        }
    }
    // The last run at 6 inches: the box takes the request, the fixed column keeps its width.
    EXPECT_NEAR(info.GetBoxWidth(), 6.0, tolerance);
    EXPECT_GT(info.GetColumnWidth(2), 1.0);
}

TEST(BoxLayoutInfo, TheGridStoreIsSizedFromTheLayoutAndIgnoresOtherIndexes)
{
    XPtr<CFakeForm> form(new CFakeForm(3, 4, 2, 1));
    CZTBoxLayoutInfo info;
    info.SizeFromLayout(form.Get(), CDSize(2.0, 1.0), 0.02);
    EXPECT_EQ(info.GetRowCount(), 3);
    EXPECT_EQ(info.GetColumnCount(), 4);
    EXPECT_EQ(info.GetAboveRowCount(), 2);
    EXPECT_EQ(info.GetBelowRowCount(), 1);
    EXPECT_EQ(info.GetRequestedSize(), CDSize(2.0, 1.0));
    EXPECT_EQ(info.GetBoxWidth(), -1.0);
    EXPECT_EQ(info.GetBoxInsideHeight(), -1.0);
    EXPECT_FALSE(info.HasMergedCells());

    for (int index = -1; index <= 4; ++index) {
        info.SetColumnWidth(index, 1.0 + index);
        info.SetRowHeight(index, 2.0 + index);
        info.SetExtraRowHeight(index, true, 3.0 + index);
        info.SetExtraRowHeight(index, false, 4.0 + index);
    }
    for (int index = -1; index <= 4; ++index) {
        EXPECT_EQ(info.GetColumnWidth(index), index >= 0 && index < 4 ? 1.0 + index : 0.0);
        EXPECT_EQ(info.GetRowHeight(index), index >= 0 && index < 3 ? 2.0 + index : 0.0);
        EXPECT_EQ(info.GetExtraRowHeight(index, true), index >= 0 && index < 2 ? 3.0 + index : 0.0);
        EXPECT_EQ(info.GetExtraRowHeight(index, false), index == 0 ? 4.0 : 0.0);
    }
    // Grid lines between the columns and between the rows; none beyond the last gap.
    EXPECT_NEAR(info.GetAddInsideWidth(), 0.06, tolerance);
    EXPECT_NEAR(info.GetAddInsideHeight(), 0.04, tolerance);
    EXPECT_EQ(info.GetVGridlineWidth(2), 0.02);
    EXPECT_EQ(info.GetVGridlineWidth(3), 0.0);
    EXPECT_EQ(info.GetHGridlineHeight(2), 0.0);

    double aboveEdges[2] = {0.1, 0.2};
    double belowEdges[2] = {0.3, 0.4};
    info.SetAboveBelowInfo(1.5, 2.5, aboveEdges, belowEdges);
    EXPECT_EQ(info.GetAboveHeight(), 1.5);
    EXPECT_EQ(info.GetBelowHeight(), 2.5);
    const double(&edges)[4] = info.GetZoneEdgeHeights();
    EXPECT_EQ(edges[0], 0.3);
    EXPECT_EQ(edges[1], 0.4);
    EXPECT_EQ(edges[2], 0.1);
    EXPECT_EQ(edges[3], 0.2);

    EXPECT_DOUBLE_EQ(info.GetAddExternalWidth(true), 5.0 / 72.0);
    EXPECT_DOUBLE_EQ(info.GetAddExternalWidth(false), 5.0 / 72.0);
    EXPECT_DOUBLE_EQ(info.GetAddAboveHeight(), 1.0 / 72.0);
    EXPECT_DOUBLE_EQ(info.GetAddBelowHeight(), 1.0 / 18.0);
    EXPECT_EQ(info.GetVertAlignment(), 24);
    EXPECT_FALSE(info.IsMergeFields());
    EXPECT_TRUE(info.IsNormalOrientation());
    EXPECT_FALSE(info.IsSubBoxLayoutInfo());
    EXPECT_FALSE(info.IsStep1());
    // The offsets stay as the caller set them.
    double x = 0.5;
    double y = 0.25;
    info.GetInsideOffset(x, y);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 0.25);
}

TEST(BoxLayoutInfo, APeerWidthBeyondTheArrayIsNone)
{
    CZTBoxLayoutInfo info;
    EXPECT_EQ(info.GetPeerColWidth(0), -1.0);
    info.GetPeerColWidths() = {1.5, 0.75};
    EXPECT_EQ(info.GetPeerColWidth(0), 1.5);
    EXPECT_EQ(info.GetPeerColWidth(1), 0.75);
    EXPECT_EQ(info.GetPeerColWidth(2), -1.0);
    EXPECT_EQ(info.GetPeerColWidth(-1), -1.0);
}

TEST(BoxLayoutInfo, ClearFreesTheGridAndDeletesTheElementsWhenAsked)
{
    XPtr<CFakeForm> form(new CFakeForm(1, 2));
    CFakeItem *item = form->PutOne(0, 0, 1.0, 0.2);
    form->PutOne(0, 1, 1.0, 0.2);
    CZTBoxLayoutInfo info;
    info.SizeFromLayout(form.Get(), CDSize());
    addElementsOf(*form, info);
    CalcBoxLayout(form.Get(), &info, nullptr, 0.0, 0.0);
    ASSERT_EQ(info.GetColumnWidth(1), 1.0);
    const long held = item->refCount();

    info.Clear(false);
    EXPECT_FALSE(info.IsInitialized());
    EXPECT_EQ(info.GetColumnWidth(1), 0.0);
    EXPECT_EQ(info.GetElementList().GetCount(), 2);
    EXPECT_EQ(item->refCount(), held);
    info.Clear(true);
    EXPECT_TRUE(info.GetElementList().IsEmpty());
    // The element gave its reference on the item back.
    EXPECT_EQ(item->refCount(), held - 1);
}

TEST(BoxLayoutInfo, ItemOperationsAnswerThroughTheElementMadeForTheItem)
{
    XPtr<CFakeForm> form(new CFakeForm(1, 1));
    const auto items =
        form->Put(0, 0, {new CFakeItem(1.0, 0.2, false, 6), new CFakeItem(0.5, 0.5, true)});
    XPtr<CFakeItem> stranger(new CFakeItem(2.0, 0.3));
    CZTBoxLayoutInfo info;
    info.SizeFromLayout(form.Get(), CDSize());
    addElementsOf(*form, info);

    EXPECT_EQ(info.GetAlignment(items[0]), 6);
    EXPECT_EQ(info.GetAlignment(stranger.Get()), 0);
    EXPECT_EQ(info.GetAlignment(nullptr), 0);
    EXPECT_FALSE(info.IsPicture(static_cast<kvxl6::ILSItem *>(items[0])));
    EXPECT_TRUE(info.IsPicture(static_cast<kvxl6::ILSItem *>(items[1])));

    bool wrapped = true;
    const CDSize size =
        info.GetItemSize(static_cast<kvxl6::ILSItem *>(items[0]), wrapped, 0.5, nullptr);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(size, CDSize(0.5, 0.4));
    info.SetItemWidth(static_cast<kvxl6::ILSItem *>(items[0]), 2.0, CDPoint(0.1, 0.2), nullptr);
    info.SetItemHeight(static_cast<kvxl6::ILSItem *>(items[0]), 0.6);
    // Items keep the place the width pass gave them: the position pass moves nothing.
    info.SetItemPos(static_cast<kvxl6::ILSItem *>(items[0]), 1.0, 2.0);
    CZTBoxElement *element = info.FindElement(items[0]);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetDrawRect(), CDRect(0.1, 0.2, 2.1, 0.8));

    // An item no element was made for, or none: nothing measured, nothing stored.
    wrapped = true;
    EXPECT_EQ(info.GetItemSize(stranger.Get(), wrapped, 1.0, nullptr), CDSize());
    EXPECT_FALSE(wrapped);
    info.SetItemPos(stranger.Get(), 5.0, 5.0);
    info.SetItemWidth(nullptr, 1.0, CDPoint(), nullptr);
    EXPECT_EQ(info.GetItemWidth(stranger.Get()), 0.0);
    EXPECT_EQ(info.FindElement(nullptr), nullptr);
    EXPECT_EQ(element->GetDrawRect(), CDRect(0.1, 0.2, 2.1, 0.8));
}

/// A label of a fixed size, whatever width it may take.
class CSizedLabel final : public CZTLabel
{
public:
    CSizedLabel(kvxl6::ILSItem *item, CZTBoxLayoutInfo *info, CDSize size)
        : CZTLabel(nullptr, item, info)
        , m_natural(size)
    {}
    CDSize GetItemSize(bool &wrapped, double, ILayoutInfo *) override
    {
        wrapped = false;
        const CDPoint origin = GetOrigin();
        SetItemRect(CDRect(origin.x, origin.y, origin.x + m_natural.cx, origin.y + m_natural.cy));
        return m_natural;
    }

private:
    CDSize m_natural;
};

class EngineLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project->Attach();
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1), &made));
        root = XPtr<CL6Root>(CL6Root::Of(made.Get()));
        ASSERT_TRUE(root);
    }
    void TearDown() override
    {
        info.reset();
        root.Release();
        project->ClearHistory(true, true);
        project->Detach();
    }
    /// The layout's shape, as its style property gives it.
    void Shape(int above, int below, int rows, int columns, int verticalAlign)
    {
        XPropAuto<CL6BoxLayoutStyleProp> style(0xF0 | CL6BoxLayoutStyle::mVerticalAlign);
        style.m_firstExtraRows = above;
        style.m_secondExtraRows = below;
        style.m_rowCount = rows;
        style.m_columnCount = columns;
        style.m_verticalAlign = verticalAlign;
        root->SetProp(&style);
    }
    /// A label placed from the palette's template into the cell, its element made.
    void Place(int row, int column, CDSize size)
    {
        XPtr<kvxl6::ILSItem> templateItem;
        ASSERT_TRUE(root->GetItemByKey(CL6Root::labelKey, &templateItem));
        CL6Cell *cell = root->CellAt(row, column);
        ASSERT_NE(cell, nullptr) << row << "," << column;
        XPtr<kvxl6::ILSItem> placed;
        ASSERT_TRUE(
            cell->InsertItem(static_cast<int>(cell->Items().size()), templateItem.Get(), &placed));
        ASSERT_TRUE(placed);
        auto *element = new CSizedLabel(placed.Get(), info.get(), size);
        element->SetCellPlace(row, column, false, true, true);
        info->AddElement(element);
        items.push_back(placed);
    }
    CDRect RectOf(std::size_t index) const
    {
        return info->FindElement(items[index].Get())->GetDrawRect();
    }

    XPtr<CProject> project = CProject::MakeProject();
    XPtr<CL6Root> root;
    std::unique_ptr<CZTBoxLayoutInfo> info = std::make_unique<CZTBoxLayoutInfo>();
    std::vector<XPtr<kvxl6::ILSItem>> items;
};

// The engine's own layout: a 2 x 3 grid whose second row merges its first two columns, with a
// row above and a row below the grid, measured and placed through the layout info's store.
TEST_F(EngineLayout, AMergedRowAndBothZonesLaidOutThroughTheStore)
{
    Shape(1, 1, 2, 3, 8);
    XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
    spans.m_columnSpan = 2;
    spans.m_rowSpan = 1;
    ASSERT_NE(root->CellAt(1, 0), nullptr);
    root->CellAt(1, 0)->SetProp(&spans);
    ASSERT_EQ(root->CellAt(1, 1)->ColumnSpan(), 0);
    info->SizeFromLayout(root.Get(), CDSize(0.0, 2.0));
    EXPECT_TRUE(info->HasMergedCells());
    EXPECT_EQ(info->GetVertAlignment(), 8);
    Place(0, 0, CDSize(1.0, 0.2));
    Place(0, 1, CDSize(0.5, 0.3));
    Place(0, 2, CDSize(0.8, 0.2));
    Place(1, 0, CDSize(2.0, 0.25));
    Place(1, 2, CDSize(0.3, 0.1));
    Place(0, -4, CDSize(0.5, 0.15));
    Place(0, -1, CDSize(0.4, 0.1));

    CBoxLayouter layouter(root.Get(), info.get(), nullptr);
    EXPECT_EQ(layouter.getLayout(), static_cast<kvxl6::ILSBoxLayout *>(root.Get()));
    layouter.calcBoxWidth(0.0);
    layouter.calcBoxHeight(2.0);
    layouter.calcLayout(false);

    // The merged cell needs 2 inches of the 1.5 its columns have: both grow by 4/3.
    EXPECT_NEAR(info->GetColumnWidth(0), 4.0 / 3.0, tolerance);
    EXPECT_NEAR(info->GetColumnWidth(1), 2.0 / 3.0, tolerance);
    EXPECT_NEAR(info->GetColumnWidth(2), 0.8, tolerance);
    EXPECT_NEAR(info->GetBoxWidth(), 2.8, tolerance);
    EXPECT_NEAR(info->GetRowHeight(0), 0.3, tolerance);
    EXPECT_NEAR(info->GetRowHeight(1), 0.25, tolerance);
    EXPECT_NEAR(info->GetAboveHeight(), 0.15 + 1.0 / 72.0, tolerance);
    EXPECT_NEAR(info->GetBelowHeight(), 0.1 + 1.0 / 18.0, tolerance);
    // Aligned to the bottom: all the room the request leaves stands above the grid.
    EXPECT_NEAR(info->GetBoxInsideHeight(), 2.0, tolerance);
    EXPECT_NEAR(info->GetInnerExtraHeight(), 2.0 - 0.55, tolerance);

    // The position pass moves nothing: every item keeps its place in its cell from the width
    // pass, and the cells lie where the grid puts them, below the room the alignment leaves.
    const double top = info->GetInnerExtraHeight();
    const struct
    {
        std::size_t item;
        int row, column;
        CDRect rect;
        CDPoint cell;
    } placed[] = {
        {1, 0, 1, CDRect(0.0, 0.0, 2.0 / 3.0, 0.3), CDPoint(4.0 / 3.0, 0.0)},
        {3, 1, 0, CDRect(0.0, 0.0, 2.0, 0.25), CDPoint(0.0, 0.3)},
        {4, 1, 2, CDRect(0.0, 0.0, 0.8, 0.25), CDPoint(2.0, 0.3)},
    };
    for (const auto &at : placed) {
        const CDRect rect = RectOf(at.item);
        EXPECT_NEAR(rect.left, at.rect.left, tolerance) << at.item;
        EXPECT_NEAR(rect.top, at.rect.top, tolerance) << at.item;
        EXPECT_NEAR(rect.right, at.rect.right, tolerance) << at.item;
        EXPECT_NEAR(rect.bottom, at.rect.bottom, tolerance) << at.item;
        const CDPoint cell = info->GetCellOrigin(at.row, at.column);
        EXPECT_NEAR(cell.x, at.cell.x, tolerance) << at.item;
        EXPECT_NEAR(cell.y - top, at.cell.y, tolerance) << at.item;
    }
    // Each half of a zone is half the box wide beside the zones' margin.
    const double half = (2.8 - 5.0 / 72.0) / 2.0;
    EXPECT_NEAR(RectOf(5).Width(), half, tolerance);
    EXPECT_NEAR(RectOf(5).Height(), 0.15, tolerance);
    EXPECT_NEAR(RectOf(6).Width(), half, tolerance);
    EXPECT_NEAR(RectOf(6).Height(), 0.1, tolerance);
}

} // namespace kvx::test::BoxLayoutInfoTest
