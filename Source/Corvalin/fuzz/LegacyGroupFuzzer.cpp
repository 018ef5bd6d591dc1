// Feeds arbitrary bytes to the readers of the older chart layouts' groups, behind the record
// stream's check: the input is made into the records of one group inside a small valid
// document (fuzz/LegacyGroupDocument.h tells how).
//
// Invariants: the open answers 0, 11, 136 or 137; it hands out a project exactly when it
// answers 0; report definitions handed to the host are bytes and never more than the file
// holds; a box layout the host converts is a label's layout turned into a new one. A seed the
// version 4.1 writer wrote from a generated organisation (Common/FuzzSupport/SeedOrigin.h)
// opens, and its group written again in that layout gives the seed's records back exactly:
// the records of a group the readers dropped would be missing there.

#include "Common/FuzzSupport/SeedOrigin.h"
#include "Corvalin/fuzz/LegacyGroupDocument.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    data = reinterpret_cast<const std::uint8_t *>(origin.payload.data());
    size = std::size_t(origin.payload.size());
    if (size < 1 || size > 1 << 15)
        return 0;
    using namespace kvx::fuzz_support;
    const std::uint16_t group = LegacyFuzzGroupOf(data);
    const QByteArray file = legacyFuzzDocument(group, legacyFuzzRecords(data + 1, size - 1));

    LegacyFuzzHost host;
    host.backing.fileSize = std::uint32_t(file.size());
    kvx::test::BytesSource source(file);
    kvx::XProject *out = nullptr;
    const int result = XOpenProject(&out, &host.app, &source, -1, nullptr);
    const bool known = result == kvx::prOk || result == kvx::prStopped ||
                       result == kvx::prBrokenRecords || result == kvx::prReadFailed;
    if (!known || bool(out) != (result == kvx::prOk))
        std::abort();
    if (out) {
        auto *project = dynamic_cast<kvx::CProject *>(out->AsDataUnknown());
        if (project)
            project->ClearHistory(true, true);
        out->Release();
    }
    if (origin.present && origin.intact) {
        const std::optional<QByteArray> again = LegacyFuzzRound(origin.payload.toByteArray());
        if (!again || *again != origin.payload)
            std::abort(); // the writer's seed read and written again is not what it holds
    }
    return 0;
}
