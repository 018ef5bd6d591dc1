#pragma once

// XReadBytes: the byte source every reader of a chart format sees its data through. A source
// is either a plain byte sequence read from the start, or a compound file that the format
// opens as a storage; it never offers both. Nothing is thrown: failures are kept in the
// source's error word and show in the answers.

#include <cstdint>

namespace zt::platform {
class Storage;
}

/// Error words of the byte sources and sinks.
enum EByteTransferError : std::uint32_t {
    btNoError = 0,
    btOpenForRead = 2,     ///< the plain file could not be opened for reading
    btCreateForWrite = 5,  ///< the plain file could not be created for writing
    btShortWrite = 29,     ///< fewer bytes were written than asked
    btReadFault = 30,      ///< a read failed, or the rewind did not reach the start
    btShortRead = 38,      ///< the source ended before a read was satisfied (cleared by Close)
    btFlushFailed = 197125,///< the written file could not be made durable and put in place
    btNotUsed = 4306,      ///< nothing opened yet (the value after construction)
};

class XReadBytes
{
public:
    virtual ~XReadBytes() = default;

    /// Hands out the source's storage (a new handle) when it is a compound file. The base has
    /// none: it empties `storage` (when given) and answers false.
    virtual bool GetStorage(zt::platform::Storage *storage);
    /// Reads up to `count` bytes into `buffer`; the number read.
    virtual long Read(long count, void *buffer) = 0;
    /// Ends the reading; `code` is recorded when nothing failed before. True when no error is
    /// recorded.
    virtual bool Close(int code) = 0;
    /// Goes back to the first byte; true when no error is recorded.
    virtual bool Rewind() = 0;
};
