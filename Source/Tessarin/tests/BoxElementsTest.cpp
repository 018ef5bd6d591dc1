// The records of a box's content: element types, cell places and borders, the reference an
// element holds on its item, the running number of labels per layout info (also on two
// threads at once), the item being edited per layout info, a field's symbol range, the looks
// of an external field, and a sub-box's cached cell origin in a real chart's box.

#include "BoxContentFakes.h"
#include "ChartTestSupport.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTBoxPicture.h"
#include "Tessarin/BoxContent/ZTExtField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <type_traits>

namespace kvx::test::BoxElementsTest {

using boxfakes::CFakeForm;
using boxfakes::CFakeItem;

// Elements hold a reference on their item and a sub-box owns its layout info: copies would
// share them, so there are none.
static_assert(!std::is_copy_constructible_v<CZTBoxElement>);
static_assert(!std::is_copy_assignable_v<CZTBoxElement>);
static_assert(!std::is_copy_constructible_v<CZTSubBox>);
static_assert(!std::is_copy_assignable_v<CZTSubBox>);
static_assert(!std::is_copy_constructible_v<CZTExtField>);
static_assert(!std::is_copy_constructible_v<CZTBoxLayoutInfo>);
static_assert(!std::is_copy_assignable_v<CZTSubBoxLayoutInfo>);

/// The element base alone: it draws nowhere of its own.
class CPlainElement final : public CZTBoxElement
{
public:
    using CZTBoxElement::CZTBoxElement;
    CDRect GetDrawRect() override { return {}; }
};

TEST(BoxElements, EveryKindAnswersItsType)
{
    XPtr<CFakeItem> item(new CFakeItem(1.0, 0.2));
    XPtr<boxfakes::CFakeFieldItem> fieldItem(new boxfakes::CFakeFieldItem(42));
    XPtr<CFakeForm> nested(new CFakeForm(1, 1));
    CZTBoxLayoutInfo info;
    const std::pair<std::unique_ptr<CZTBoxElement>, int> cases[] = {
        {std::make_unique<CPlainElement>(nullptr, item.Get(), &info), 0},
        {std::make_unique<CZTLabel>(nullptr, item.Get(), &info), 0x200},
        {std::make_unique<CZTBoxPicture>(nullptr, item.Get(), &info), 0x800},
        {std::make_unique<CZTSubBox>(nullptr, nested.Get(), &info), 0x1000},
        {std::make_unique<CZTField>(nullptr, fieldItem.Get(), &info), 0x40000},
        {std::make_unique<CZTExtField>(nullptr, fieldItem.Get(), &info), 0x40000},
    };
    for (const auto &[element, type] : cases) {
        EXPECT_EQ(element->GetType(), type);
        EXPECT_EQ(element->GetBoxLayoutInfo(), &info);
        EXPECT_EQ(element->GetXObj(), nullptr);
        EXPECT_TRUE(element->IsIgnoreMargins());
        EXPECT_FALSE(element->IsMerge());
        EXPECT_EQ(element->GetGridCol(), 0);
    }
    auto *field = static_cast<CZTField *>(cases[4].first.get());
    EXPECT_EQ(field->GetID(), 42);
    EXPECT_EQ(field->GetLSField(), static_cast<kvxl6::ILSField *>(fieldItem.Get()));
    EXPECT_FALSE(field->IsTruncate());
    EXPECT_EQ(static_cast<CZTField *>(cases[5].first.get())->GetID(), 42);
    auto *subBox = static_cast<CZTSubBox *>(cases[3].first.get());
    EXPECT_EQ(subBox->GetLSBoxLayout(), static_cast<kvxl6::ILSBoxLayout *>(nested.Get()));
    ASSERT_NE(subBox->GetSubBoxLayoutInfo(), nullptr);
    EXPECT_TRUE(subBox->GetSubBoxLayoutInfo()->IsSubBoxLayoutInfo());
    EXPECT_EQ(subBox->GetSubBoxLayoutInfo()->GetSubBox(), subBox);
    EXPECT_FALSE(subBox->GetSubBoxLayoutInfo()->IsStep1());
    subBox->GetSubBoxLayoutInfo()->SetStep1(true);
    EXPECT_TRUE(subBox->GetSubBoxLayoutInfo()->IsStep1());
    // Items of another kind: neither a field item nor a nested layout.
    CZTField plain(nullptr, nullptr, &info);
    EXPECT_EQ(plain.GetID(), -1);
    EXPECT_EQ(CZTSubBox(nullptr, item.Get(), &info).GetLSBoxLayout(), nullptr);
    EXPECT_FALSE(CZTLabel(nullptr, item.Get(), &info).IsPicture());
    EXPECT_TRUE(CZTBoxPicture(nullptr, item.Get(), &info).IsPicture());
}

TEST(BoxElements, TheColumnTellsTheZone)
{
    const struct
    {
        int column;
        bool above;
        bool below;
    } cases[] = {{-4, true, false}, {-3, true, false}, {-2, false, true}, {-1, false, true},
                 {0, false, false}, {1, false, false}, {7, false, false}};
    for (const auto &c : cases) {
        CPlainElement element;
        element.SetCellPlace(2, c.column, true, true, false);
        EXPECT_EQ(element.IsAbove(), c.above) << c.column;
        EXPECT_EQ(element.IsBelow(), c.below) << c.column;
        EXPECT_EQ(element.IsAboveOrBelow(), c.above || c.below) << c.column;
        EXPECT_EQ(element.GetGridRow(), 2);
        EXPECT_TRUE(element.IsMerge());
        EXPECT_TRUE(element.IsLeftCellField());
        EXPECT_FALSE(element.IsRightCellField());
    }
}

TEST(BoxElements, ABorderOfAtMostTheToleranceIsNone)
{
    const struct
    {
        float width;
        bool border;
    } cases[] = {{0.0F, false}, {1e-6F, false}, {2e-6F, true}, {1.0F / 72.0F, true}};
    for (const auto &c : cases) {
        CPlainElement element;
        element.SetCellBorders(c.width, 0.5F, c.width, 0.25F, true, false);
        EXPECT_EQ(element.HasLeftBorder(), c.border) << c.width;
        EXPECT_EQ(element.HasRightBorder(), c.border) << c.width;
        EXPECT_DOUBLE_EQ(element.GetLeftBorderWidth(), static_cast<double>(c.width));
        EXPECT_DOUBLE_EQ(element.GetTopBorderWidth(), 0.5);
        EXPECT_DOUBLE_EQ(element.GetBottomBorderWidth(), 0.25);
        EXPECT_TRUE(element.HasBorder());
        EXPECT_FALSE(element.IsHasBackground());
    }
}

TEST(BoxElements, AnElementHoldsOneReferenceOnItsItem)
{
    XPtr<CFakeItem> item(new CFakeItem(1.0, 0.2));
    ASSERT_EQ(item->refCount(), 1);
    {
        CZTField field(nullptr, nullptr, nullptr);
        CZTLabel label(nullptr, item.Get(), nullptr);
        EXPECT_EQ(item->refCount(), 2);
        EXPECT_EQ(label.GetLSItem6(), item.Get());
        EXPECT_EQ(label.GetOrder(), 0);
    }
    EXPECT_EQ(item->refCount(), 1);
}

TEST(BoxElements, LabelsAreNumberedPerLayoutInfoAcrossTheirSubBoxes)
{
    XPtr<CFakeItem> item(new CFakeItem(1.0, 0.2));
    XPtr<CFakeForm> nested(new CFakeForm(1, 1));
    XPtr<CFakeForm> layout(new CFakeForm(1, 1));
    CZTBoxLayoutInfo first;
    CZTBoxLayoutInfo second;
    CZTLabel a0(nullptr, item.Get(), &first);
    CZTLabel b0(nullptr, item.Get(), &second);
    CZTBoxPicture a1(nullptr, item.Get(), &first);
    CZTSubBox subBox(nullptr, nested.Get(), &first);
    // A sub-box's labels go on with the numbering of the box that holds it.
    CZTLabel inner(nullptr, item.Get(), subBox.GetSubBoxLayoutInfo());
    CZTField a3(nullptr, nullptr, &first);
    CZTLabel b1(nullptr, item.Get(), &second);
    EXPECT_EQ(a0.GetOrder(), 0);
    EXPECT_EQ(a1.GetOrder(), 1);
    EXPECT_EQ(inner.GetOrder(), 2);
    EXPECT_EQ(a3.GetOrder(), 3);
    EXPECT_EQ(b0.GetOrder(), 0);
    EXPECT_EQ(b1.GetOrder(), 1);
    // Initialising a top-level layout info numbers from 0 again; a sub-box's does not.
    first.SizeFromLayout(layout.Get(), CDSize());
    EXPECT_EQ(CZTLabel(nullptr, item.Get(), &first).GetOrder(), 0);
    subBox.GetSubBoxLayoutInfo()->SizeFromLayout(nested.Get(), CDSize());
    EXPECT_EQ(CZTLabel(nullptr, item.Get(), subBox.GetSubBoxLayoutInfo()).GetOrder(), 1);
}

TEST(BoxElements, TwoThreadsNumberTheirBoxesIndependently)
{
    constexpr int labels = 2000;
    auto numberOne = [&](std::vector<short> &orders) {
        CZTBoxLayoutInfo info;
        for (int index = 0; index < labels; ++index) {
            auto *label = new CZTLabel(nullptr, nullptr, &info);
            orders.push_back(label->GetOrder());
            info.AddElement(label);
        }
    };
    std::vector<short> first;
    std::vector<short> second;
    std::thread one(numberOne, std::ref(first));
    std::thread two(numberOne, std::ref(second));
    one.join();
    two.join();
    for (int index = 0; index < labels; ++index) {
        ASSERT_EQ(first[static_cast<std::size_t>(index)], index);
        ASSERT_EQ(second[static_cast<std::size_t>(index)], index);
    }
}

TEST(BoxElements, TheEditedItemBelongsToTheLabelsLayoutInfo)
{
    XPtr<CFakeItem> item(new CFakeItem(1.0, 0.2));
    XPtr<CFakeItem> edited(new CFakeItem(2.0, 0.2));
    CZTBoxLayoutInfo first;
    CZTBoxLayoutInfo second;
    CZTLabel label(nullptr, item.Get(), &first);
    CZTLabel other(nullptr, item.Get(), &second);
    label.SetEditMode(true);
    other.SetEditMode(true);
    label.SetEditItem(edited.Get());
    EXPECT_EQ(label.GetEditElemLSItem(), edited.Get());
    EXPECT_EQ(other.GetEditElemLSItem(), nullptr);
    EXPECT_EQ(edited->refCount(), 2);
    label.SetEditMode(false);
    EXPECT_EQ(label.GetEditElemLSItem(), nullptr);
    label.SetEditMode(true);
    label.SetEditItem(nullptr);
    EXPECT_EQ(label.GetEditElemLSItem(), nullptr);
    EXPECT_EQ(edited->refCount(), 1);
}

TEST(BoxElements, AFieldsSymbolRangeIsAnsweredOnceSet)
{
    CZTField field(nullptr, nullptr, nullptr);
    int first = 7;
    int second = 8;
    EXPECT_FALSE(field.GetEliminateSymbols(first, second));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 8);
    field.SetEliminateSymbols(3, -1);
    EXPECT_FALSE(field.GetEliminateSymbols(first, second));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, -1);
    field.SetEliminateSymbols(2, 5);
    EXPECT_TRUE(field.GetEliminateSymbols(first, second));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
    field.SetTruncate(true);
    EXPECT_TRUE(field.IsTruncate());
}

