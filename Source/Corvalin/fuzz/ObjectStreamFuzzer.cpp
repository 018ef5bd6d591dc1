// Feeds arbitrary bytes to the object-stream decoder and the load storage, into a new project.
// Invariants: the result is 0, 11, 121 or 180; when it is 0, the project written again and
// read into another new project writes the same bytes once more (what was read is stable), and
// what the model wrote holds no record the storage refuses as damaged; nothing escapes as an
// exception. A seed the save storage wrote from a generated organisation
// (Common/FuzzSupport/SeedOrigin.h) reads and writes again as the same bytes
// (fuzz/WrittenSeeds.h): what a read dropped would be missing from them.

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
    const QByteArray input = origin.payload.toByteArray();
    kvx::XPtr<kvx::CProject> project = NewAttachedProject();
    bool damaged = false;
    const int result = ObjectStreamRead(*project, input, damaged);
    if (result != 0 && result != 11 && result != 121 && result != 180)
        std::abort();
    if (origin.present && origin.intact && ObjectStreamRound(input) != input)
        std::abort(); // the writer's seed read and written again is not the stream it is
    if (result != 0)
        return 0;
    const std::optional<QByteArray> first = ObjectStreamWrite(*project);
    if (!first)
        std::abort(); // a project that was read can always be written
    kvx::XPtr<kvx::CProject> second = NewAttachedProject();
    if (ObjectStreamRead(*second, *first, damaged) != 0 || damaged)
        std::abort();
    kvx::XPtr<kvx::CProject> third = NewAttachedProject();
    const std::optional<QByteArray> again = ObjectStreamWrite(*second);
    if (!again || ObjectStreamRead(*third, *again, damaged) != 0 || damaged ||
        ObjectStreamWrite(*third) != again)
        std::abort();
    return 0;
}
