// Feeds arbitrary bytes to the engine's open (the format chosen by probing, on a host with a
// backing: fuzz/DownLevelFileRound.h) and writes what opens as a version 4.1 chart file,
// through the save entry as the down-level writer writes it. Invariants: the open answers a
// result code the readers give and a project exactly on success; a down-level file the writer
// wrote opens again, and its writing settles: written once more from what it opens to, it
// stays the same document. A seed the down-level writer wrote from a generated organisation
// (Common/FuzzSupport/SeedOrigin.h) opens and saves again as the same document: what the read
// of the older layout dropped would be missing from it.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/fuzz/DownLevelFileRound.h"
#include "Corvalin/fuzz/ReaderResultCodes.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

namespace {

/// `bytes` opened on `host` (which outlives the project); null when the open fails.
kvx::XPtr<kvx::CProject> downLevelFuzzOpen(const QByteArray &bytes,
                                           kvx::fuzz_support::DownLevelFileHost &host)
{
    int result = 0;
    bool sound = false;
    kvx::XPtr<kvx::CProject> project =
        kvx::fuzz_support::DownLevelFileOpen(bytes, host, result, sound);
    ZT_FUZZ_REQUIRE(kvx::fuzz_support::IsReaderResultCode(result));
    ZT_FUZZ_REQUIRE(sound); // a project exactly on success
    return project;
}

/// `project` written as a version 4.1 chart file; none when the writer refuses it.
std::optional<QByteArray> downLevelFuzzWrite(kvx::CProject &project)
{
    const QByteArray written = kvx::fuzz_support::SaveWrittenSeed(
        project, kvx::fuzz_support::downLevelFileCode, nullptr);
    project.ClearHistory(true, true);
    if (written.isEmpty())
        return std::nullopt;
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    if (origin.payload.size() > 1 << 16)
        return 0;
    const QByteArray input = origin.payload.toByteArray();
    if (origin.present && origin.intact)
        ZT_FUZZ_REQUIRE(kvx::fuzz_support::SameChartDocument(
            kvx::fuzz_support::DownLevelFileRound(input), input));

    kvx::fuzz_support::DownLevelFileHost host(input.size());
    kvx::XPtr<kvx::CProject> project = downLevelFuzzOpen(input, host);
    if (!project)
        return 0;
    const std::optional<QByteArray> first = downLevelFuzzWrite(*project);
    project.Release();
    if (!first)
        return 0;
    // What the writer wrote opens; the open gives the project what the file does not hold
    // (its own dates, merged formats), so the second writing is the one that must last.
    kvx::fuzz_support::DownLevelFileHost firstHost(first->size());
    kvx::XPtr<kvx::CProject> reopened = downLevelFuzzOpen(*first, firstHost);
    ZT_FUZZ_REQUIRE(bool(reopened)); // what the down-level writer wrote must open
    const std::optional<QByteArray> second = downLevelFuzzWrite(*reopened);
    reopened.Release();
    ZT_FUZZ_REQUIRE(bool(second)); // what was written once can be written again
    if (kvx::fuzz_support::SameChartDocument(*first, *second))
        return 0;
    kvx::fuzz_support::DownLevelFileHost secondHost(second->size());
    kvx::XPtr<kvx::CProject> third = downLevelFuzzOpen(*second, secondHost);
    ZT_FUZZ_REQUIRE(bool(third));
    const std::optional<QByteArray> again = downLevelFuzzWrite(*third);
    ZT_FUZZ_REQUIRE(again && kvx::fuzz_support::SameChartDocument(*second, *again));
    return 0;
}
