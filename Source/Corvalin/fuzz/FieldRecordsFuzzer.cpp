// Feeds arbitrary stored records to a field value and to a field format of a fresh project, as a
// chart reader would, then writes each and reads what it wrote into a second one; a third read
// from the second's records must write exactly what the second wrote. The first byte chooses the
// field: its type (low three bits, 0 to 6, 7 counting as 0), a link field (0x8), a computed field
// (0x10). The rest is a list of records, each a 16-bit tag, a 16-bit count and a 16-bit length
// followed by that many bytes; fixed-size records shorter than their value are fed without
// data, counted ones have their count cut to the bytes that are there.

#include "../tests/FieldTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "StoredRecordReader.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

/// Reads `records` into three objects of the class in turn, each from what the one before
/// wrote; the last two must write the same.
void fieldFuzzRoundTrip(kvx::CProject &project, kvx::CDataUnknown &holder, int classId, int id,
                        const std::vector<kvx::fuzz_support::InputRecord> &records)
{
    kvx::XPtr<kvx::CDataUnknown> objects[3];
    for (auto &object : objects) {
        object = project.CreateObject(&holder, classId, id, nullptr);
        if (!object)
            return;
    }
    kvx::fuzz_support::ApplyRecords(project, *objects[0], records);
    kvx::fuzz_support::StoredRecordWriter written;
    objects[0]->WriteFields(written);
    kvx::fuzz_support::ApplyRecords(project, *objects[1], written.records);
    kvx::fuzz_support::StoredRecordWriter again;
    objects[1]->WriteFields(again);
    kvx::fuzz_support::ApplyRecords(project, *objects[2], again.records);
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
        auto holder = kvx::test::field_test_support::PlainHolder::Make(project.Get(), 1, false);
        const std::vector<kvx::fuzz_support::InputRecord> records =
            kvx::fuzz_support::ReadInputRecords(data + 1, size - 1);
        const int id = field->CDataTNamed::GetId();
        fieldFuzzRoundTrip(*project, *holder, kvx::ciFieldVal, id, records);
        fieldFuzzRoundTrip(*project, *holder, kvx::ciFieldFmt, id, records);
        holder->children.clear();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return 0;
}
