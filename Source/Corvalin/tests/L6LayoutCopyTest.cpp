// Version 6 box layouts read and edited, their property ids, field definitions placed in them,
// their copies, old grid lines become borders, and a parked layout freed.

#include "Corvalin/BoxDesigns/ConditionalStyleUpdate.h"
#include "Corvalin/BoxLayouts/BoxLayoutCopy.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "L6LayoutFixture.h"
#include "Platform/Heap/PrivateHeap.h"

namespace kvx::test::L6LayoutCopyTest {

using namespace kvx::test::L6LayoutSupport;
using fuzz_support::StoredRecord;

// A read grid's cells and items are carved from one block of the heap: the layout reads and
// edits as any other, and the block goes back to the heap with the layout.
TEST_F(L6LayoutFixture, AReadLayoutEditsAsAnyOtherAndGivesItsCellsBackWhenItGoes)
{
    CFieldDef *field = NewField(u"Name", 0x701);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 0, 2, 2);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(
        0, Key(*root, static_cast<int>(field->GetId())).Get(), &placed));
    ASSERT_TRUE(root->CellAt(1, 1)->InsertItem(0, Key(*root, -1).Get(), &placed));
    ASSERT_TRUE(root->CellAt(1, 1)->InsertItem(1, Key(*root, -1).Get(), &placed));
    const L6RecordNode written = WriteL6Tree(*root);
    const auto readTwin = [&] {
        XPtr<CL6Root> twin = NewRoot();
        ReadL6Tree(*project, *twin, written);
        return twin;
    };
    // Row and column work makes and drops cells beside the carved ones, and moves items.
    const auto edit = [](CL6Root &layout) {
        EXPECT_TRUE(layout.InsertRow(1, 0));
        EXPECT_TRUE(layout.InsertColumn(0));
        EXPECT_TRUE(layout.RemoveRow(0, 0));
        EXPECT_TRUE(layout.RemoveColumn(0));
        EXPECT_TRUE(layout.InsertRow(0, -4));
        ASSERT_TRUE(layout.CellAt(1, 1));
        EXPECT_TRUE(layout.CellAt(1, 1)->RemoveItemAt(0));
    };
    edit(*readTwin()); // the project's shared records are made once
    edit(*root);
    zt::platform::PrivateHeap *heap = EngineHeap();
    ASSERT_NE(heap, nullptr);
    const std::size_t blocksBefore = heap->blockCount();
    {
        XPtr<CL6Root> twin = readTwin();
        EXPECT_FALSE(twin->IsEqual(static_cast<XObject *>(root.Get())));
        edit(*twin);
        EXPECT_EQ(twin->Cells().size(), root->Cells().size());
        EXPECT_TRUE(twin->IsEqual(static_cast<XObject *>(root.Get())));
        EXPECT_GT(heap->blockCount(), blocksBefore);
    }
    EXPECT_EQ(heap->blockCount(), blocksBefore);
}

TEST_F(L6LayoutFixture, PropertyIdsOfTheLayoutObjects)
{
    struct Row
    {
        int code;
        std::vector<int> ids;
    };
    const Row rows[] = {
        {0x2FFFC, {48}},
        {0x2FFFE, {48}},
        {0x1FFF7, {49}},
        {0x0FFFF, {50, 0, 1, 4, 5, 6, 55}},
        {0, {50, 0, 1, 4, 5, 6, 55}},
        {0x2FFFD, {}},
        {0x1FFFF, {}},
        {0x30000, {}},
    };
    for (const Row &row : rows) {
        const int *ids = reinterpret_cast<const int *>(&row);
        const int count = XGetL6PropIds(row.code, &ids);
        EXPECT_EQ(std::vector<int>(ids, ids + count), row.ids) << std::hex << row.code;
        if (row.ids.empty()) {
            EXPECT_EQ(ids, nullptr);
        }
    }
}