TEST(BoxElements, AnExternalFieldLaysTheSuppliedLooksOverItsOwn)
{
    XPtr<boxfakes::CFakeFieldItem> fieldItem(new boxfakes::CFakeFieldItem(3));
    XPtr<CFakeItem> styled(new CFakeItem(1.0, 0.2, false, CTextStyle::alignRight));
    styled->color = 0x0000FF;
    CZTBoxLayoutInfo info;
    // The field's own text style: its item's.
    CZTLabel label(nullptr, styled.Get(), &info);
    CTextStyle own(0);
    label.GetTextStyle(own);
    EXPECT_EQ(own.m_members, CTextStyle::mAlignment | CTextStyle::mColor);
    EXPECT_EQ(own.m_color, 0x0000FFu);

    CTextStyle plain(CTextStyle::mColor);
    plain.m_color = 0xAAAAAA;
    CTextStyle conditional(CTextStyle::mColor | CTextStyle::mAlignment);
    conditional.m_color = 0xBBBBBB;
    conditional.m_alignment = CTextStyle::alignCenter;
    CZTExtField field(nullptr, fieldItem.Get(), &info);
    // Nothing supplied and no look of its own: no property present.
    CTextStyle looks(CTextStyle::AllMembers);
    field.GetTextStyle(looks);
    EXPECT_EQ(looks.m_members, 0);
    field.SetTextFormat(plain);
    field.SetCondTextFormat(conditional);
    field.GetTextStyle(looks);
    EXPECT_EQ(looks.m_members, CTextStyle::mColor);
    EXPECT_EQ(looks.m_color, 0xAAAAAAu);
    // A smart field takes the conditional looks first, the plain ones over them.
    field.SetSmartField(true);
    field.GetTextStyle(looks);
    EXPECT_EQ(looks.m_members, CTextStyle::mColor | CTextStyle::mAlignment);
    EXPECT_EQ(looks.m_color, 0xAAAAAAu);
    EXPECT_EQ(looks.m_alignment, CTextStyle::alignCenter);

    CZtImageStyle image(0);
    EXPECT_TRUE(field.GetImageStyle(image));
    CZTField bare(nullptr, fieldItem.Get(), &info);
    EXPECT_FALSE(bare.GetImageStyle(image));
    EXPECT_EQ(field.GetPicture(), nullptr);

    CBoxStyle sides[4] = {CBoxStyle(0), CBoxStyle(0), CBoxStyle(0), CBoxStyle(0)};
    sides[2].m_members = CBoxStyle::AllMembers;
    field.SetSideStyles(sides);
    EXPECT_EQ(field.GetSideStyles()[2].m_members, CBoxStyle::AllMembers);
    EXPECT_EQ(field.GetSideStyles()[0].m_members, 0);
}

