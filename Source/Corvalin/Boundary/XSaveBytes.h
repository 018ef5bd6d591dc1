#pragma once

// XSaveBytes: the byte sink every writer of a chart format writes through, either as a plain
// byte sequence or into a compound file's storage (never both). Nothing is thrown: failures
// are kept in the sink's error word and show in the answers.

#include "Corvalin/Boundary/XReadBytes.h"

class XSaveBytes
{
public:
    virtual ~XSaveBytes() = default;

    /// Makes the sink a compound file and hands out its root storage (a new handle). The base
    /// has none: it empties `storage` (when given) and answers false.
    virtual bool CreateStorage(zt::platform::Storage *storage);
    /// Appends `count` bytes; true when written without error.
    virtual bool Write(long count, const void *data) = 0;
    /// Ends the writing; `code` is recorded when nothing failed before. True when no error is
    /// recorded (for a file: the new content is in place).
    virtual bool Close(int code) = 0;
};