TEST_F(L6LayoutFixture, FieldDefinitionsArePlacedRemovedAndFoundAbove)
{
    CFieldDef *a = NewField(u"A");
    CFieldDef *b = NewField(u"B");
    CFieldDef *picture = NewField(u"Photo", 0x105);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 0, 0, 1, 3);
    int key = 0;
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(a), &key));
    EXPECT_EQ(key, kvxl6::CellKey(0, 0)) << "the leftmost of the empty run";
    EXPECT_FALSE(root->PlaceFieldDef(AsObj(a), &key)) << "placed already";
    // The row's last cell holds an item now: a row is appended.
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, 2)->InsertItem(0, Key(*root, -1).Get(), &placed));
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(picture), &key));
    EXPECT_EQ(key, kvxl6::CellKey(1, 0));
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(b), &key));
    EXPECT_EQ(key, kvxl6::CellKey(1, 1));
    ASSERT_TRUE(root->InsertRow(2, 0));
    EXPECT_EQ(root->FindFieldAbove(kvxl6::CellKey(2, 0)), static_cast<int>(a->GetId()))
        << "the picture field above is passed over";

    // A label bound to B stays as a plain label; B's row goes once it is empty.
    XPtr<kvxl6::ILSItem> bound;
    ASSERT_TRUE(root->CellAt(2, 1)->InsertItem(0, Key(*root, -1).Get(), &bound));
    Feed(*dynamic_cast<CL6Item *>(bound.Get()),
         {Ints(138, {static_cast<std::int32_t>(b->GetId())})});
    ASSERT_TRUE(root->RemoveFieldDefItems(AsObj(b), false));
    QString text;
    bound->GetCaption(text);
    EXPECT_EQ(text, QStringLiteral("B:"));
    EXPECT_TRUE(root->Palette().count(static_cast<int>(b->GetId())));
    ASSERT_TRUE(root->RemoveFieldDefItems(AsObj(picture), false));
    EXPECT_EQ(root->RowCount(), 2) << "the emptied row went";
}

TEST_F(L6LayoutFixture, CopiesAndTheirLimits)
{
    CFieldDef *title = NewField(u"Title", 0x601);
    CFieldDef *name = NewField(u"Name", 0x701);
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 0, 2, 3);
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(1, 1)->InsertItem(0, Key(*root, -1).Get(), &placed));

    XPtr<kvxl6::ILSBoxLayout> clone;
    ASSERT_TRUE(root->Clone(&clone));
    EXPECT_TRUE(clone->IsEqual(static_cast<XObject *>(root.Get())));

    XPtr<kvxl6::ILSBoxLayout> outer;
    ASSERT_TRUE(root->MakeSubBoxCopy(&outer, true));
    auto *kept = dynamic_cast<CL6Root *>(outer.Get());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AboveRowCount(), 1);
    EXPECT_EQ(kept->RowCount(), 1);
    EXPECT_EQ(kept->ColumnCount(), 1);
    ASSERT_EQ(kept->CellAt(0, 0)->Items().size(), 1u);
    auto *inner = dynamic_cast<CL6Root *>(kept->CellAt(0, 0)->Items()[0].Get());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->RowCount(), 2);
    EXPECT_EQ(inner->ColumnCount(), 3);
    EXPECT_FALSE(inner->CellAt(1, 1)->IsFree());

    XPtr<kvxl6::ILSBoxLayout> fresh;
    ASSERT_TRUE(root->MakeSubBoxCopy(&fresh, false));
    auto *made = dynamic_cast<CL6Root *>(fresh.Get());
    ASSERT_EQ(made->RowCount(), 2);
    ASSERT_EQ(made->CellAt(0, 0)->Items().size(), 1u);
    auto *heading = dynamic_cast<CL6Item *>(made->CellAt(0, 0)->Items()[0].Get());
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->FieldDefObject(), static_cast<CDataUnknown *>(title));
    XPropAuto<CBoxStyleProp> bottom(0x1C);
    ASSERT_TRUE(heading->GetBorder(4, bottom));
    EXPECT_EQ(bottom.m_borderStyle, 1);
    auto *subBox = dynamic_cast<CL6Root *>(made->CellAt(1, 0)->Items()[0].Get());
    ASSERT_TRUE(subBox);
    ASSERT_EQ(subBox->CellAt(0, 0)->Items().size(), 1u);
    EXPECT_EQ(dynamic_cast<CL6Item *>(subBox->CellAt(0, 0)->Items()[0].Get())->FieldDefObject(),
              static_cast<CDataUnknown *>(name));

    // Once the sub-box is placed, Clone refuses and CloneSimple copies.
    XPtr<kvxl6::ILSBoxLayout> refused;
    EXPECT_FALSE(made->Clone(&refused));
    EXPECT_FALSE(refused);
    XPtr<kvxl6::ILSBoxLayout> simple;
    ASSERT_TRUE(made->CloneSimple(&simple));
    EXPECT_TRUE(simple->IsEqual(static_cast<XObject *>(made)));
    XPtr<kvxl6::ILSBoxLayout> nested;
    EXPECT_FALSE(subBox->MakeSubBoxCopy(&nested, true));
}

