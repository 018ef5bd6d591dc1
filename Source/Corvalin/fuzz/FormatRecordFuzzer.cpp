// Feeds arbitrary attribute records to the shared format objects as a chart reader does
// (ReadField through ExchAttr, then Attach), for every format class, the picture formats and
// picture sources among them. The first byte picks the class; then each record is one byte
// choosing a tag the class writes (or, from 0xF0 up, a raw tag in the next four bytes), a
// count byte for counted types, and its data. Checks what callers rely on: an object that reads
// writes records that read back, in the same project under another id, into an object with the
// same hash that writes the same records again and is equal to it (both ways); what it writes
// is never refused as damaged, and records a checking reader refuses leave the object it
// offered them to as it was.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/RecordError.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/tests/FormatRecordIo.h"
#include "Corvalin/tests/RecordingProject.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kFirstFormatClass = kvx::fciPictureUrl;
constexpr int kFormatClassCount = kvx::fciSpacingFmt - kvx::fciPictureUrl + 1;
constexpr int kFuzzFormatId = 7;
constexpr int kMaxRecordCount = 48;

class FormatRecordInput
{
public:
    FormatRecordInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {}
    bool atEnd() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    void bytes(char *out, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = char(byte());
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

std::vector<int> tagsWrittenBy(kvx::test::RecordingProject &project, int classId)
{
    std::vector<int> tags;
    if (kvx::CDataCached *standard = project.GetCache()->DefaultOf(classId)) {
        for (const kvx::test::FormatRecord &record : kvx::test::WrittenRecords(*standard)) {
            if (record.tag >= 0)
                tags.push_back(record.tag);
        }
    }
    // Tags of every type, so that each size of data is tried even for a class that writes none.
    for (int type = 0; type < 16; ++type)
        tags.push_back(0x100 + type);
    return tags;
}

kvx::test::FormatRecord nextFormatRecord(FormatRecordInput &input, const std::vector<int> &tags)
{
    const std::uint8_t choice = input.byte();
    int tag = tags[choice % tags.size()];
    if (choice >= 0xF0) {
        std::uint32_t raw = 0;
        input.bytes(reinterpret_cast<char *>(&raw), sizeof raw);
        tag = int(raw & 0x7FFFFFFF); // structural (negative) tags never reach ReadField
    }
    const int type = kvx::AttrTypeOf(tag);
    int count = 0;
    std::size_t size = std::size_t(kvx::AttrElementSize(type));
    if (kvx::AttrIsCounted(type)) {
        count = input.byte() % 40;
        size *= std::size_t(count);
    }
    kvx::test::FormatRecord record{tag, std::vector<char>(size), count};
    input.bytes(record.data.data(), size);
    if (type == kvx::atText && count == 0) {
        // A text without a count ends at its first zero: give it some characters and one.
        const std::size_t characters = input.byte() % 16;
        record.data.resize(2 * (characters + 1), '\0');
        input.bytes(record.data.data(), 2 * characters);
        std::replace(record.data.begin(), record.data.begin() + std::ptrdiff_t(2 * characters),
                     '\0', 'x');
    }
    return record;
}

// A record's data as a chart reader hands it on: an empty text comes with its terminator.
const void *fuzzRecordData(const kvx::test::FormatRecord &record)
{
    static const char16_t terminator[1] = {0};
    if (record.data.empty())
        return kvx::AttrTypeOf(record.tag) == kvx::atText ? terminator : nullptr;
    return record.data.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int classId = kFirstFormatClass + data[0] % kFormatClassCount;
    FormatRecordInput input(data + 1, size - 1);

    auto project = kvx::test::RecordingProject::Make();
    const std::vector<int> tags = tagsWrittenBy(*project, classId);
    std::vector<kvx::test::FormatRecord> records;
    while (!input.atEnd() && int(records.size()) < kMaxRecordCount)
        records.push_back(nextFormatRecord(input, tags));

    const kvx::XPtr<kvx::CDataCached> read =
        kvx::test::ReadFormat(*project, classId, kFuzzFormatId, records);
    if (!read)
        return 0;
    ZT_FUZZ_REQUIRE(read->GetClassId() == classId && read->GetId() == kFuzzFormatId);
    const std::vector<kvx::test::FormatRecord> written = kvx::test::WrittenRecords(*read);

    // Read again in the same project under another id, so that the shared objects the records
    // refer to by id (a background's picture and placement) are there as they were.
    const kvx::XPtr<kvx::CDataCached> again =
        kvx::test::ReadFormat(*project, classId, kFuzzFormatId + 1, written);
    ZT_FUZZ_REQUIRE(again.Get() != nullptr);
    // Whatever was read, even a value no property could carry, equals itself read again.
    ZT_FUZZ_REQUIRE(again->IsEqual(read.Get()));
    ZT_FUZZ_REQUIRE(read->IsEqual(again.Get()));
    ZT_FUZZ_REQUIRE(again->HashKey() == read->HashKey());
    ZT_FUZZ_REQUIRE(kvx::test::WrittenRecords(*again) == written);

    // What a format writes is never a damaged record; a reader that checks the records first
    // and finds one damaged stores none of them: the object stays as it was.
    for (const kvx::test::FormatRecord &record : written) {
        if (record.tag != kvx::endOfAttributesTag)
            ZT_FUZZ_REQUIRE(again->CheckField(record.tag, fuzzRecordData(record), record.count) ==
                            kvx::ERecordFault::None);
    }
    std::vector<kvx::fuzz_support::InputRecord> offered;
    for (const kvx::test::FormatRecord &record : records)
        offered.push_back(
            {record.tag, record.count,
             QByteArray(record.data.data(), static_cast<qsizetype>(record.data.size()))});
    if (kvx::fuzz_support::ApplyRecords(*project, *again, offered))
        ZT_FUZZ_REQUIRE(kvx::test::WrittenRecords(*again) == written);
    return 0;
}
