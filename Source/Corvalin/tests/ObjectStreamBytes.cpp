#include "ObjectStreamBytes.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/Project/Project.h"

#include <gtest/gtest.h>

namespace kvx::test::object_stream {

bool BytesSink::WriteBytes(const void *data, long length)
{
    bytes.append(static_cast<const char *>(data), length);
    return true;
}

QByteArray WrittenStream(CProject &project)
{
    CStdMarkedOverseer overseer(&project);
    return WrittenStreamWith(overseer);
}

QByteArray WrittenStreamWith(IMarkedOverseer &overseer, CDataUnknown *scope)
{
    BytesSink sink;
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget(), scope));
    int result = -1;
    EXPECT_TRUE(storage->Save(&result));
    EXPECT_EQ(result, 0);
    return sink.bytes;
}

int ReadStreamInto(CProject &project, const QByteArray &bytes, bool inBatch)
{
    if (inBatch)
        project.BeginBatch();
    project.Clear();
    int result = -1;
    {
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(&project));
        QY5::CLoadBuffer buffer;
        buffer.SetBlock(bytes);
        result = QY5::DecodeObjectStream(buffer, *storage);
    }
    if (inBatch)
        project.EndBatch();
    return result;
}

} // namespace kvx::test::object_stream
