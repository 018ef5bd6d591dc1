#pragma once

// Writing format objects into records and reading them back, as a chart writer and reader do:
// a sink that keeps what an object writes (for a given file version) and a reader that makes an
// object of a cached class under an id from such records. Shared by the tests of the format
// classes and the fuzzer of their record reader, so it needs no test framework.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>
#include <memory>
#include <vector>

namespace kvx::test {

struct FormatRecord
{
    int tag;
    std::vector<char> data;
    int count;
    bool operator==(const FormatRecord &) const = default;
};

// Keeps the records an object writes and the objects it refers to; on-demand data is asked
// for as a file writer does.
class FormatRecordSink final : public XAction
{
public:
    explicit FormatRecordSink(int version = currentFileVersion)
        : m_version(version)
    {}
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *data, int count) override
    {
        const int type = AttrTypeOf(tag);
        std::size_t size = AttrElementSize(type);
        if (AttrIsCounted(type))
            size *= static_cast<std::size_t>(count);
        const char *bytes = static_cast<const char *>(data);
        records.push_back(
            {tag, bytes ? std::vector<char>(bytes, bytes + size) : std::vector<char>(), count});
    }
    void OnLazyValue(XOnDmnd *part) override
    {
        ++lazyParts;
        part->Deliver(*this);
    }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return &m_version; }

    std::vector<XObj *> references;
    std::vector<FormatRecord> records;
    int lazyParts = 0;

private:
    int m_version;
};

inline std::vector<FormatRecord> WrittenRecords(CDataCached &format,
                                                int version = currentFileVersion)
{
    FormatRecordSink sink(version);
    format.WriteFields(sink);
    return sink.records;
}

/// The record of `tag`, or null.
inline const FormatRecord *FindRecord(const std::vector<FormatRecord> &records, int tag)
{
    for (const FormatRecord &record : records) {
        if (record.tag == tag)
            return &record;
    }
    return nullptr;
}

/// A format object made as a chart reader makes it: under `id`, fed `records` while the
/// project reads, then attached. Null when the id is taken or attaching fails.
inline XPtr<CDataCached> ReadFormat(CDataHolder &project, int classId, int id,
                                    const std::vector<FormatRecord> &records, bool reading = true)
{
    XPtr<CDataUnknown> made;
    if (!project.GetCache()->CreateCachedById(classId, id, std::addressof(made)) || !made)
        return {};
    {
        std::unique_ptr<CDataHolder::ReadingScope> scope;
        if (reading)
            scope = std::make_unique<CDataHolder::ReadingScope>(project);
        for (const FormatRecord &record : records) {
            if (record.tag != endOfAttributesTag)
                made->ExchAttr(record.tag, record.data.data(), record.count);
        }
    }
    if (!made->Attach())
        return {};
    return XPtr<CDataCached>(dynamic_cast<CDataCached *>(made.Get()));
}

} // namespace kvx::test
