// The project's own records (its header: the unique number, the file type, the product name,
// the dates and their validity): a template project read from a header and given a new first
// date by its edit is pinned by digests at every file version; the project reads back what it
// writes, and a damaged header record, or a message only the engine sends the project (its
// blob, its designated field, its own sub-chart, a move, the link attribute), is refused from
// outside with its class, tag, place and reason while none of its records is stored.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "FormatRecords.h"
#include "ProjectPeers.h"
#include "Smorvale/Model/FileVersions.h"
#include "StoredRecordsSupport.h"
#include "StoredTree.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvx::test::ProjectRecordsTest {

namespace {

using stored_records::asRead;
using stored_records::bytesOf;
using stored_records::DamagedRecords;
using stored_records::ExpectRefused;

// Taken from the writer before the project's records were described by a table.
const stored_records::GoldenDigest goldenDigests[] = {
#include "ProjectGolden.inc"
};

/// A header as a reader hands it on: a template's file type word, fixed dates, both valid.
std::vector<fuzz_support::InputRecord> headerRecords()
{
    const std::uint8_t valid[2] = {1, 1};
    return {{20, 0, bytesOf(std::int32_t(4711))},
            {36, 0, bytesOf(std::int32_t(0x50002))},
            {56, 0, bytesOf(45000.25)},
            {72, 0, bytesOf(44000.5)},
            {88, 0, bytesOf(45100.75)},
            {97, 2, QByteArray(reinterpret_cast<const char *>(valid), 2)}};
}

/// Reads `records` into `project` as a chart reader does: in a batch, each record checked first.
std::optional<CRecordError> readHeader(CProject &project,
                                       const std::vector<fuzz_support::InputRecord> &records)
{
    project.BeginBatch();
    auto damaged = fuzz_support::ApplyRecords(project, project, records);
    project.EndBatch();
    return damaged;
}

struct ProjectRecords : ::testing::Test
{
    XPtr<CProject> project = PeerProject();

    void SetUp() override
    {
        ASSERT_EQ(readHeader(*project, headerRecords()), std::nullopt);
        CDoingScope step(project.Get());
        project->SetDate1(45200.125);
    }
};

} // namespace

TEST_F(ProjectRecords, TheProjectWritesTheSameRecordsAtEveryVersion)
{
    stored_records::ExpectPinnedDigests(
        goldenDigests, stored_records::everyFileVersion, [&](std::int32_t version) {
            const StoredTreeNode tree = WriteStoredTree(*project, version);
            std::vector<FormatRecord> records;
            for (const StoredTreeRecord &record : tree.records)
                records.push_back({record.tag,
                                   std::vector<char>(record.data.begin(), record.data.end()),
                                   record.count});
            return std::map<int, std::string>{{ciProject, RecordsDigest(records)}};
        });
}

TEST_F(ProjectRecords, AProjectReadsBackWhatItWrites)
{
    const auto written = fuzz_support::WrittenRecords(*project);
    ASSERT_EQ(stored_records::tagsOf(written), (std::vector<int>{20, 36, 99, 56, 72, 88, 97}));
    XPtr<CProject> other = PeerProject();
    EXPECT_EQ(readHeader(*other, asRead(written)), std::nullopt)
        << "what a project writes is never damaged";
    EXPECT_TRUE(fuzz_support::WrittenRecords(*other) == written);
}

TEST_F(ProjectRecords, ADamagedHeaderOrAMessageOfTheEngineIsRefused)
{
    CDataUnknown *self = project.Get();
    const std::int32_t id = 3;
    const std::vector<DamagedRecords> cases = {
        {self, {{20, 0, {}}}, 20, 0, ERecordFault::NoData, "a unique number without its value"},
        {self,
         {{36, 0, bytesOf(std::int32_t(29))}, {56, 0, {}}},
         56,
         1,
         ERecordFault::NoData,
         "a date without its value"},
        {self,
         {{97, 1, QByteArray(1, '\1')}},
         97,
         0,
         ERecordFault::ShortRecord,
         "one validity flag of two"},
        {self,
         {{97, -2, QByteArray(2, '\1')}},
         97,
         0,
         ERecordFault::BadCount,
         "flags of negative count"},
        {self,
         {{99, -3, QByteArray(6, 'x')}},
         99,
         0,
         ERecordFault::BadCount,
         "a product name of negative length"},
        {self,
         {{-111, 3, QByteArray("abc")}},
         -111,
         0,
         ERecordFault::OutOfRange,
         "the project blob"},
        {self, {{-86, 0, bytesOf(id)}}, -86, 0, ERecordFault::OutOfRange, "a designated field"},
        {self,
         {{-68, ciSubChart, QByteArray(16, '\0')}},
         -68,
         0,
         ERecordFault::OutOfRange,
         "the own sub-chart by address"},
        {self,
         {{lcCreated, ciFieldDef, QByteArray(16, '\0')}},
         lcCreated,
         0,
         ERecordFault::OutOfRange,
         "a move by addresses"},
        {self,
         {{lcDeleted, ciReport, QByteArray(16, '\0')}},
         lcDeleted,
         0,
         ERecordFault::OutOfRange,
         "a move before by addresses"},
        {self,
         {{-52, 1, QByteArray(8, '\0')}},
         -52,
         0,
         ERecordFault::OutOfRange,
         "the link attribute"},
    };
    ExpectRefused(*project, cases);
}

} // namespace kvx::test::ProjectRecordsTest
