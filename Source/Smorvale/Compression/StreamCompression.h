#pragma once
// Compression of chart streams: deflate inside a gzip frame.
//
// Stored form: the ten gzip header bytes 1F 8B 08 00 00 00 00 00 00 0B, then the raw
// deflate data of the whole content (default level, 15-bit window, memory level 8, default
// strategy) ending with a full flush: byte-aligned, closed by an empty stored block, with
// no final block and no CRC or length trailer. The reader also takes a complete gzip
// member, stops at the end of the deflate data or of the input, and never checks a
// trailer. Content that does not start with the gzip magic is taken as not compressed.

#include "Smorvale/Compression/StreamResult.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>

namespace sm {

class IStream;

/// Decompressed content may not grow past this unless the caller allows more, so that a
/// small crafted stream cannot exhaust memory.
constexpr std::uint64_t kDefaultMaxDecompressedSize = std::uint64_t(1) << 30;

/// The stored form of content; false when zlib fails (out of memory).
bool deflateToStoredForm(QByteArrayView content, QByteArray &storedForm);

struct InflateOutcome
{
    enum class Status {
        Inflated,      ///< output holds the content
        NotCompressed, ///< no gzip magic: the input is the content, output is left empty
        BadHeader,     ///< a gzip header with another method, reserved flags, or cut short
        CorruptData,   ///< the deflate data is invalid
        TooLarge,      ///< the content would pass the allowed size
        OutOfMemory,
    };
    Status status = Status::CorruptData;
    QByteArray output;
};

/// Reads the stored form (or a gzip member) back.
InflateOutcome inflateStoredForm(QByteArrayView storedForm,
                                 std::uint64_t maxOutput = kDefaultMaxDecompressedSize);

/// Compresses (mode kCompress) or decompresses (kDecompress) the stream in place.
/// Answers kStreamDone, kStreamEmptyOrTooLarge, or kStreamFailed with the stream's content
/// as it was (an unknown mode, damaged or oversized compressed data, an error of the
/// stream or an exception while working).
int compressStream(IStream &stream, int mode,
                   std::uint64_t maxDecompressedSize = kDefaultMaxDecompressedSize);

} // namespace sm

extern "C" {
/// The entry point the chart-file reader and writer bind to; see sm::compressStream.
int XCompressStream(sm::IStream *stream, int mode);
}