TEST(BoxElements, ASubBoxComputesItsCellOriginOnceInItsBox)
{
    // Bare on purpose: the test sets the box's layout info itself, first needing a box without.
    CGeneratedChart org(10);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetHead();

    XPtr<CFakeForm> layout(new CFakeForm(2, 2));
    XPtr<CFakeForm> nested(new CFakeForm(1, 1));
    CZTBoxLayoutInfo info(box);
    info.SizeFromLayout(layout.Get(), CDSize(), 0.05);
    info.SetColumnWidth(0, 1.5);
    info.SetRowHeight(0, 0.25);
    info.SetInnerExtraHeight(0.1);
    auto *subBox = new CZTSubBox(box, nested.Get(), &info);
    subBox->SetCellPlace(1, 1, false, true, true);
    info.AddElement(subBox);
    EXPECT_EQ(subBox->GetTessarin(), &chart);

    // Without a layout info in its box nothing is computed.
    ASSERT_EQ(box->GetBoxLayoutInfo(), nullptr);
    EXPECT_EQ(subBox->GetCellOrigin(), CDPoint());

    box->SetBoxLayoutInfo(&info);
    const CDPoint place = box->GetPosition();
    const CDRect margins = box->GetDefMargins();
    const CDPoint expected(place.x + margins.left + 1.5 + 0.05,
                           place.y + margins.top + 0.1 + 0.25 + 0.05);
    EXPECT_EQ(subBox->GetCellOrigin(), expected);
    // Cached: moving the box leaves it until it is asked to compute again.
    box->Offset(CDPoint(2.0, 3.0));
    EXPECT_EQ(subBox->GetCellOrigin(), expected);
    subBox->SetInitCellOrigin(false);
    EXPECT_EQ(subBox->GetCellOrigin(), CDPoint(expected.x + 2.0, expected.y + 3.0));
    box->SetBoxLayoutInfo(nullptr);
}

} // namespace kvx::test::BoxElementsTest
