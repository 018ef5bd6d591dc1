#pragma once

// ZTX::CRecordStream: the writing side of a chart record stream (RecordCheck.h). Every byte
// before the trailer goes through WriteSummed, which hands it to the save filter and adds it
// to the running check. Each primitive answers true when all its bytes reached the sink.
//
// A refused write lets the filter go: every later primitive fails, and so does the trailer,
// which is how the writer learns of it. A record that its 16-bit length word cannot hold
// (more than 65,535 data bytes, not written in chunks) is refused the same way before any of
// its bytes is written: cutting the length would make every record after it unreadable.

#include "Corvalin/ChartFile/RecordCheck.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringView>

#include <cstdint>

class XSaveFilter;

namespace sm {
class IStream;
}

namespace ZTX {

class CRecordStream
{
public:
    /// The data of one embedded-copy or picture chunk at most.
    static constexpr std::uint32_t chunkSize = 65280;

    explicit CRecordStream(XSaveFilter *sink);
    ~CRecordStream();
    CRecordStream(const CRecordStream &) = delete;
    CRecordStream &operator=(const CRecordStream &) = delete;

    /// Resets the check and writes the magic.
    bool Begin();
    /// Writes the trailer for the check as it stands (not itself summed), then counts it.
    bool End();

    bool WriteSummed(const void *bytes, std::uint32_t count);
    /// A group marker: the tag word alone.
    bool WriteMarker(std::uint16_t tag);
    /// Tag, length and `length` data bytes; refused above 65,535.
    bool WriteRecord(std::uint16_t tag, const void *data, std::uint32_t length);
    /// A text record of narrow text (null counts as empty): its bytes and a NUL.
    bool WriteTextRecord(std::uint16_t tag, const char *text);
    bool WriteValue16(std::uint16_t tag, std::uint16_t value);
    bool WriteValue32(std::uint16_t tag, std::uint32_t value);
    bool WriteValue64(std::uint16_t tag, std::uint64_t value);
    /// A text record of `text` (its first `count` characters; 0 for all) in `codePage`
    /// (0: the ANSI code page).
    bool WriteText(std::uint16_t tag, QStringView text, int count = 0, unsigned codePage = 0);

    /// `size` bytes of `stream`, from its start, as data records `tag` of at most 65,280
    /// bytes each (an empty stream writes none). A stream that yields fewer bytes than it
    /// should fails the stream: a copy cut short must not pass for a whole one.
    bool WriteStreamChunks(std::uint16_t tag, sm::IStream &stream, std::uint64_t size);
    /// `size` bytes of a picture's `stream` as picture chunk records 0x0085 (16 fixed bytes:
    /// the chunk's length at 2, the number of chunks in the first record at 4, `format` at
    /// 6, `width` and `height` at 12 and 14; the chunk as tail). Fails like WriteStreamChunks.
    bool WritePictureChunks(sm::IStream &stream, std::uint64_t size, std::uint16_t format,
                            std::uint16_t width, std::uint16_t height);

    /// Lets the sink go because a record could not be written whole: the save fails.
    void Refuse();
    /// Whether the sink is still held (nothing failed or was refused).
    bool Holds() const;
    const CRunningCheck &Check() const { return m_check; }

private:
    /// Reads the next `count` bytes of `stream`; false when it yields fewer.
    bool readChunk(sm::IStream &stream, char *buffer, std::uint32_t count);
    /// Reads `stream` from its start in chunks of at most the chunk size and hands each to
    /// `sendChunk(chunk, count, offset)`; refuses the stream when it yields too few bytes.
    template <typename Emit>
    bool forEachChunk(sm::IStream &stream, std::uint64_t size, Emit sendChunk);

    kvx::XPtr<XSaveFilter> m_sink;
    CRunningCheck m_check;
    QByteArray m_chunk; ///< the one buffer chunks are copied through
};

} // namespace ZTX