TEST_F(L6LayoutFixture, ANewCopyIsAReadOnlyLayoutOfTheProjectWithTheSameContent)
{
    CFieldDef *field = NewField(u"A");
    XPtr<CL6Root> root = NewRoot();
    Shape(*root, 1, 0, 1, 2);
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(field), nullptr));
    XPtr<kvxl6::ILSItem> placed;
    ASSERT_TRUE(root->CellAt(0, -4)->InsertItem(0, Key(*root, -1).Get(), &placed));
    XPtr<kvxl6::ILSBoxLayout> copy = box_layout_copy::NewCopy(*project, root.Get(), nullptr);
    auto *made = dynamic_cast<CL6Root *>(copy.Get());
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->IsEditable()) << "it belongs to the document";
    EXPECT_TRUE(Holds(*project, ciBoxLayout6, made->GetId()));
    EXPECT_TRUE(made->IsEqual(static_cast<XObject *>(root.Get())));
}

TEST_F(L6LayoutFixture, ThePositionStyleUpdaterPlacesAndRemovesFieldsInCopies)
{
    IConditionalStyleUpdater *updater = ConditionalStyleUpdater();
    ASSERT_TRUE(updater);
    CFieldDef *above = NewField(u"Above");
    XPtr<CL6Root> root = NewRoot();
    ASSERT_TRUE(root->PlaceFieldDef(AsObj(above), nullptr));
    CFieldDef *added = NewField(u"Added");
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(static_cast<kvxl6::ILSBoxLayout *>(root.Get()));
    int fieldId = -1;
    EXPECT_EQ(updater->Update(style, added, false, &fieldId), CL6PosStyle::mBoxLayout);
    EXPECT_EQ(fieldId, static_cast<int>(added->GetId()));
    EXPECT_NE(style.m_boxLayout.Get(), static_cast<kvxl6::ILSBoxLayout *>(root.Get()))
        << "a copy takes the change";
    EXPECT_EQ(root->RowCount(), 1) << "the layout itself is left alone";
    EXPECT_EQ(updater->MapFieldId(style, fieldId), static_cast<int>(above->GetId()))
        << "the added field sits under the one above it";
    fieldId = -1;
    EXPECT_EQ(updater->Update(style, added, true, &fieldId), CL6PosStyle::mBoxLayout);
    XPtr<kvxl6::ILSItem> item;
    ASSERT_TRUE(style.m_boxLayout->GetItemByKey(static_cast<int>(added->GetId()), &item));
    EXPECT_EQ(item->GetIndexInCell(), -1) << "back in the palette";
}

TEST_F(L6LayoutFixture, OldGridLinesAndSeparatorsBecomeBorders)
{
    XPropAuto<CLineStyleProp> drawn(CLineStyle::AllMembers);
    drawn.m_pattern = 1;
    drawn.m_width = 1.0 / 72;
    XPtr<CDataUnknown> lineFormat;
    ASSERT_NE(project->CachedIdOf(&drawn, fciLineFmt, &lineFormat), -1);
    const std::int32_t lineId = lineFormat->GetId();

    XPtr<CL6Root> root = NewRoot();
    Feed(*root, {Ints(37, {0, 0, 2, 1}), Ints(53, {lineId})});
    XPtr<kvxl6::ILSItem> upper, lower, next;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, Key(*root, -1).Get(), &upper));
    XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
    line.m_color = 0xFF;
    root->ApplyGridLines(&line);
    XPropAuto<CBoxStyleProp> border(0x0C);
    ASSERT_TRUE(upper->GetBorder(4, border));
    EXPECT_EQ(border.m_borderColor, 0xFFu) << "the item above the line";
    ASSERT_TRUE(root->CellAt(1, 0)->FormatItem()->GetBorder(2, border));
    EXPECT_EQ(border.m_borderColor, 0xFFu) << "an empty cell's own item below it";

    // An old separator after an item: a right border for it, a left one for the next.
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(1, Key(*root, -1).Get(), &next));
    auto *first = dynamic_cast<CL6Item *>(upper.Get());
    Feed(*first, {Ints(74, {lineId})});
    EXPECT_FALSE(first->Flags() & CL6Item::flagNoOwnBorders);
    XPropAuto<CBoxStyleProp> right(0x0C);
    ASSERT_TRUE(first->GetBorder(3, right));
    EXPECT_EQ(right.m_borderStyle, 2);
    XPropAuto<CBoxStyleProp> left(0x0C);
    ASSERT_TRUE(next->GetBorder(1, left));
    EXPECT_EQ(left.m_borderStyle, 2);
}

