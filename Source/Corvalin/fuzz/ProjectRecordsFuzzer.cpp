// Feeds arbitrary records to a project's header as a chart reader does (in a batch, every record
// of the object checked before any is stored): the header's tags and the project's own messages
// (its blob, its designated field, its own sub-chart, moves, the link attribute). Checks that a
// refused read leaves the project writing what it wrote before, that what a project writes is
// never refused, and that it reads into a fresh project that then writes the same. Each record
// is a tag index, a count byte (0xFF a negative count, 0xFE a huge one), then as many bytes as
// the tag's type and count take (zeros where the input ends; a text of count 0 runs to its
// terminator).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Model/RecordError.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordReader.h"
#include "StoredRecordWriter.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int projectFuzzTags[] = {20, 36, 99, 56, 72, 88, 97, -111, -86, -68, -52, -36, -20};
constexpr std::size_t projectFuzzMostRecords = 32;

std::vector<kvx::fuzz_support::InputRecord> projectFuzzRecords(const std::uint8_t *data,
                                                               std::size_t size)
{
    std::vector<kvx::fuzz_support::InputRecord> records;
    std::size_t at = 0;
    while (at + 2 <= size && records.size() < projectFuzzMostRecords) {
        const int tag = projectFuzzTags[data[at] % std::size(projectFuzzTags)];
        const int count = kvx::fuzz_support::StoredRecordCount(data[at + 1]);
        at += 2;
        const int type = kvx::AttrTypeOf(tag);
        std::size_t wanted = static_cast<std::size_t>(std::max(kvx::AttrElementSize(type), 1));
        if (kvx::AttrIsCounted(type))
            wanted *= static_cast<std::size_t>(std::clamp(count, 0, 255));
        if (type == kvx::atText && count == 0)
            wanted = 16;
        const std::size_t given = std::min(wanted, size - at);
        QByteArray bytes(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(given));
        at += given;
        // Zeros where the input ends: a reader hands on whole values only.
        bytes.append(static_cast<qsizetype>(wanted - given), '\0');
        if (type == kvx::atText && count == 0)
            bytes.append(2, '\0');
        records.push_back({tag, count, bytes});
    }
    return records;
}

/// What a project writes, as a chart reader hands it on: an empty text with its terminator.
std::vector<kvx::fuzz_support::InputRecord>
projectFuzzAsRead(const std::vector<kvx::fuzz_support::StoredRecord> &written)
{
    std::vector<kvx::fuzz_support::InputRecord> records;
    for (const auto &record : written) {
        QByteArray bytes = record.data;
        if (kvx::AttrTypeOf(record.tag) == kvx::atText && bytes.isEmpty())
            bytes = QByteArray(2, '\0');
        records.push_back({record.tag, record.count, bytes});
    }
    return records;
}

std::optional<kvx::CRecordError>
projectFuzzRead(kvx::CProject &project, const std::vector<kvx::fuzz_support::InputRecord> &records)
{
    project.BeginBatch();
    auto damaged = kvx::fuzz_support::ApplyRecords(project, project, records);
    project.EndBatch();
    return damaged;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    const auto before = kvx::fuzz_support::WrittenRecords(*project);
    const auto records = projectFuzzRecords(data, size);
    if (const auto damaged = projectFuzzRead(*project, records)) {
        ZT_FUZZ_REQUIRE(damaged->classId == project->GetClassId());
        ZT_FUZZ_REQUIRE(damaged->offset >= 0 &&
                        static_cast<std::size_t>(damaged->offset) < records.size());
        ZT_FUZZ_REQUIRE(records[static_cast<std::size_t>(damaged->offset)].tag == damaged->tag);
        ZT_FUZZ_REQUIRE(kvx::fuzz_support::WrittenRecords(*project) == before);
    }

    const auto written = kvx::fuzz_support::WrittenRecords(*project);
    kvx::XPtr<kvx::CProject> fresh = kvx::fuzz_support::NewAttachedProject();
    ZT_FUZZ_REQUIRE(!projectFuzzRead(*fresh, projectFuzzAsRead(written)));
    ZT_FUZZ_REQUIRE(kvx::fuzz_support::WrittenRecords(*fresh) == written);
    return 0;
}
