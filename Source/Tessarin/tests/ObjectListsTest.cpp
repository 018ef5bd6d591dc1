// The chart library's box list search and its model object containers: a box found by a click
// is found in a list that holds it and a null box never is; the containers hold one reference
// for each entry they take, never take a null object, and give every reference back once when
// emptied, passing over a null entry the plain add let in.

#include "LaidOutChartSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <gtest/gtest.h>

namespace kvx::test::ObjectListsTest {

using laidout::CLaidOutChart;

/// The references the object holds now.
unsigned long referencesOf(XObj *object)
{
    object->AddRef();
    return object->Release();
}

/// The box a click on the middle of `box` finds.
CZTBox *clickedBox(CTessarin &chart, CZTBox *box)
{
    const CDRect rect = box->GetRect(false);
    CHitTestInfo info;
    if (!chart.HitTest(CDPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), info,
                       nullptr, nullptr))
        return nullptr;
    return dynamic_cast<CZTBox *>(info.m_element);
}

TEST(ObjectLists, ABoxListFindsTheBoxesItHoldsAndNeverANullBox)
{
    CLaidOutChart laid(12, COrgGenerator::EShape::Organisation, 0, false, 5);
    ASSERT_TRUE(laid.org.built);
    ASSERT_GE(laid.boxes.size(), 3u);
    CZTBox *first = clickedBox(laid.chart, laid.boxes[1]);
    CZTBox *second = clickedBox(laid.chart, laid.boxes[2]);
    ASSERT_EQ(first, laid.boxes[1]);
    ASSERT_EQ(second, laid.boxes[2]);
    CZTBoxList list;
    EXPECT_FALSE(list.HasBox(first));
    EXPECT_FALSE(list.HasBox(nullptr));
    list.AddTail(first);
    EXPECT_TRUE(list.HasBox(first));
    EXPECT_FALSE(list.HasBox(second));
    list.AddTail(nullptr);
    EXPECT_FALSE(list.HasBox(nullptr)) << "a null box, though the list holds a null entry";
    list.AddTail(second);
    EXPECT_TRUE(list.HasBox(second)) << "found past the null entry";
    list.Clear();
    EXPECT_FALSE(list.HasBox(first));
}

TEST(ObjectLists, EachEntryHoldsOneReferenceGivenBackOnceAndNullIsNeverTaken)
{
    CGeneratedChart org(6, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XChPosition *twice = org.generator->Boxes()[1];
    XChPosition *once = org.generator->Boxes()[2];
    const unsigned long twiceBefore = referencesOf(twice);
    const unsigned long onceBefore = referencesOf(once);
    {
        CXPositionList list;
        list.AddItemRef(twice);
        list.AddItemRef(nullptr);
        list.AddItemRef(twice);
        list.AddItemRef(once);
        EXPECT_EQ(list.GetCount(), 3) << "the null object is not stored";
        EXPECT_EQ(referencesOf(twice), twiceBefore + 2);
        EXPECT_EQ(referencesOf(once), onceBefore + 1);
        list.Clear();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(referencesOf(twice), twiceBefore);
        EXPECT_EQ(referencesOf(once), onceBefore);
        list.AddItemRef(once);
    }
    EXPECT_EQ(referencesOf(once), onceBefore) << "the destructor gives the reference back";
    {
        CXPositionArray array;
        EXPECT_EQ(array.AddItem(twice), 0);
        EXPECT_EQ(array.AddItem(nullptr), -1);
        EXPECT_EQ(array.GetSize(), 1) << "a null item leaves the array as it was";
        EXPECT_EQ(array.AddItem(twice), 1);
        EXPECT_EQ(referencesOf(twice), twiceBefore + 2);
        array.Clear();
        EXPECT_EQ(array.GetSize(), 0);
        EXPECT_EQ(referencesOf(twice), twiceBefore);
    }
}

TEST(ObjectLists, ANullEntryOfThePlainAddIsPassedOverByClear)
{
    CGeneratedChart org(4, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XChPosition *held = org.generator->Boxes()[1];
    const unsigned long before = referencesOf(held);
    {
        CXPositionList list;
        list.AddTail(nullptr);
        held->AddRef();
        list.AddTail(held);
        list.Clear();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(referencesOf(held), before);
    }
    {
        CXPositionArray array;
        array.Add(nullptr);
        held->AddRef();
        array.Add(held);
        array.Clear();
        EXPECT_EQ(array.GetSize(), 0);
        EXPECT_EQ(referencesOf(held), before);
    }
}

} // namespace kvx::test::ObjectListsTest
