// The element lists the chart library adds to (boxes appended to an element list, the owning
// list of a box's items) and the library's start: its texts by id through the string table.

#include "ChartTestSupport.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxElementList.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Resources/TessarinResources.h"

#include <gtest/gtest.h>

namespace kvx::test::ModuleStartTest {

class CountedItem : public CZTBoxElement
{
public:
    CountedItem(std::vector<int> &deaths, int id)
        : m_deaths(deaths)
        , m_id(id)
    {}
    ~CountedItem() override { m_deaths.push_back(m_id); }
    CDRect GetDrawRect() override { return {}; }

private:
    std::vector<int> &m_deaths;
    int m_id;
};

TEST(ElementLists, AddAppendsTheBoxesInOrderWithoutOwningThem)
{
    CGeneratedChart org(10);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_GE(boxes.GetCount(), 2);

    CZTTitle held;
    {
        CZTElementList list(false);
        list.AddTail(&held);
        list.Add(boxes);
        ASSERT_EQ(list.GetCount(), boxes.GetCount() + 1);
        auto at = list.begin();
        EXPECT_EQ(*at, &held);
        for (CZTBox *box : boxes)
            EXPECT_EQ(*++at, box);
    }
    // The boxes are the chart's still: each answers for itself after the list is gone.
    for (CZTBox *box : boxes)
        EXPECT_EQ(box->GetTessarin(), &chart);
    CZTElementList empty;
    CZTBoxList none;
    empty.Add(none);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ElementLists, ABoxItemListDeletesItsItemsInOrder)
{
    std::vector<int> deaths;
    {
        CZTBoxElementList items;
        EXPECT_TRUE(items.IsOwner());
        items.AddTail(new CountedItem(deaths, 1));
        items.AddTail(nullptr);
        items.AddTail(new CountedItem(deaths, 2));
    }
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

TEST(ModuleStart, TextsComeFromTheLibrarysTable)
{
    EXPECT_EQ(getTessarinResHinstance(), QStringLiteral("Tessarin"));
    EXPECT_EQ(tessarinSatelliteName(), QStringLiteral("ZT11Res"));
    EXPECT_EQ(tessarinString(IDS_TS_COVER), QStringLiteral("Cover"));
    EXPECT_EQ(tessarinString(IDS_TS_LAST_MODIFIED), QStringLiteral("Last Modified  "));
    EXPECT_EQ(tessarinString(IDS_TS_INVERTED_TRIANGLE_IN_RECTANGLE),
              QStringLiteral("Inverted Triangle in Rectangle"));
    EXPECT_TRUE(tessarinString(2999).isEmpty());
    // No translation installed: the library keeps answering in English.
    EXPECT_FALSE(loadTessarinTranslations(QStringLiteral("xx")));
    EXPECT_EQ(tessarinString(IDS_TS_CONTINUED), QStringLiteral("Continued"));
    EXPECT_TRUE(loadTessarinTranslations(QStringLiteral("en")));
}

} // namespace kvx::test::ModuleStartTest
