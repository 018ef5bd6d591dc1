#include "Smorvale/Compression/StreamCompression.h"

#include "Smorvale/Compression/StreamWork_p.h"
#include "Smorvale/Streams/Stream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace sm {

namespace {

constexpr std::array<char, 10> kStoredHeader = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, 11};

// zlib counts in 32-bit units: input and output are handed over in pieces no larger.
constexpr std::uint64_t kZlibPiece = std::uint64_t(1) << 30;

enum GzipFlags : unsigned char {
    kFlagHeaderCrc = 0x02,
    kFlagExtra = 0x04,
    kFlagName = 0x08,
    kFlagComment = 0x10,
    kFlagsReserved = 0xe0,
};

/// Offset of the deflate data after a gzip header, or -1 when the header is not one the
/// reader takes.
qsizetype deflateDataOffset(QByteArrayView in)
{
    if (in.size() < 10)
        return -1;
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(in[i]); };
    if (byteAt(2) != Z_DEFLATED)
        return -1;
    const unsigned char flags = byteAt(3);
    if (flags & kFlagsReserved)
        return -1;
    qsizetype offset = 10;
    if (flags & kFlagExtra) {
        if (in.size() - offset < 2)
            return -1;
        const qsizetype extraLength = byteAt(offset) | (qsizetype(byteAt(offset + 1)) << 8);
        offset += 2;
        if (in.size() - offset < extraLength)
            return -1;
        offset += extraLength;
    }
    for (const unsigned char flag : {kFlagName, kFlagComment}) {
        if (!(flags & flag))
            continue;
        const qsizetype end = in.indexOf('\0', offset);
        if (end < 0)
            return -1;
        offset = end + 1;
    }
    if (flags & kFlagHeaderCrc) {
        if (in.size() - offset < 2)
            return -1;
        offset += 2;
    }
    // A header with no deflate data after it holds no content.
    if (offset >= in.size())
        return -1;
    return offset;
}

} // namespace

bool deflateToStoredForm(QByteArrayView content, QByteArray &storedForm)
{
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    struct EndDeflate
    {
        z_stream *zs;
        ~EndDeflate() { deflateEnd(zs); }
    } endDeflate{&zs};

    // Room for the worst case, plus the flush marker, so that one buffer usually does.
    const std::uint64_t bound =
        deflateBound(&zs, static_cast<uLong>(content.size())) + kStoredHeader.size() + 64;
    QByteArray out(static_cast<qsizetype>(bound), Qt::Uninitialized);
    std::memcpy(out.data(), kStoredHeader.data(), kStoredHeader.size());
    qsizetype produced = kStoredHeader.size();

    const auto *next = reinterpret_cast<const Bytef *>(content.data());
    std::uint64_t remaining = static_cast<std::uint64_t>(content.size());
    for (;;) {
        if (zs.avail_in == 0 && remaining > 0) {
            const auto piece = std::min(remaining, kZlibPiece);
            zs.next_in = const_cast<Bytef *>(next);
            zs.avail_in = static_cast<uInt>(piece);
            next += piece;
            remaining -= piece;
        }
        if (produced == out.size())
            out.resize(out.size() + std::max<qsizetype>(out.size() / 2, 4096));
        const auto room = std::min<std::uint64_t>(out.size() - produced, kZlibPiece);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(room);
        // The last piece of input goes in with the full flush; nothing closes the stream.
        const int flush = remaining == 0 ? Z_FULL_FLUSH : Z_NO_FLUSH;
        const int result = deflate(&zs, flush);
        produced += static_cast<qsizetype>(room - zs.avail_out);
        if (result != Z_OK && result != Z_BUF_ERROR)
            return false;
        if (flush == Z_FULL_FLUSH && zs.avail_in == 0 && zs.avail_out != 0)
            break;
    }
    out.truncate(produced);
    storedForm = std::move(out);
    return true;
}

