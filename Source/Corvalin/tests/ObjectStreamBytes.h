#pragma once

// A whole project written as its object stream into bytes (what a viewer file or a chart
// file's copy holds), as the object-stream tests compare it, the byte sink that keeps what the
// encoder gives it, and bytes read back into a project.

#include "Corvalin/ObjectStream/SaveStorage.h"

#include <QByteArray>

namespace kvx {
class CDataUnknown;
class CProject;
class IMarkedOverseer;
}

namespace kvx::test::object_stream {

struct BytesSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override;
    QByteArray bytes;
};

/// `project` saved whole through the object stream's save with the standard mark pass; the
/// save is expected to succeed.
QByteArray WrittenStream(CProject &project);

/// The object stream's save run with `overseer`'s mark pass: the whole project it names, or,
/// with `scope`, that object's tree alone as an object's serializer writes it. The save is
/// expected to succeed.
QByteArray WrittenStreamWith(IMarkedOverseer &overseer, CDataUnknown *scope = nullptr);

/// Reads `bytes` into `project`, emptied first; in one batch (nothing recorded) unless not.
/// Answers the decoder's result.
int ReadStreamInto(CProject &project, const QByteArray &bytes, bool inBatch = true);

} // namespace kvx::test::object_stream
