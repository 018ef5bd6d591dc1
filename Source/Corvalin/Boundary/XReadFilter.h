#pragma once

// XReadFilter: how a reader factory looks at the first bytes of a source before the registry
// commits to a reader, and then reads on without losing them. Note the order of the arguments
// of Read: the buffer first, unlike XReadBytes.

#include "Smorvale/Model/XObj.h"

class QByteArray;

class XReadFilter : public virtual kvx::XObj
{
public:
    /// The bytes still held ahead of the reading position, and their number.
    virtual long Peek(const char **bytes) = 0;
    /// Delivers up to `count` bytes, those held ahead first; the number delivered.
    virtual long Read(void *buffer, long count) = 0;
    /// When every byte of the source is in memory already: `bytes` shares them (nothing is
    /// copied) and `position` is the reading position in them; nothing is consumed. False
    /// for any other source.
    virtual bool SharedBytes(QByteArray & /*bytes*/, long & /*position*/) { return false; }

protected:
    ~XReadFilter() override = default;
};
