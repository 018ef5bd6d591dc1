// Feeds arbitrary stored records to a field definition of a fresh project, as a chart reader
// would, then writes it and reads what it wrote into a second field definition. Reading may
// normalise once (a name set without a length keeps control characters that a stored name
// loses), so a third field definition read from the second's records must write exactly what
// the second wrote. The input is a list of records, each a 16-bit tag, a 16-bit
// count and a 16-bit length followed by that many bytes; fixed-size records shorter than their
// value are fed without data, counted ones have their count cut to the bytes that are there.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct FieldDefFuzzRecord
{
    int tag;
    int count;
    QByteArray data;
    bool hasData;
};

std::vector<FieldDefFuzzRecord> fieldDefFuzzRecords(const std::uint8_t *data, std::size_t size)
{
    std::vector<FieldDefFuzzRecord> records;
    std::size_t at = 0;
    auto word = [&](std::size_t offset) {
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    };
    while (at + 6 <= size) {
        const int tag = word(at);
        int count = word(at + 2);
        std::size_t length = word(at + 4);
        at += 6;
        if (length > size - at)
            length = size - at;
        FieldDefFuzzRecord record{
            tag, count,
            QByteArray(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(length)),
            true};
        at += length;
        const int type = kvx::AttrTypeOf(tag);
        const std::size_t element = static_cast<std::size_t>(kvx::AttrElementSize(type));
        if (kvx::AttrIsCounted(type)) {
            if (element > 0 && static_cast<std::size_t>(record.count) * element > length)
                record.count = static_cast<int>(length / element);
            if (type == kvx::atText && record.count == 0)
                record.data = record.data.left(record.data.size() / 2 * 2) + QByteArray(2, '\0');
        } else if (element > length) {
            record.hasData = false;
        }
        records.push_back(std::move(record));
    }
    return records;
}

template <class Records>
void fieldDefFuzzApply(kvx::CProject &project, kvx::CFieldDef &field, const Records &records)
{
    kvx::CDataHolder::ReadingScope reading(project);
    for (const auto &record : records) {
        const void *bytes =
            !record.data.isEmpty() ? static_cast<const void *>(record.data.constData()) : nullptr;
        field.SetFieldValue(record.tag, bytes, record.count);
    }
}

kvx::CFieldDef *fieldDefFuzzMake(kvx::CProject &project)
{
    kvx::XPtr<kvx::XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    return dynamic_cast<kvx::CFieldDef *>(made.Get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    kvx::CFieldDef *first = fieldDefFuzzMake(*project);
    kvx::CFieldDef *second = fieldDefFuzzMake(*project);
    kvx::CFieldDef *third = fieldDefFuzzMake(*project);
    if (first && second && third) {
        std::vector<FieldDefFuzzRecord> records = fieldDefFuzzRecords(data, size);
        for (auto &record : records) {
            if (!record.hasData)
                record.data.clear();
        }
        fieldDefFuzzApply(*project, *first, records);
        kvx::fuzz_support::StoredRecordWriter written;
        first->WriteOwnFields(written);
        fieldDefFuzzApply(*project, *second, written.records);
        kvx::fuzz_support::StoredRecordWriter again;
        second->WriteOwnFields(again);
        fieldDefFuzzApply(*project, *third, again.records);
        kvx::fuzz_support::StoredRecordWriter stable;
        third->WriteOwnFields(stable);
        if (!(stable.records == again.records))
            std::abort();
    }
    project->Detach();
    return 0;
}
