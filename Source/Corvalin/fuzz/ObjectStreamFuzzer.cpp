// Feeds arbitrary bytes to the object-stream decoder and the load storage, into a new project.
// Invariants: the result is 0, 11, 121 or 180; when it is 0, the project written again and
// read into another new project writes the same bytes once more (what was read is stable), and
// what the model wrote holds no record the storage refuses as damaged; nothing escapes as an
// exception.

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "FuzzProject.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

struct ObjectStreamFuzzSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override
    {
        bytes.append(static_cast<const char *>(data), length);
        return true;
    }
    QByteArray bytes;
};

/// The decoder's result; `damaged` tells whether the storage refused a record as damaged.
int objectStreamFuzzRead(kvx::CProject &project, const QByteArray &bytes, bool &damaged)
{
    project.BeginBatch();
    project.Clear();
    int result = 180;
    {
        kvx::XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(&project));
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(bytes);
        try {
            result = QY5::DecodeObjectStream(buffer, *storage);
        } catch (int) {
            result = 121;
        }
        damaged = storage->RecordError().has_value();
    }
    project.EndBatch();
    return result;
}

QByteArray objectStreamFuzzWrite(kvx::CProject &project)
{
    ObjectStreamFuzzSink sink;
    kvx::CStdMarkedOverseer overseer(&project);
    kvx::XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
    int error = 0;
    if (!storage->Save(&error))
        std::abort(); // a project that was read can always be written
    return sink.bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    bool damaged = false;
    const int result = objectStreamFuzzRead(*project, input, damaged);
    if (result != 0 && result != 11 && result != 121 && result != 180)
        std::abort();
    if (result != 0)
        return 0;
    const QByteArray first = objectStreamFuzzWrite(*project);
    kvx::XPtr<kvx::CProject> second = kvx::fuzz_support::NewAttachedProject();
    if (objectStreamFuzzRead(*second, first, damaged) != 0 || damaged)
        std::abort();
    kvx::XPtr<kvx::CProject> third = kvx::fuzz_support::NewAttachedProject();
    const QByteArray again = objectStreamFuzzWrite(*second);
    if (objectStreamFuzzRead(*third, again, damaged) != 0 || damaged ||
        objectStreamFuzzWrite(*third) != again)
        std::abort();
    return 0;
}
