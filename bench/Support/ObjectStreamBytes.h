#pragma once
// A project's object stream written into memory, as a viewer file's payload is written, and a
// digest of it past the project's record, whose time stamps differ from run to run: streams
// written by two builds compare by the digest.

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Project/Project.h"

#include <QByteArray>

namespace kvx::bench {

struct StreamKeepingSink final : QY5::IStreamSink
{
    bool WriteBytes(const void *data, long length) override
    {
        bytes.append(static_cast<const char *>(data), length);
        return true;
    }
    QByteArray bytes;
};

/// The project's object stream, or an empty array when the save walk fails.
inline QByteArray WrittenObjectStream(CProject &project, qsizetype reserve = 0)
{
    StreamKeepingSink sink;
    if (reserve > 0)
        sink.bytes.reserve(reserve);
    CStdMarkedOverseer overseer(&project);
    XPtr<QY5::CSaveStorage> storage;
    storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
    int error = 0;
    storage->Save(&error);
    return error == 0 ? sink.bytes : QByteArray();
}

/// A 64-bit FNV-1a digest of `bytes` past the first 64, where the project's record carries its
/// time stamps.
inline unsigned long long ObjectStreamDigest(const QByteArray &bytes)
{
    unsigned long long hash = 14695981039346656037ull;
    for (qsizetype at = 64; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 1099511628211ull;
    return hash;
}

} // namespace kvx::bench
