// A person's staging-area item for a chart: the one that sits in the chart's hierarchy, none for
// a chart of another hierarchy, and none once undo took the person off the item.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace kvx::test::PersonStagingItemTest {

class PersonStagingItem : public ChartContentFixture
{
protected:
    void SetUp() override
    {
        ChartContentFixture::SetUp();
        ASSERT_NE(Hierarchy().GetScenario(&scenario), -1);
        XPtr<XChPerson> made;
        ASSERT_NE(scenario->CreatePerson(&made), -1);
        person = ExactCast<CPerson>(static_cast<XObj *>(made.Get()));
        ASSERT_NE(person, nullptr);
        ASSERT_NE(Hierarchy().CreateStagingItem(&item), -1);
        Step([&] {
            XVariant value;
            value.SetObject(static_cast<XChPerson *>(person));
            item->AsDataUnknown()->SetValue(value);
        });
    }
    void TearDown() override
    {
        item.Release();
        scenario.Release();
        ChartContentFixture::TearDown();
    }
    /// The item the person answers for `chart`; null for none (and the answer checked).
    CDataUnknown *ItemFor(XObj *chart)
    {
        XPtr<XObj> found;
        const bool answered = person->GetStagingItem(chart, &found);
        EXPECT_EQ(answered, found != nullptr);
        EXPECT_EQ(answered, person->GetStagingItem(chart, nullptr)) << "without an out too";
        return found ? found->AsDataUnknown() : nullptr;
    }

    XPtr<XChScenario> scenario;
    CPerson *person = nullptr;
    XPtr<XObj> item;
};

TEST_F(PersonStagingItem, TheItemInTheChartsHierarchyIsAnswered)
{
    XPtr<XChart> elsewhere;
    ASSERT_NE(scenario->CreateChart(&elsewhere, nullptr, nullptr, nullptr, false), -1);
    struct Row
    {
        const char *chart;
        XObj *object;
        CDataUnknown *expected;
    };
    const Row rows[] = {
        {"the chart it grew in", static_cast<XChart *>(&Chart(0)), item->AsDataUnknown()},
        {"the hierarchy's other chart", static_cast<XChart *>(&Chart(1)), item->AsDataUnknown()},
        {"a chart with a hierarchy of its own", elsewhere.Get(), nullptr},
        {"no chart", nullptr, nullptr},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ItemFor(row.object), row.expected) << row.chart;

    EXPECT_EQ(UndoRedo(-2), 0); // the new chart, then the person on the item
    EXPECT_EQ(ItemFor(static_cast<XChart *>(&Chart(0))), nullptr);
    EXPECT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(ItemFor(static_cast<XChart *>(&Chart(0))), item->AsDataUnknown());
}

} // namespace kvx::test::PersonStagingItemTest
