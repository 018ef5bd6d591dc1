// The model classes of a generated organisation that keep their stored form in record tables
// (records, sub-charts, sub-titles, field values, chart caches): each reads back the records
// it writes into the same records, and a damaged record from outside is answered with its
// class, tag, place and reason while none of the object's records is stored.

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/ChartCache.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kvx::test::TabledRecordsTest {

namespace {

/// The first object of each class below the walked object, as a chart writer meets them.
class FirstOfEachClass final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override
    {
        CDataUnknown *object = child ? child->AsDataUnknown() : nullptr;
        if (!object)
            return;
        found.emplace(object->GetClassId(), object);
        object->WriteFields(*this);
    }
    const int *GetVersion() override { return nullptr; }

    std::map<int, CDataUnknown *> found;
};

template <class T> QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

/// Written records as a chart reader hands them on: an empty text comes with its terminator.
std::vector<fuzz_support::InputRecord> asRead(const std::vector<fuzz_support::StoredRecord> &written)
{
    std::vector<fuzz_support::InputRecord> records;
    for (const auto &record : written) {
        QByteArray data = record.data;
        if (AttrTypeOf(record.tag) == atText && data.isEmpty())
            data = QByteArray(2, '\0');
        records.push_back({record.tag, record.count, data});
    }
    return records;
}

class TabledRecords : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        FirstOfEachClass walk;
        Project().WriteFields(walk);
        objects = walk.found;
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    CDataUnknown *first(int classId)
    {
        const auto found = objects.find(classId);
        return found == objects.end() ? nullptr : found->second;
    }

    std::unique_ptr<COrgGenerator> generator;
    std::map<int, CDataUnknown *> objects;
};

} // namespace

TEST_F(TabledRecords, EachClassReadsBackTheRecordsItWrites)
{
    for (int classId : {ciRecord, ciSubChart, ciSubTitle, ciFieldVal, ciChartCache}) {
        SCOPED_TRACE(classId);
        CDataUnknown *object = first(classId);
        ASSERT_TRUE(object);
        const auto written = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, asRead(written)), std::nullopt)
            << "what a class writes is never damaged";
        EXPECT_EQ(fuzz_support::WrittenRecords(*object), written);
        for (int version : {fileVersion5, fileVersion7, fileVersion9})
            EXPECT_EQ(fuzz_support::ApplyRecords(
                          Project(), *object,
                          asRead(fuzz_support::WrittenRecords(*object, version))),
                      std::nullopt)
                << "nor what it writes for an older file, at " << std::hex << version;
    }
}

TEST_F(TabledRecords, ADamagedRecordIsAnsweredAndNothingOfTheObjectIsStored)
{
    const std::uint32_t options = 0x5a5a;
    const double pair[3] = {1.5, 2.5, 3.5};
    const double width = 77.0;
    struct Row
    {
        int classId;
        std::vector<fuzz_support::InputRecord> records;
        int tag;
        int offset;
        ERecordFault reason;
        const char *why;
    } rows[] = {
        {ciRecord,
         {{CRecord::flagsTag, 0, bytesOf(std::uint8_t(0x40))}, {CRecord::personTag, 0, {}}},
         CRecord::personTag, 1, ERecordFault::NoData, "a person's id without its bytes"},
        {ciSubChart,
         {{CSubChart::optionsTag, 0, bytesOf(options)},
          {CSubChart::pairTag, 3, QByteArray(reinterpret_cast<const char *>(pair), 24)}},
         CSubChart::pairTag, 1, ERecordFault::BadCount, "a pair of three doubles"},
        {ciSubChart,
         {{CSubChart::pairTag, 1, QByteArray(reinterpret_cast<const char *>(pair), 8)}},
         CSubChart::pairTag, 0, ERecordFault::ShortRecord, "a pair of one double"},
        {ciSubTitle,
         {{CSubTitle::tagWidth, 0, bytesOf(width)}, {CSubTitle::fontTag, 0, {}}},
         CSubTitle::fontTag, 1, ERecordFault::NoData, "a font reference without its id"},
        {ciFieldVal,
         {{CFieldVal::tagNumber, 0, {}}},
         CFieldVal::tagNumber, 0, ERecordFault::NoData, "a number without its bytes"},
        {ciFieldVal,
         {{CFieldVal::tagText, -2, QByteArray(4, 'a')}},
         CFieldVal::tagText, 0, ERecordFault::BadCount, "a text of negative length"},
        {ciChartCache,
         {{CChartCache::personLinkTag, 0, {}}},
         CChartCache::personLinkTag, 0, ERecordFault::NoData, "a staging link without its ids"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CDataUnknown *object = first(row.classId);
        ASSERT_TRUE(object);
        const auto before = fuzz_support::WrittenRecords(*object);
        EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *object, row.records),
                  (CRecordError{row.classId, row.tag, row.offset, row.reason}));
        EXPECT_EQ(fuzz_support::WrittenRecords(*object), before) << "nothing half-read stays";
    }

    // The sound records of the same cases are read.
    CDataUnknown *subChart = first(ciSubChart);
    ASSERT_TRUE(subChart);
    const std::vector<fuzz_support::InputRecord> sound = {
        {CSubChart::optionsTag, 0, bytesOf(options)},
        {CSubChart::pairTag, 2, QByteArray(reinterpret_cast<const char *>(pair), 16)}};
    EXPECT_EQ(fuzz_support::ApplyRecords(Project(), *subChart, sound), std::nullopt);
    auto *read = dynamic_cast<CSubChart *>(subChart);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Options(), options);
    EXPECT_EQ(read->Pair()[1], 2.5);
}

} // namespace kvx::test::TabledRecordsTest
