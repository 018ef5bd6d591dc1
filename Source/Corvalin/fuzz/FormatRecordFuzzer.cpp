// Feeds arbitrary attribute records to the shared format objects as a chart reader does
// (ReadField through ExchAttr, then Attach), for every format class, the picture formats and
// picture sources among them. The first byte picks the class; then each record is one byte
// choosing a tag the class writes (or, from 0xF0 up, a raw tag in the next four bytes), a
// count byte for counted types, and its data. Checks what callers rely on: an object that reads
// writes records that read back, in the same project under another id, into an object with the
// same hash that writes the same records again and is equal to it (both ways), unless the rules
// say it matches nothing.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Formats/FormatObject.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/tests/FormatRecordIo.h"
#include "Corvalin/tests/RecordingProject.h"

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

// By rule some values read from a file match nothing (no property can carry them to be
// interned): a background of a type this version does not know (kept as read), and a text format
// whose effects word has bits a property does not build (above bit 11). Every other object that
// reads matches the same records read again.
bool formatMatchesItself(int classId, const std::vector<kvx::test::FormatRecord> &written)
{
    if (classId == kvx::fciBckFmt) {
        const kvx::test::FormatRecord *type = kvx::test::FindRecord(written, 0x10);
        return !type || type->data.empty() || (type->data[0] & 0x3f) <= 4;
    }
    if (classId == kvx::fciTextFmt) {
        const kvx::test::FormatRecord *effects = kvx::test::FindRecord(written, 0x42);
        if (!effects || effects->data.size() != 2)
            return true;
        std::uint16_t word = 0;
        std::memcpy(&word, effects->data.data(), sizeof word);
        return (word & 0xF000) == 0;
    }
    return true;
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
    const bool matches = again->IsEqual(read.Get());
    ZT_FUZZ_REQUIRE(matches == read->IsEqual(again.Get()));
    ZT_FUZZ_REQUIRE(matches == formatMatchesItself(classId, written));
    ZT_FUZZ_REQUIRE(again->HashKey() == read->HashKey());
    ZT_FUZZ_REQUIRE(kvx::test::WrittenRecords(*again) == written);
    return 0;
}
