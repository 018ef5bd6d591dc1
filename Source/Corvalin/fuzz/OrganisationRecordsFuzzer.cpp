// Feeds arbitrary stored records to a hierarchy and a record as a chart file would: each
// record names one of their stored fields, a count and its bytes. Besides the sanitizers it
// checks what readers rely on: whatever was read, both write records that fresh objects read
// back into the very same records.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordWriter.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkOrganisation(bool condition)
{
    if (!condition)
        std::abort();
}

struct OrganisationTag
{
    bool toRecord;
    int tag;
};
constexpr OrganisationTag organisationTags[] = {{true, kvx::CRecord::personTag},
                                                {true, kvx::CRecord::flagsTag},
                                                {false, kvx::CDataTNamed::nameTag},
                                                {false, -36},
                                                {false, -20},
                                                {false, -52}};

using kvx::fuzz_support::StoredRecord;
using kvx::fuzz_support::StoredRecordWriter;

template <class T> kvx::XPtr<T> makeOrganisationObject(kvx::CDataUnknown *holder, int classId)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(holder, classId, 10, &made);
    return kvx::XPtr<T>(dynamic_cast<T *>(made.Get()));
}

std::vector<StoredRecord> writtenBy(kvx::CDataUnknown &object)
{
    StoredRecordWriter writer;
    object.WriteFields(writer);
    return writer.records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    project->BeginBatch();
    auto hierarchy = makeOrganisationObject<kvx::CHierarchy>(project.Get(), kvx::ciHierarchy);
    checkOrganisation(!hierarchy.IsNull());
    auto record = makeOrganisationObject<kvx::CRecord>(hierarchy.Get(), kvx::ciRecord);
    checkOrganisation(!record.IsNull());

    // Records: a tag index, a count byte, then as many bytes as the tag's type and count take.
    std::size_t at = 0;
    while (at + 2 <= size) {
        const OrganisationTag &chosen = organisationTags[data[at] % std::size(organisationTags)];
        const int count = data[at + 1];
        at += 2;
        const int type = kvx::AttrTypeOf(chosen.tag);
        std::size_t wanted = chosen.tag < 0 ? 16 : kvx::AttrElementSize(type);
        if (chosen.tag >= 0 && kvx::AttrIsCounted(type))
            wanted *= count;
        const std::size_t given = std::min(wanted, size - at);
        // A record is never shorter than its type says: missing bytes read as zero. Nothing
        // lies beyond it, so a reader reading past it is caught.
        const auto bytes = kvx::fuzz_support::ExactRecordBytes(
            data + at, given, wanted, chosen.tag >= 0 && type == kvx::atText && count == 0);
        at += given;
        if (chosen.toRecord)
            record->ExchAttr(chosen.tag, bytes.get(), count);
        else if (chosen.tag >= 0)
            hierarchy->ExchAttr(chosen.tag, bytes.get(), count);
        else
            hierarchy->ExchAttr(chosen.tag, nullptr, count); // placements carry no objects here
    }

    for (kvx::CDataUnknown *object : {static_cast<kvx::CDataUnknown *>(hierarchy.Get()),
                                      static_cast<kvx::CDataUnknown *>(record.Get())}) {
        const std::vector<StoredRecord> first = writtenBy(*object);
        kvx::XPtr<kvx::CDataUnknown> again;
        kvx::CDataHolder::CreateByClass(object->GetHolder(), object->GetClassId(), 11, &again);
        checkOrganisation(!again.IsNull());
        for (const StoredRecord &written : first)
            again->ExchAttr(written.tag, written.data.constData(), written.count);
        checkOrganisation(writtenBy(*again) == first);
    }
    // What the run made goes again, with its history: a process runs the harness millions
    // of times, and a project that kept every run's objects would grow without end.
    project->DeleteObject(hierarchy.Get());
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
