// Feeds arbitrary stored records to a chart constant, a criterion, an expression group, a
// report definition or one of a report's parts (grouping level, sort key, column, summary),
// a summary of the project or one of its rows, of a fresh project, as a chart reader would, then
// writes the object and applies what it wrote to a second object of the class. The first input byte
// picks the class; the rest is a list of records, each a 16-bit tag, a 16-bit count and a 16-bit
// length followed by that many bytes. Only the tags a file can hold (0 and above) are fed. Besides
// the sanitizers, it checks that what an object writes is read back as it was written.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Annotations/RepSummary.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int annotFuzzClasses[] = {
    kvx::ciConstant,    kvx::ciCriteria,   kvx::ciRefGroup,   kvx::ciReport,  kvx::ciRepGroupItem,
    kvx::ciRepSortItem, kvx::ciRepSelItem, kvx::ciRepSummary, kvx::ciSummary, kvx::ciSummaryItem};

struct AnnotFuzzRecord
{
    int tag;
    std::vector<char> data;
    int count;
    bool hasData;
};

// Keeps what an object writes, asking deferred parts for their bytes as a writer does.
class AnnotFuzzSink final : public kvx::XAction
{
public:
    void OnReference(kvx::XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        const int type = kvx::AttrTypeOf(tag);
        std::size_t size = static_cast<std::size_t>(kvx::AttrElementSize(type));
        if (kvx::AttrIsCounted(type))
            size *= static_cast<std::size_t>(count);
        const char *bytes = static_cast<const char *>(data);
        records.push_back({tag,
                           bytes ? std::vector<char>(bytes, bytes + size) : std::vector<char>(),
                           count, bytes != nullptr});
    }
    void OnLazyValue(kvx::XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(kvx::XObj *) override {}
    const int *GetVersion() override { return nullptr; }

    std::vector<AnnotFuzzRecord> records;
};

// Cuts the input into records whose data is as long as their tag's type needs.
std::vector<AnnotFuzzRecord> annotFuzzRecords(const std::uint8_t *data, std::size_t size)
{
    std::vector<AnnotFuzzRecord> records;
    std::size_t at = 0;
    auto word = [&](std::size_t offset) {
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    };
    while (at + 6 <= size) {
        const int tag = static_cast<std::int16_t>(word(at));
        int count = word(at + 2);
        std::size_t length = word(at + 4);
        at += 6;
        if (length > size - at)
            length = size - at;
        AnnotFuzzRecord record{tag, std::vector<char>(data + at, data + at + length), count, true};
        at += length;
        if (tag < 0 || tag == kvx::endOfAttributesTag)
            continue;
        const int type = kvx::AttrTypeOf(tag);
        const std::size_t element = static_cast<std::size_t>(kvx::AttrElementSize(type));
        if (kvx::AttrIsCounted(type)) {
            // A count may not reach past the bytes that are there.
            if (element > 0 && static_cast<std::size_t>(record.count) * element > length)
                record.count = static_cast<int>(length / element);
            if (type == kvx::atText && record.count == 0) {
                // Whole characters and a terminator to stop at.
                record.data.resize(record.data.size() / 2 * 2);
                record.data.insert(record.data.end(), 2, '\0');
            }
        } else if (element > length) {
            record.hasData = false;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void annotFuzzApply(kvx::CDataUnknown &object, const std::vector<AnnotFuzzRecord> &records)
{
    for (const AnnotFuzzRecord &record : records) {
        if (record.tag == kvx::endOfAttributesTag)
            continue;
        const void *data = record.hasData && !record.data.empty() ? record.data.data() : nullptr;
        object.SetFieldValue(record.tag, data, record.count);
    }
}

kvx::XPtr<kvx::CDataUnknown> annotFuzzMake(kvx::CProject &project, int classId)
{
    // A criterion brings its group; a group needs its criterion to exist first.
    if (classId == kvx::ciRefGroup) {
        kvx::XPtr<kvx::CDataUnknown> criteria =
            project.CreateObject(&project, kvx::ciCriteria, -1, nullptr);
        if (!criteria)
            return {};
        kvx::XPtr<kvx::XObj> group;
        if (!project.FindChild(kvx::ciRefGroup, criteria->GetId(), &group) || !group)
            return {};
        return kvx::XPtr<kvx::CDataUnknown>(group->AsDataUnknown());
    }
    // The parts of a report live in a report; a summary in a grouping level of one.
    if (classId == kvx::ciRepGroupItem || classId == kvx::ciRepSortItem ||
        classId == kvx::ciRepSelItem || classId == kvx::ciRepSummary) {
        kvx::XPtr<kvx::CDataUnknown> made =
            project.CreateObject(&project, kvx::ciReport, -1, nullptr);
        auto *report = dynamic_cast<kvx::CReport *>(made.Get());
        if (!report)
            return {};
        static int nextItemId = 0;
        const int id = nextItemId++ % 2 == 0 ? -2 : 7;
        if (classId != kvx::ciRepSummary)
            return kvx::XPtr<kvx::CDataUnknown>(report->AddItem(classId, id, nullptr));
        kvx::XPtr<kvx::CDataUnknown> group(report->AddItem(kvx::ciRepGroupItem, id, nullptr));
        auto *level = dynamic_cast<kvx::CRepGroupItem *>(group.Get());
        return kvx::XPtr<kvx::CDataUnknown>(level ? level->AddSummary(0) : nullptr);
    }
    if (classId == kvx::ciSummaryItem) {
        kvx::XPtr<kvx::CDataUnknown> made =
            project.CreateObject(&project, kvx::ciSummary, -1, nullptr);
        auto *summary = dynamic_cast<kvx::CSummary *>(made.Get());
        return kvx::XPtr<kvx::CDataUnknown>(summary ? summary->AddItem(-1, nullptr) : nullptr);
    }
    return project.CreateObject(&project, classId, -1, nullptr);
}

// Whether the second writing holds what the first did, record by record: a criterion or a
// report that loses a part or a value on the way fails, not only one that grows.
bool annotFuzzAgree(const std::vector<AnnotFuzzRecord> &first,
                    const std::vector<AnnotFuzzRecord> &second)
{
    std::vector<kvx::fuzz_support::StoredRecord> a;
    std::vector<kvx::fuzz_support::StoredRecord> b;
    for (const auto *from : {&first, &second}) {
        auto &into = from == &first ? a : b;
        for (const AnnotFuzzRecord &record : *from) {
            if (!record.hasData && !record.data.empty())
                return false;
            into.push_back({record.tag, record.count,
                            QByteArray(record.data.data(), qsizetype(record.data.size())) +
                                (record.hasData ? QByteArray() : QByteArray("\xFF", 1))});
        }
    }
    return kvx::fuzz_support::RecordsAgree(a, b);
}

void annotFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int classId = annotFuzzClasses[data[0] % std::size(annotFuzzClasses)];
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    if (!project->Attach())
        return 0;
    kvx::XPtr<kvx::CDataUnknown> first = annotFuzzMake(*project, classId);
    kvx::XPtr<kvx::CDataUnknown> second = annotFuzzMake(*project, classId);
    if (first && second) {
        annotFuzzApply(*first, annotFuzzRecords(data + 1, size - 1));
        AnnotFuzzSink written;
        first->WriteFields(written);
        annotFuzzApply(*second, written.records);
        AnnotFuzzSink again;
        second->WriteFields(again);
        annotFuzzCheck(annotFuzzAgree(written.records, again.records));
    }
    project->Detach();
    return 0;
}
