// Feeds arbitrary bytes to the engine's open as a memory source, the format chosen by probing,
// on a host whose rich text builds plain text (an older file's field names are built through
// it) and whose backing checks the blobs it is handed against the file's size.
// Invariants: the answer is a result code the readers give; a failed open hands out no
// project; the damage the open tells names a broken record only for a read that failed on one,
// at a byte inside the input, and for an open that succeeded is what the project keeps; a chart
// file that opens is written again by the chart writer, and that file opens too; the file
// information of the same bytes answers a code as well, and so does the read of the title
// information (the file's records and the authors of its embedded copy alone). A seed the chart
// writer wrote from a generated organisation (Common/FuzzSupport/SeedOrigin.h) opens and saves
// again as the same document (fuzz/WrittenSeeds.h): what a read dropped would be missing from it.
// A project that opens is also written in the older layouts by the version 4.1 writer (when
// that layout holds it) and opened again on a host with plain rich text (the older layouts'
// field names are built through it): the file opens and holds the field definitions the
// project holds, in their order, each with the name it was written with.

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
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/fuzz/DownLevelFileRound.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"
#include "Corvalin/fuzz/WrittenSeeds.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/ChartRecordSink.h"
#include "Smorvale/Model/XIterator.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

/// `bytes` opened on `host`, whose rich text builds plain text, so that an older file's field
/// names are read (fuzz/DownLevelFileRound.h); the host outlives the project.
kvx::CProject *chartFuzzOpen(const QByteArray &bytes, kvx::fuzz_support::DownLevelFileHost &host,
                             int &result)
{
    kvx::test::BytesSource source(bytes);
    kvx::XProject *out = nullptr;
    kvx::CReadDamage damage;
    result = XOpenProjectTellingDamage(&out, &host, &source, -1, nullptr, &damage);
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

/// The names of the project's field definitions, in the project's order.
QStringList chartFuzzFieldNames(kvx::CProject &project)
{
    QStringList names;
    kvx::XPtr<kvx::XIterator> all;
    project.GetFieldDefs(&all);
    kvx::XPtr<kvx::XObj> next;
    while (all && all->Next(next))
        if (const kvx::CFieldDef *fieldDef = kvx::CFieldDef::Of(next.Get()))
            names << fieldDef->NameText();
    return names;
}

/// `project` written by the version 4.1 writer and opened again: the field definitions come
/// back with their names. Nothing is checked when the older layout cannot hold the project
/// (the save refuses it).
void chartFuzzOlderFieldNames(kvx::CProject &project)
{
    const QByteArray older =
        kvx::fuzz_support::SaveWrittenSeed(project, kvx::fuzz_support::downLevelFileCode, nullptr);
    if (older.isEmpty())
        return;
    kvx::fuzz_support::DownLevelFileHost host(older.size());
    int result = -1;
    bool sound = false;
    const kvx::XPtr<kvx::CProject> reopened =
        kvx::fuzz_support::DownLevelFileOpen(older, host, result, sound);
    if (!sound || result != 0 || !reopened)
        std::abort(); // what the version 4.1 writer wrote must open
    const QStringList written = chartFuzzFieldNames(project);
    const QStringList read = chartFuzzFieldNames(*reopened);
    reopened->ClearHistory(true, true);
    if (read != written)
        std::abort(); // an older file's field definitions come back with their names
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
    kvx::fuzz_support::DownLevelFileHost host(input.size());
    kvx::CProject *project = chartFuzzOpen(input, host, result);
    if (!project)
        return 0;
    chartFuzzOlderFieldNames(*project);
    if (chart) {
        kvx::XPtr<kvx::test::chart_file::KeepingFilter> sink;
        sink.Assign(new kvx::test::chart_file::KeepingFilter);
        kvx::XPtr<ZTX::CWriter> writer;
        writer.Assign(new ZTX::CWriter(sink.Get(), 29));
        writer->Begin(nullptr);
        if (writer->WriteProject(project) == kvx::prOk) {
            int again = -1;
            kvx::fuzz_support::DownLevelFileHost hostAgain(sink->bytes.size());
            kvx::CProject *reopened = chartFuzzOpen(sink->bytes, hostAgain, again);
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
