#pragma once
// Byte sinks for the benchmarks that save: one counts what it is given and keeps nothing (a
// file would not stay in memory either), one keeps it.

#include "Corvalin/Boundary/XSaveBytes.h"

#include <QByteArray>

namespace kvx::bench {

struct CountingSink final : XSaveBytes
{
    bool Write(long count, const void *) override
    {
        bytes += count;
        return true;
    }
    bool Close(int) override { return true; }
    long long bytes = 0;
};

struct KeepingSink final : XSaveBytes
{
    bool Write(long count, const void *data) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return true; }
    QByteArray bytes;
};

} // namespace kvx::bench
