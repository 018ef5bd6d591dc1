// Feeds arbitrary stored records to a field value and to a field format of a fresh project, as a
// chart reader would, then writes each and reads what it wrote into a second one; a third read
// from the second's records must write exactly what the second wrote. The first byte chooses the
// field: its type (low three bits, 0 to 6, 7 counting as 0), a link field (0x8), a computed field
// (0x10). The rest is a list of records, each a 16-bit tag, a 16-bit count and a 16-bit length
// followed by that many bytes; fixed-size records shorter than their value are fed without
// data, counted ones have their count cut to the bytes that are there.

#include "../tests/ChildList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct FieldFuzzRecord
{
    int tag;
    int count;
    QByteArray data;
};

std::vector<FieldFuzzRecord> fieldFuzzRecords(const std::uint8_t *data, std::size_t size)
{
    std::vector<FieldFuzzRecord> records;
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
        QByteArray bytes(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(length));
        at += length;
        const int type = kvx::AttrTypeOf(tag);
        const std::size_t element = static_cast<std::size_t>(kvx::AttrElementSize(type));
        if (kvx::AttrIsCounted(type)) {
            if (element > 0 && static_cast<std::size_t>(count) * element > length)
                count = static_cast<int>(length / element);
            if (type == kvx::atText && count == 0)
                bytes = bytes.left(bytes.size() / 2 * 2) + QByteArray(2, '\0');
        } else if (element > length) {
            bytes.clear();
        }
        records.push_back({tag, count, std::move(bytes)});
    }
    return records;
}

// The holder of the values and formats: it keeps whatever is made under it.
class FieldFuzzHolder final : public kvx::CDataHolded
{
public:
    FieldFuzzHolder(kvx::CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return -1890; }
    bool AcceptChild(kvx::CDataUnknown *child) override
    {
        children.push_back(kvx::XPtr<kvx::CDataUnknown>(child));
        return true;
    }
    void RemoveChild(kvx::CDataUnknown *child) override { children.Take(child); }
    bool FindChild(int classId, int id, kvx::XPtr<kvx::XObj> *out) override
    {
        return children.Find(classId, id, out);
    }
    void Finalize() override
    {
        children.clear();
        CDataHolded::Finalize();
    }
    kvx::test::ChildList children;
};

template <class Records>
void fieldFuzzApply(kvx::CProject &project, kvx::CDataUnknown &object, const Records &records)
{
    kvx::CDataHolder::ReadingScope reading(project);
    for (const auto &record : records) {
        const void *bytes =
            !record.data.isEmpty() ? static_cast<const void *>(record.data.constData()) : nullptr;
        object.SetFieldValue(record.tag, bytes, record.count);
    }
}

/// Reads `records` into three objects of the class in turn, each from what the one before
/// wrote; the last two must write the same.
void fieldFuzzRoundTrip(kvx::CProject &project, kvx::CDataUnknown &holder, int classId, int id,
                        const std::vector<FieldFuzzRecord> &records)
{
    kvx::XPtr<kvx::CDataUnknown> objects[3];
    for (auto &object : objects) {
        object = project.CreateObject(&holder, classId, id, nullptr);
        if (!object)
            return;
    }
    fieldFuzzApply(project, *objects[0], records);
    kvx::fuzz_support::StoredRecordWriter written;
    objects[0]->WriteFields(written);
    fieldFuzzApply(project, *objects[1], written.records);
    kvx::fuzz_support::StoredRecordWriter again;
    objects[1]->WriteFields(again);
    fieldFuzzApply(project, *objects[2], again.records);
    kvx::fuzz_support::StoredRecordWriter stable;
    objects[2]->WriteFields(stable);
    if (!(stable.records == again.records))
        std::abort();
    kvx::XVariant value;
    objects[2]->GetValue(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    kvx::XPtr<kvx::XChFieldDef> made;
    project->NewFieldDef(&made, -1);
    auto *field = dynamic_cast<kvx::CFieldDef *>(made.Get());
    if (field) {
        const int type = data[0] & 0x7;
        const std::int32_t schema = 0x100 | (type == 7 ? 0 : type) |
                                    ((data[0] & 0x10) ? kvx::CFieldVal::smartSchemaBit : 0);
        field->SetFieldValue(kvx::CFieldDef::tagSchema, &schema, 0);
        const std::int16_t flags = (data[0] & 0x8) ? kvx::CFieldVal::linkFlag : 0;
        field->SetFieldValue(kvx::CFieldDef::tagLowFlags, &flags, 0);
        kvx::XPtr<FieldFuzzHolder> holder;
        holder.Assign(new FieldFuzzHolder(project.Get(), 1));
        const std::vector<FieldFuzzRecord> records = fieldFuzzRecords(data + 1, size - 1);
        const int id = field->CDataTNamed::GetId();
        fieldFuzzRoundTrip(*project, *holder, kvx::ciFieldVal, id, records);
        fieldFuzzRoundTrip(*project, *holder, kvx::ciFieldFmt, id, records);
        holder->children.clear();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
