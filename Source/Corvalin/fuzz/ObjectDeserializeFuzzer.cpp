// Feeds arbitrary bytes to the object reader, under a project that holds a scenario made for
// the purpose (the fixture holder). Invariants: Deserialize answers 0, 11, 121 or 180 and never
// throws; when it answers 0 and made or filled an object, that object stores itself again and
// the stored bytes read once more into the same holder answer 0. A seed the object writer
// stored from a generated organisation's scenario (Common/FuzzSupport/SeedOrigin.h) reads into
// a new holder and stores again as the bytes its maker recorded (fuzz/WrittenSeeds.h): what a
// read dropped would be missing from them.

#include "Common/FuzzSupport/SeedOrigin.h"
#include "FuzzProject.h"
#include "WrittenSeeds.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kvx::fuzz_support;
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    if (origin.payload.size() > 1 << 16)
        return 0;
    DeserializeTarget target;
    if (!target.holder)
        std::abort();
    kvx::XPtr<kvx::XObjectReader> reader;
    if (!kvx::CreateObjectReader(&reader))
        std::abort();
    int result = -1;
    try {
        result = reader->Deserialize(target.Holder(), origin.payload.data(),
                                     long(origin.payload.size()));
    } catch (...) {
        std::abort();
    }
    if (result != 0 && result != 11 && result != 121 && result != 180)
        std::abort();
    if (origin.present && origin.intact) {
        // The holder keeps content of its own beside what the seed gives it: the round is no
        // fixed point, and the seed names the digest of what it gives.
        const std::optional<QByteArray> again = DeserializeRound(origin.payload.toByteArray());
        if (!again || zt::fuzz::seedOriginDigest(*again) !=
                          WrittenSeedParameters::RoundDigestOf(origin.parameters))
            std::abort(); // the writer's seed read and stored again is not what it was
    }
    if (result != 0)
        return 0;
    const std::optional<QByteArray> stored = DeserializeStore(target.Holder());
    if (!stored)
        std::abort();
    if (reader->Deserialize(target.Holder(), stored->constData(), long(stored->size())) != 0)
        std::abort();
    return 0;
}
