#include "Smorvale/Compression/StreamResult.h"
#include "Smorvale/Compression/StreamWork_p.h"
#include "Smorvale/Streams/MemoryStream.h"
#include "Smorvale/Streams/Stream.h"

#include <algorithm>
#include <utility>

namespace sm::detail {

namespace {

// Pieces moved per read or write call; large enough that the calls cost nothing next to
// the transformation, small enough to bound a storage layer's own buffers.
constexpr qint64 kPieceSize = qint64(1) << 20;

bool writeAll(IStream &stream, QByteArrayView bytes)
{
    if (!stream.seek(0, IStream::SeekOrigin::Begin))
        return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 piece = std::min(kPieceSize, bytes.size() - done);
        if (stream.write(bytes.data() + done, piece) != piece)
            return false;
        done += piece;
    }
    return stream.setSize(static_cast<std::uint64_t>(bytes.size()));
}

} // namespace

int stageStream(IStream &stream, QByteArray &content)
{
    const std::int64_t size = stream.sizeBySeekingToEnd();
    if (size < 0)
        return kStreamFailed;
    if (size == 0 || size >= kStreamSizeLimit)
        return kStreamEmptyOrTooLarge;
    // A memory stream's bytes are shared as they are: copying a chart stream of a hundred
    // megabytes costs as much as a good part of its decompression.
    if (auto *memory = dynamic_cast<CMemoryStream *>(&stream)) {
        content = memory->data();
        return kStreamDone;
    }
    if (!stream.seek(0, IStream::SeekOrigin::Begin))
        return kStreamFailed;
    content = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 piece = std::min(kPieceSize, size - done);
        const std::int64_t got = stream.read(content.data() + done, piece);
        // A stream that ends before the size it reported cannot be staged faithfully.
        if (got <= 0 || got > piece)
            return kStreamFailed;
        done += got;
    }
    return kStreamDone;
}

bool replaceContent(IStream &stream, QByteArray replacement, QByteArrayView original)
{
    // The result becomes a memory stream's buffer as it is; nothing can fail there.
    if (auto *memory = dynamic_cast<CMemoryStream *>(&stream)) {
        memory->replaceData(std::move(replacement));
        return true;
    }
    bool written = false;
    try {
        written = writeAll(stream, replacement);
    } catch (...) {
        written = false;
    }
    if (written)
        return true;
    try {
        writeAll(stream, original);
    } catch (...) {
        // Nothing more can be done for a stream that fails both ways.
    }
    return false;
}

} // namespace sm::detail