TEST_F(L6LayoutFixture, GridLinesBorderTheCellsBesideThemPassingOverCoveredOnes)
{
    XPropAuto<CLineStyleProp> drawn(CLineStyle::AllMembers);
    drawn.m_pattern = 1;
    drawn.m_width = 1.0 / 72;
    XPtr<CDataUnknown> lineFormat;
    ASSERT_NE(project->CachedIdOf(&drawn, fciLineFmt, &lineFormat), -1);
    const std::int32_t lineId = lineFormat->GetId();

    // 3 rows by 2 columns; column 0 of rows 0 and 1 merged; lines after rows 0 and 1 and after
    // column 0. A layout of the project, read as the project reads one from a file.
    XPtr<CDataUnknown> made = project->CreateObject(project.Get(), ciBoxLayout6, -1, nullptr);
    XPtr<CL6Root> root(CL6Root::Of(made.Get()));
    ASSERT_TRUE(root);
    ASSERT_FALSE(root->IsEditable()) << "it belongs to the document";
    project->BeginObjectCopy(root.Get());
    Feed(*root, {Ints(37, {0, 0, 3, 2}), Ints(53, {lineId, lineId}), Ints(69, {lineId})});
    Merge(*root, 0, 0, 1, 2);
    XPtr<kvxl6::ILSItem> merged, right, lowLeft, lowFirst, lowLast;
    ASSERT_TRUE(root->CellAt(0, 0)->InsertItem(0, Key(*root, -1).Get(), &merged));
    ASSERT_TRUE(root->CellAt(0, 1)->InsertItem(0, Key(*root, -1).Get(), &right));
    ASSERT_TRUE(root->CellAt(2, 0)->InsertItem(0, Key(*root, -1).Get(), &lowLeft));
    ASSERT_TRUE(root->CellAt(2, 1)->InsertItem(0, Key(*root, -1).Get(), &lowFirst));
    ASSERT_TRUE(root->CellAt(2, 1)->InsertItem(1, Key(*root, -1).Get(), &lowLast));
    project->EndObjectCopy(root.Get());
    ASSERT_FALSE(root->IsEditable());

    XPropAuto<CLineStyleProp> none(CLineStyle::mColor);
    none.m_color = 0xFF000000u;
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, &none), 0)
        << "a line of no colour converts nothing";
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, nullptr), 0);
    XPropAuto<CLineStyleProp> line(CLineStyle::mColor);
    line.m_color = 0xFF;
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, &line), 1);
    EXPECT_EQ(CL6Root::ApplyGridLinesOf(*project, &line), 0) << "the lines went with the first";

    const auto colour = [](kvxl6::ILSItem *item, int edge) {
        XPropAuto<CBoxStyleProp> border(0x0C);
        return item->GetBorder(edge, border) ? border.m_borderColor : 0u;
    };
    struct Row
    {
        kvxl6::ILSItem *item;
        int edge;
        bool bordered;
        const char *why;
    };
    const Row rows[] = {
        {merged.Get(), 4, true, "the merged cell stands above the second line"},
        {merged.Get(), 3, true, "and left of the column line"},
        {right.Get(), 4, true, "the first line under (0, 1)"},
        {right.Get(), 1, true, "the column line before (0, 1)"},
        {lowLeft.Get(), 2, true, "under the second line"},
        {lowLeft.Get(), 3, true, "left of the column line"},
        {lowFirst.Get(), 1, true, "the first item takes the left edge"},
        {lowLast.Get(), 1, false, "the last item does not"},
        {lowLast.Get(), 3, false, "no line after the last column"},
        {lowFirst.Get(), 2, true, "top edges go to every item"},
        {lowLast.Get(), 2, true, "top edges go to every item"},
        {merged.Get(), 2, false, "no line above the first row"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(colour(row.item, row.edge) == 0xFFu, row.bordered) << row.why;
}

TEST_F(L6LayoutFixture, AParkedLayoutIsFreedWithItsSubBoxTemplate)
{
    XPtr<kvxl6::ILSItem> template_;
    {
        XPtr<CL6Root> root = NewRoot();
        template_ = Key(*root, CL6Root::subBoxKey);
        ASSERT_TRUE(template_);
    }
    // The root parked behind its template; dropping the last reference frees both, which
    // LeakSanitizer checks.
    auto *subBox = dynamic_cast<CL6Root *>(template_.Get());
    ASSERT_TRUE(subBox);
    CL6Root *parked = subBox->TopLevel();
    EXPECT_NE(parked, subBox);
    EXPECT_EQ(parked->GetRefCount(), -1);
    parked->AddRef();
    parked->Release();
    EXPECT_EQ(parked->GetRefCount(), -1) << "neither freed nor revived";
    template_.Release();
}

} // namespace kvx::test::L6LayoutCopyTest
