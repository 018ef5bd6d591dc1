// Feeds arbitrary stored records to a drawing or an auxiliary line of a chart, as a chart reader
// would, then writes the object and applies what it wrote to a fresh one, which must write the
// same. The first byte picks the class (even: drawing, odd: auxiliary line); then records: a tag
// index, a count byte (its high values stand for huge and negative counts), then as many bytes
// as the tag's type and count take.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int drawingFuzzTags[] = {18, 322, 34, 57,  170, 186, 202, 218, 234, 250, 259,
                                   84, 106, 67, 339, 355, 371, 297, 313, 138, 154, 284};
constexpr int auxLineFuzzTags[] = {26, 42, 58, 74, 80, 105, 3};

void drawingFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

kvx::XPtr<kvx::CDataUnknown> drawingFuzzMake(kvx::CChart &chart, int classId, int id)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(&chart, classId, id, &made);
    return made;
}

std::vector<kvx::fuzz_support::StoredRecord> drawingFuzzWritten(kvx::CDataUnknown &drawing)
{
    kvx::fuzz_support::StoredRecordWriter writer;
    drawing.WriteFields(writer);
    return writer.records;
}

int drawingFuzzCount(std::uint8_t byte)
{
    switch (byte) {
    case 0xFF:
        return -1;
    case 0xFE:
        return 1000000000;
    default:
        return byte;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = [] {
        kvx::XPtr<kvx::CProject> made = kvx::CProject::MakeProject();
        made->Attach();
        return made;
    }();
    if (size < 1)
        return 0;
    project->BeginBatch();
    kvx::XPtr<kvx::CDataUnknown> madeChart;
    kvx::CDataHolder::CreateByClass(project.Get(), kvx::ciChart, 10, &madeChart);
    auto *chart = dynamic_cast<kvx::CChart *>(madeChart.Get());
    drawingFuzzCheck(chart != nullptr);
    const bool auxLine = data[0] & 1;
    const int classId = auxLine ? kvx::ciAuxLine : kvx::ciDrawing;
    const int *tags = auxLine ? auxLineFuzzTags : drawingFuzzTags;
    const std::size_t tagCount = auxLine ? std::size(auxLineFuzzTags) : std::size(drawingFuzzTags);
    kvx::XPtr<kvx::CDataUnknown> drawing = drawingFuzzMake(*chart, classId, 5);
    drawingFuzzCheck(!drawing.IsNull());

    std::size_t at = 1;
    while (at + 2 <= size) {
        const int tag = tags[data[at] % tagCount];
        const int count = drawingFuzzCount(data[at + 1]);
        at += 2;
        const int type = kvx::AttrTypeOf(tag);
        std::size_t wanted = kvx::AttrElementSize(type);
        // Only as many bytes as are there: a huge or negative count must be refused, not read.
        if (kvx::AttrIsCounted(type))
            wanted *= static_cast<std::size_t>(std::clamp(count, 0, 255));
        const std::size_t given = std::min(wanted, size - at);
        std::vector<char> bytes(std::max<std::size_t>(wanted, 8) + 2, 0);
        std::memcpy(bytes.data(), data + at, given);
        at += given;
        if (count < 0 || count > 255) {
            // The record holds fewer elements than it claims: the drawing refuses counted records
            // it cannot check, which only the fixed-size records are.
            if (kvx::AttrIsCounted(type) && type != kvx::atInt64s)
                continue;
        }
        drawing->ExchAttr(tag, bytes.data(), count);
    }

    // Distances within the engine's tolerance of the fresh drawing's are no change, so the
    // first copy may differ from the original there; from then on the records are a fixed point.
    auto written = drawingFuzzWritten(*drawing);
    for (int round = 0; round < 2; ++round) {
        kvx::XPtr<kvx::CDataUnknown> again = drawingFuzzMake(*chart, classId, 6 + round);
        drawingFuzzCheck(!again.IsNull());
        for (const auto &record : written)
            again->ExchAttr(record.tag, record.data.constData(), record.count);
        const auto rewritten = drawingFuzzWritten(*again);
        if (round == 1)
            drawingFuzzCheck(rewritten == written);
        written = rewritten;
    }
    project->EndBatch();
    return 0;
}
