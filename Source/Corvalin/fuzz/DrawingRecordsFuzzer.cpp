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
#include "FuzzProject.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int drawingFuzzTags[] = {18,  322, 34,  57,  170, 186, 202, 218, 234, 250, 259, 84,
                                   106, 67,  339, 355, 371, 297, 313, 138, 154, 284, 394, 410};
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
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

    // The drawing refuses counted records it cannot check, which only the fixed-size ones are.
    kvx::fuzz_support::FeedStoredRecords(
        data, size, 1, tags, tagCount, [](int type) { return type == kvx::atInt64s; },
        [&](int tag, const void *bytes, int count) { drawing->ExchAttr(tag, bytes, count); });

    // Distances within the engine's tolerance of the fresh drawing's are no change, so the
    // first copy may differ from the original there; from then on the records are a fixed point.
    // The rectangle and the route's displacements are numbers of floating point stored under
    // tags whose type says 64-bit integers: they are compared as the numbers they are.
    auto written = drawingFuzzWritten(*drawing);
    drawingFuzzCheck(kvx::fuzz_support::RecordsReachFixedPoint(
        written, [&](int round) { return drawingFuzzMake(*chart, classId, 6 + round); },
        [&](kvx::CDataUnknown &again) { return drawingFuzzWritten(again); },
        {kvx::CDrawing::tagRect, kvx::CAuxLine::tagDisplacement}));
    // What the run made goes again, with its history: a process runs the harness millions
    // of times, and a project that kept every run's objects would grow without end.
    project->DeleteObject(chart);
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
