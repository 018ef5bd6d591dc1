// Feeds arbitrary stored records to a field definition of a fresh project, as a chart reader
// would, then writes it and reads what it wrote into a second field definition. Reading may
// normalise once (a name set without a length keeps control characters that a stored name
// loses), so a third field definition read from the second's records must write exactly what
// the second wrote. The input is a list of records, each a 16-bit tag, a 16-bit
// count and a 16-bit length followed by that many bytes; fixed-size records shorter than their
// value are fed without data, counted ones have their count cut to the bytes that are there.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"
#include "StoredRecordReader.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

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
        const std::vector<kvx::fuzz_support::InputRecord> records =
            kvx::fuzz_support::ReadInputRecords(data, size);
        kvx::fuzz_support::ApplyRecords(*project, *first, records);
        kvx::fuzz_support::StoredRecordWriter written;
        first->WriteOwnFields(written);
        kvx::fuzz_support::ApplyRecords(*project, *second, written.records);
        kvx::fuzz_support::StoredRecordWriter again;
        second->WriteOwnFields(again);
        kvx::fuzz_support::ApplyRecords(*project, *third, again.records);
        kvx::fuzz_support::StoredRecordWriter stable;
        third->WriteOwnFields(stable);
        if (!(stable.records == again.records))
            std::abort();
    }
    project->Detach();
    return 0;
}
