#pragma once

// A whole project written as its object stream into bytes (what a viewer file or a chart
// file's copy holds), as the object-stream tests compare it, and the byte sink that keeps
// what the encoder gives it.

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

} // namespace kvx::test::object_stream
