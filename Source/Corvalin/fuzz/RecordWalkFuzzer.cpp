// Feeds arbitrary bytes to the walk over a chart record stream that every reader shares.
// Invariants: every record lies inside the bytes (and before the trailer when one was cut
// off), in stream order, at a depth of at least 0; a walked stream's records written again
// through the record primitives make a stream that walks to the same records, with a trailer
// whose check agrees.

#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/tests/ChartRecordSink.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObj.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct WalkFuzzRecord
{
    std::uint16_t tag;
    bool group;
    QByteArray data;
};

struct WalkFuzzVisitor final : ZTX::IRecordVisitor
{
    void OnRecord(const ZTX::CStreamRecord &record) override
    {
        if (record.offset < last || record.depth < 0)
            std::abort();
        last = record.offset;
        if (record.data) {
            const char *end = record.data + record.length;
            if (record.data < base || end > limit)
                std::abort();
        } else if (!record.group) {
            if (record.length != 0)
                std::abort();
        }
        records.push_back({record.tag, record.group,
                           record.data ? QByteArray(record.data, record.length) : QByteArray()});
    }
    const char *base = nullptr;
    const char *limit = nullptr;
    long last = 0;
    std::vector<WalkFuzzRecord> records;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    WalkFuzzVisitor visitor;
    visitor.base = bytes.constData();
    visitor.limit = bytes.constData() + bytes.size();
    const ZTX::CWalkResult walk =
        ZTX::WalkRecordStream(bytes.constData(), long(bytes.size()), &visitor);
    if (walk.status == ZTX::EWalkStatus::NotAChartStream) {
        if (size >= 18 || !visitor.records.empty())
            std::abort();
        return 0;
    }
    if (walk.end > long(size) || (walk.trailer && walk.end > long(size) - 14))
        std::abort();
    if (walk.checkAgrees && !walk.countMatches)
        std::abort();
    if (walk.status != ZTX::EWalkStatus::Walked)
        return 0;

    kvx::XPtr<kvx::test::chart_file::KeepingFilter> filter;
    filter.Assign(new kvx::test::chart_file::KeepingFilter);
    {
        ZTX::CRecordStream stream(filter.Get());
        stream.Begin();
        for (const WalkFuzzRecord &record : visitor.records) {
            if (record.group)
                stream.WriteMarker(record.tag);
            else
                stream.WriteRecord(record.tag, record.data.constData(),
                                   std::uint32_t(record.data.size()));
        }
        if (!stream.End())
            std::abort();
    }
    WalkFuzzVisitor again;
    again.base = filter->bytes.constData();
    again.limit = filter->bytes.constData() + filter->bytes.size();
    const ZTX::CWalkResult rewalk =
        ZTX::WalkRecordStream(filter->bytes.constData(), long(filter->bytes.size()), &again);
    if (rewalk.status != ZTX::EWalkStatus::Walked || !rewalk.trailer || !rewalk.checkAgrees)
        std::abort();
    // Records whose tag word looks like a trailer at the very end could be taken for one only
    // when nothing follows them; the written stream always ends with its own trailer.
    if (again.records.size() != visitor.records.size())
        std::abort();
    for (std::size_t i = 0; i < again.records.size(); ++i) {
        if (again.records[i].tag != visitor.records[i].tag ||
            again.records[i].data != visitor.records[i].data)
            std::abort();
    }
    return 0;
}
