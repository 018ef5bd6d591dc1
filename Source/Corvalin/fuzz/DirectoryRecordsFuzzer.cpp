// Feeds arbitrary stored records to a directory, one of its columns and an office, as a chart
// file would: each record names one of their stored fields, a count and its bytes. Besides the
// sanitizers it checks what readers rely on: whatever was read, each writes records that a
// fresh object reads back into the very same records.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Persons/Office.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkDirectory(bool condition)
{
    if (!condition)
        std::abort();
}

enum class DirectoryTarget { Index, Column, Office };

struct DirectoryTag
{
    DirectoryTarget target;
    int tag;
};
constexpr DirectoryTag directoryTags[] = {
    {DirectoryTarget::Index, kvx::CIndex::firstBackgroundTag},
    {DirectoryTarget::Index, kvx::CIndex::secondBackgroundTag},
    {DirectoryTarget::Index, kvx::CIndex::flagsTag},
    {DirectoryTarget::Index, kvx::CDataTNamed::nameTag},
    {DirectoryTarget::Column, kvx::CIndexItem::tagInteger},
    {DirectoryTarget::Column, kvx::CIndexItem::tagFlags},
    {DirectoryTarget::Column, kvx::CIndexItem::tagHeadingFont},
    {DirectoryTarget::Column, kvx::CIndexItem::tagValueText},
    {DirectoryTarget::Column, kvx::CIndexItem::tagPicture},
    {DirectoryTarget::Column, kvx::CIndexItem::tagPictureValueShadow},
    {DirectoryTarget::Column, kvx::CDataTNamed::nameTag},
    {DirectoryTarget::Office, kvx::COffice::personTag},
    {DirectoryTarget::Office, kvx::CDataTNamed::nameTag},
};

using kvx::fuzz_support::StoredRecord;
using kvx::fuzz_support::StoredRecordWriter;

kvx::XPtr<kvx::CDataUnknown> makeDirectoryObject(kvx::CDataUnknown *holder, int classId, int id)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(holder, classId, id, &made);
    return made;
}

std::vector<StoredRecord> directoryWrittenBy(kvx::CDataUnknown &object)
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
    kvx::XPtr<kvx::CDataUnknown> index = makeDirectoryObject(project.Get(), kvx::ciIndex, 10);
    checkDirectory(!index.IsNull());
    kvx::XPtr<kvx::CDataUnknown> column = makeDirectoryObject(index.Get(), kvx::ciIndexItem, 4);
    checkDirectory(!column.IsNull());
    kvx::XPtr<kvx::COffice> office = kvx::COffice::Make(nullptr, -1);
    checkDirectory(!office.IsNull());

    // Records: a tag index, a count byte, then the bytes of a value (names: up to 16 bytes).
    std::size_t at = 0;
    while (at + 2 <= size) {
        const DirectoryTag &chosen = directoryTags[data[at] % std::size(directoryTags)];
        const int count = chosen.tag == kvx::CDataTNamed::nameTag ? data[at + 1] % 8 : 0;
        at += 2;
        const bool name = chosen.tag == kvx::CDataTNamed::nameTag;
        const std::size_t wanted = name ? (count > 0 ? std::size_t(count) * 2 : 16) : 4;
        const std::size_t given = std::min(wanted, size - at);
        // A record is never shorter than its type says: missing bytes read as zero, a name
        // without a count ends with a terminator, and nothing lies beyond, so that a reader
        // reading past the record is caught.
        const auto bytes =
            kvx::fuzz_support::ExactRecordBytes(data + at, given, wanted, name && count == 0);
        at += given;
        kvx::CDataUnknown *target = chosen.target == DirectoryTarget::Index ? index.Get()
                                    : chosen.target == DirectoryTarget::Column
                                        ? column.Get()
                                        : static_cast<kvx::CDataUnknown *>(office.Get());
        target->ExchAttr(chosen.tag, bytes.get(), count);
    }

    for (kvx::CDataUnknown *object : {index.Get(), column.Get()}) {
        const std::vector<StoredRecord> first = directoryWrittenBy(*object);
        kvx::XPtr<kvx::CDataUnknown> again =
            makeDirectoryObject(object->GetHolder(), object->GetClassId(), object->GetId());
        checkDirectory(!again.IsNull());
        for (const StoredRecord &written : first)
            again->ExchAttr(written.tag, written.data.constData(), written.count);
        const std::vector<StoredRecord> rewritten = directoryWrittenBy(*again);
        if (rewritten != first)
            kvx::fuzz_support::ReportRecordDifference(first, rewritten);
        checkDirectory(rewritten == first);
    }
    const std::vector<StoredRecord> officeRecords = directoryWrittenBy(*office);
    kvx::XPtr<kvx::COffice> again = kvx::COffice::Make(nullptr, -1);
    for (const StoredRecord &written : officeRecords)
        again->ExchAttr(written.tag, written.data.constData(), written.count);
    checkDirectory(directoryWrittenBy(*again) == officeRecords);
    // What the run made goes again, with its history: a process runs the harness millions
    // of times, and a project that kept every run's objects would grow without end.
    project->DeleteObject(index.Get());
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
