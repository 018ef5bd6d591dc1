// Offices: the record-to-person link of older chart files, made directly and set up again for
// every stored office.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Office.h"
#include "Smorvale/Model/XAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::OfficeTest {

class OfficeFieldLog final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int) override
    {
        tags.push_back(tag);
        if (tag == COffice::personTag)
            values.push_back(*static_cast<const std::int32_t *>(data));
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    std::vector<int> tags;
    std::vector<std::int32_t> values;
};

std::vector<int> officeTags(COffice &office, std::vector<std::int32_t> *values = nullptr)
{
    OfficeFieldLog log;
    office.WriteOwnFields(log);
    if (values)
        *values = log.values;
    return log.tags;
}

TEST(Office, KeepsOnlyThePersonIdAndForgetsItOnEverySetUp)
{
    XPtr<COffice> office = COffice::Make(nullptr, -1);
    ASSERT_TRUE(office);
    EXPECT_EQ(office->GetClassId(), ciOffice);
    EXPECT_EQ(office->PersonId(), -1);
    EXPECT_TRUE(officeTags(*office).empty()) << "no person: no field 26";

    office->Init(nullptr, 12);
    const std::int32_t person = 7;
    EXPECT_EQ(office->SetFieldValue(COffice::personTag, &person, 0), 0);
    std::vector<std::int32_t> values;
    EXPECT_EQ(officeTags(*office, &values), (std::vector<int>{COffice::personTag}));
    EXPECT_EQ(values, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(office->GetId(), 12);

    office->Init(nullptr, 13);
    EXPECT_EQ(office->PersonId(), -1) << "the office read before had a person";
    EXPECT_EQ(office->GetId(), 13);
    EXPECT_TRUE(officeTags(*office).empty());

    const char16_t name[] = u"Sales";
    EXPECT_EQ(office->SetFieldValue(3, name, 0), 0) << "a name changes nothing";
    EXPECT_TRUE(office->NameText().isEmpty());
    EXPECT_TRUE(officeTags(*office).empty());
}

} // namespace kvx::test::OfficeTest
