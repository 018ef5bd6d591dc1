// The stored form of persons: a person with a value in one of its three person fields (the
// others empty, still listed) and a name, as the person's edits leave it, is pinned by digests
// at every file version; the person reads back what it writes, and a record from outside that
// only the person itself may send (the notice of its links, its staging parent) or a damaged
// name is refused with its class, tag, place and reason while none of its records is stored.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FieldTestSupport.h"
#include "FormatRecords.h"
#include "Smorvale/Model/FileVersions.h"
#include "StoredClassDigests.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvx::test::PersonRecordsTest {

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;


// Taken from the writers before the person's records were described by a table.
const stored_records::GoldenDigest goldenDigests[] = {
#include "PersonGolden.inc"
};

struct PersonRecords : ::testing::Test
{
    XPtr<CProject> project = AnnotationProject();
    CFieldDef *first = field_test_support::NewFieldDef(*project, 0x101);
    CFieldDef *second = field_test_support::NewFieldDef(*project, 0x101);
    CFieldDef *third = field_test_support::NewFieldDef(*project, 0x101);
    XPtr<field_test_support::ScenarioHolder> scenario =
        field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
    CPerson *person = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(first && second && third);
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciPerson, 70, nullptr);
        person = dynamic_cast<CPerson *>(made.Get());
        ASSERT_TRUE(person);
        XPtr<XObj> found;
        ASSERT_TRUE(person->GetFieldValue(second->CDataTNamed::GetId(), &found));
        auto *value = dynamic_cast<CFieldVal *>(found.Get());
        ASSERT_TRUE(value);
        XVariant content;
        content.SetText(u"Ada");
        CDoingScope step(project.Get());
        value->SetValue(content);
        person->SetFieldValue(CDataTNamed::nameTag, u"Ada Lovelace", 0);
    }
};

} // namespace

TEST_F(PersonRecords, APersonAndItsValuesWriteTheSameRecordsAtEveryVersion)
{
    stored_records::ExpectPinnedDigests(goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
        const std::map<int, std::string> digests =
            StoredClassDigests(WriteStoredTree(*person, version));
        EXPECT_EQ(digests.size(), 2u) << "the person and its values";
        return digests;
    });
}

TEST_F(PersonRecords, APersonReadsBackWhatItWrites)
{
    const auto written = fuzz_support::WrittenRecords(*person);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(fuzz_support::ApplyRecords(*project, *person, asRead(written)), std::nullopt)
        << "what a person writes is never damaged";
    EXPECT_TRUE(fuzz_support::WrittenRecords(*person) == written);
}

TEST_F(PersonRecords, ARecordOnlyThePersonSendsOrADamagedNameIsRefused)
{
    const std::int32_t none = 0;
    const std::vector<DamagedRecords> cases = {
        {person,
         {{CPerson::linksChangedTag, 0, {}}},
         CPerson::linksChangedTag,
         0,
         ERecordFault::OutOfRange,
         "the notice of the person's links"},
        {person,
         {{CPerson::stagingParentTag, 0, bytesOf(none)}},
         CPerson::stagingParentTag,
         0,
         ERecordFault::OutOfRange,
         "a staging parent by address"},
        {person,
         {{CDataTNamed::nameTag, -2, QByteArray(4, 'x')}},
         CDataTNamed::nameTag,
         0,
         ERecordFault::BadCount,
         "a name of negative length"},
    };
    ExpectRefused(*project, cases);
}

} // namespace kvx::test::PersonRecordsTest
