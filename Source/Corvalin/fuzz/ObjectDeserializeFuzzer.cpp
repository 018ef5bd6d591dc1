// Feeds arbitrary bytes to the object reader, under a project that holds a scenario made for
// the purpose (the fixture holder). Invariants: Deserialize answers 0, 11, 121 or 180 and never
// throws; when it answers 0 and made or filled an object, that object stores itself again and
// the stored bytes read once more into the same holder answer 0.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/XObjectSerializers.h"
#include "FuzzProject.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    kvx::XPtr<kvx::CDataUnknown> holder;
    project->BeginBatch();
    kvx::CreateChildObject(project.Get(), kvx::ciScenario, &holder, 1);
    project->EndBatch();
    if (!holder)
        std::abort();
    kvx::XPtr<kvx::XObjectReader> reader;
    kvx::XPtr<kvx::XObjectWriter> writer;
    if (!kvx::CreateObjectReader(&reader) || !kvx::CreateObjectWriter(&writer))
        std::abort();
    const auto holderObj = static_cast<kvx::XObject *>(holder.Get());
    int result = -1;
    try {
        result = reader->Deserialize(holderObj, data, long(size));
    } catch (...) {
        std::abort();
    }
    if (result != 0 && result != 11 && result != 121 && result != 180)
        std::abort();
    if (result != 0)
        return 0;
    sm::CMemoryStream stream;
    if (writer->Serialize(holderObj, &stream) != 0)
        std::abort();
    const QByteArray stored = stream.data();
    if (reader->Deserialize(holderObj, stored.constData(), long(stored.size())) != 0)
        std::abort();
    return 0;
}
