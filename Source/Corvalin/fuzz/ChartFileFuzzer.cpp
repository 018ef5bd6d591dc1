// Feeds arbitrary bytes to the engine's open as a memory source, the format chosen by probing.
// Invariants: the answer is a result code the readers give; a failed open hands out no
// project; the damage the open tells names a broken record only for a read that failed on one,
// at a byte inside the input, and for an open that succeeded is what the project keeps; a chart
// file that opens is written again by the chart writer, and that file opens too; the file
// information of the same bytes answers a code as well, and so does the read of the title
// information (the file's records and the authors of its embedded copy alone). A seed the chart
// writer wrote from a generated organisation (Common/FuzzSupport/SeedOrigin.h) opens and saves
// again as the same document (fuzz/WrittenSeeds.h): what a read dropped would be missing from it.

#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/XReadBytes.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartFile/AuthorReader.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ReadDamage.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"
#include "Corvalin/fuzz/WrittenSeeds.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/ChartRecordSink.h"
#include "Smorvale/Model/XIterator.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

kvx::CProject *chartFuzzOpen(const QByteArray &bytes, int &result)
{
    kvx::test::BytesSource source(bytes);
    kvx::XProject *out = nullptr;
    kvx::CReadDamage damage;
    result = XOpenProjectTellingDamage(&out, nullptr, &source, -1, nullptr, &damage);
    if (!kvx::fuzz_support::IsReaderResultCode(result) || bool(out) != kvx::IsResultSuccess(result))
        std::abort();
    // A break is told only by a read that failed on it, and lies inside the bytes read.
    if (damage.Broken() &&
        (result != kvx::prBrokenRecords || damage.Break().offset >= long(bytes.size())))
        std::abort();
    if (out) {
        kvx::CReadDamage kept;
        if (XGetReadDamage(out, &kept) != 0 || !(kept == damage))
            std::abort(); // the open tells what the project keeps
    }
    return out ? dynamic_cast<kvx::CProject *>(out->AsDataUnknown()) : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    if (origin.payload.size() > 1 << 16)
        return 0;
    const QByteArray input = origin.payload.toByteArray();
    if (origin.present && origin.intact &&
        !kvx::fuzz_support::SameChartDocument(
            kvx::fuzz_support::WrittenFileRound(input, kvx::ftCurrentChart, nullptr), input))
        std::abort(); // the writer's seed opened and saved again is not the document it holds
    const bool chart = ZTX::CReader::ProbePrefix(input.constData(), long(input.size())) >= 0;
    {
        kvx::test::BytesSource source(input);
        kvx::CProjectFileInfo info;
        if (!kvx::fuzz_support::IsReaderResultCode(XGetProjectInfo(&info, &source, 0x27)))
            std::abort();
    }
    if (chart) {
        kvx::test::BytesSource source(input);
        kvx::XPtr<kvx::CReadFilter> filter;
        filter.Assign(new kvx::CReadFilter(&source, 1024));
        kvx::XPtr<QY5::CAuthorReader> reader;
        reader.Assign(new QY5::CAuthorReader(filter.Get()));
        kvx::XPtr<kvx::CProject> scratch = kvx::CProject::MakeProject();
        scratch->Attach();
        scratch->BeginBatch();
        const int title = reader->ReadChart(scratch.Get());
        scratch->EndBatch();
        if (!kvx::fuzz_support::IsReaderResultCode(title))
            std::abort();
        reader.Release();
        scratch->ClearHistory(true, true);
        scratch->Detach();
    }
    int result = -1;
    kvx::CProject *project = chartFuzzOpen(input, result);
    if (!project)
        return 0;
    if (chart) {
        kvx::XPtr<kvx::test::chart_file::KeepingFilter> sink;
        sink.Assign(new kvx::test::chart_file::KeepingFilter);
        kvx::XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(sink.Get(), 29));
        writer->Begin(nullptr);
        if (writer->WriteProject(project) == kvx::prOk) {
            int again = -1;
            kvx::CProject *reopened = chartFuzzOpen(sink->bytes, again);
            if (again != 0 || !reopened)
                std::abort(); // what this writer wrote must open
            reopened->ClearHistory(true, true);
            reopened->Release();
        }
    }
    project->ClearHistory(true, true);
    project->Release();
    return 0;
}
