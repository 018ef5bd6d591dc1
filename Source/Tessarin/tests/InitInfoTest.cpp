// The init part of a view update: its kind, and the iterators over the positions a model change
// added and deleted, which every copy holds on its own.

#include "ChartTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::InitInfoTest {

TEST(InitInfo, ACopyHoldsItsOwnReferencesToTheSameIterators)
{
    CGeneratedChart org(6, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XPtr<XChPosition> top;
    ASSERT_TRUE(org.subChart->GetTopPosition(&top) && top);

    CInitInfo empty;
    EXPECT_FALSE(empty.IsNeedInit());
    EXPECT_EQ(empty.m_added.Size(), 0);

    XPtr<CStdListIterator> list(new CStdListIterator);
    list->append(top.Get());
    list->append(top.Get());
    list->xiRestart();
    std::optional<CInitInfo> original(std::in_place);
    original->m_initKind = ikPositions;
    original->m_added.setIterator(list.Get());
    original->m_checked.setIterator(list.Get());
    XIterator *const held = list.Get();
    list.Release();

    CInitInfo copy(*original);
    CInitInfo assigned;
    assigned = *original;
    original.reset(); // its references go; the copies keep the iterator alive
    for (CInitInfo *info : {&copy, &assigned}) {
        EXPECT_TRUE(info->IsNeedInit());
        EXPECT_EQ(info->m_initKind, ikPositions);
        EXPECT_EQ(info->m_added.iterator(), held);
        EXPECT_EQ(info->m_checked.iterator(), held);
        EXPECT_EQ(info->m_deleted.iterator(), nullptr);
        EXPECT_EQ(info->m_added.Restart(), 2);
        XChPosition *walked = nullptr;
        ASSERT_TRUE(info->m_added.Next(&walked));
        EXPECT_EQ(walked, top.Get());
    }
}

} // namespace kvx::test::InitInfoTest