InflateOutcome inflateStoredForm(QByteArrayView in, std::uint64_t maxOutput)
{
    using Status = InflateOutcome::Status;
    InflateOutcome outcome;
    if (in.size() < 2 || static_cast<unsigned char>(in[0]) != 0x1f ||
        static_cast<unsigned char>(in[1]) != 0x8b) {
        outcome.status = Status::NotCompressed;
        return outcome;
    }
    const qsizetype offset = deflateDataOffset(in);
    if (offset < 0) {
        outcome.status = Status::BadHeader;
        return outcome;
    }

    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
        outcome.status = Status::OutOfMemory;
        return outcome;
    }
    struct EndInflate
    {
        z_stream *zs;
        ~EndInflate() { inflateEnd(zs); }
    } endInflate{&zs};

    // The buffer may hold one byte more than allowed: that byte proves the content too big.
    const std::uint64_t bufferLimit = std::min<std::uint64_t>(
        maxOutput + 1, static_cast<std::uint64_t>(std::numeric_limits<qsizetype>::max() / 4));
    QByteArray out;
    std::uint64_t produced = 0;
    const auto *next = reinterpret_cast<const Bytef *>(in.data() + offset);
    std::uint64_t remaining = static_cast<std::uint64_t>(in.size() - offset);

    for (;;) {
        if (zs.avail_in == 0 && remaining > 0) {
            const auto piece = std::min(remaining, kZlibPiece);
            zs.next_in = const_cast<Bytef *>(next);
            zs.avail_in = static_cast<uInt>(piece);
            next += piece;
            remaining -= piece;
        }
        if (produced == static_cast<std::uint64_t>(out.size())) {
            if (produced >= bufferLimit) {
                outcome.status = Status::TooLarge;
                return outcome;
            }
            const std::uint64_t wanted = std::max<std::uint64_t>(
                {produced * 2, std::uint64_t(64) << 10, static_cast<std::uint64_t>(in.size()) * 4});
            out.resize(static_cast<qsizetype>(std::min(wanted, bufferLimit)));
        }
        const auto room =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(out.size()) - produced, kZlibPiece);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(room);
        const int result = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (produced > maxOutput) {
            outcome.status = Status::TooLarge;
            return outcome;
        }
        if (result == Z_STREAM_END)
            break; // a trailer or anything after the deflate data is not looked at
        if (result == Z_MEM_ERROR) {
            outcome.status = Status::OutOfMemory;
            return outcome;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) {
            outcome.status = Status::CorruptData;
            return outcome;
        }
        // The stored form has no final block: its content ends with the input.
        if (zs.avail_in == 0 && remaining == 0 && zs.avail_out != 0)
            break;
    }
    out.truncate(static_cast<qsizetype>(produced));
    outcome.output = std::move(out);
    outcome.status = Status::Inflated;
    return outcome;
}

int compressStream(IStream &stream, int mode, std::uint64_t maxDecompressedSize)
{
    try {
        QByteArray content;
        const int staged = detail::stageStream(stream, content);
        if (staged != kStreamDone)
            return staged;
        if (mode == kCompress) {
            QByteArray storedForm;
            if (!deflateToStoredForm(content, storedForm))
                return kStreamFailed;
            return detail::replaceContent(stream, std::move(storedForm), content) ? kStreamDone
                                                                                  : kStreamFailed;
        }
        if (mode == kDecompress) {
            // Inflated straight into the buffer that a memory stream then keeps.
            InflateOutcome outcome = inflateStoredForm(content, maxDecompressedSize);
            switch (outcome.status) {
            case InflateOutcome::Status::NotCompressed:
                return kStreamDone; // the content is already what it should be
            case InflateOutcome::Status::Inflated:
                return detail::replaceContent(stream, std::move(outcome.output), content)
                           ? kStreamDone
                           : kStreamFailed;
            default:
                return kStreamFailed;
            }
        }
        return kStreamFailed;
    } catch (...) {
        // Staging and transforming never write to the stream, and writing back restores
        // the original on failure: the stream keeps its content.
        return kStreamFailed;
    }
}

} // namespace sm

int XCompressStream(sm::IStream *stream, int mode)
{
    if (!stream)
        return sm::kStreamFailed;
    return sm::compressStream(*stream, mode);
}
