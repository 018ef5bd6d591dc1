#include "Corvalin/ObjectStream/StreamEncoder.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/StreamCoding.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cstring>

namespace QY5 {

namespace {

/// The encoder hands its sink blocks of about this size.
constexpr std::size_t streamEncoderBlock = 0x8000;
/// Room behind twice the block for a record's head and a fixed value coded without a check.
constexpr std::size_t streamEncoderSlack = 64;

int streamEncoderTextLength(const char16_t *text)
{
    int length = 0;
    while (text[length])
        ++length;
    return length;
}

/// A fixed value of `Size` bytes at `out` (zeros without data); `Size`.
template <std::size_t Size> std::size_t streamEncoderFixed(char *out, const void *data)
{
    if (data)
        std::memcpy(out, data, Size);
    else
        std::memset(out, 0, Size);
    return Size;
}

} // namespace

CStreamEncoder::CStreamEncoder(IStreamSink *sink)
    : m_sink(sink)
    // Not zeroed: only the bytes written are ever read (an encoder is made for every object a
    // deletion keeps, so zeroing 64 KB each time costs more than the writing).
    , m_pending(std::make_unique_for_overwrite<char[]>(2 * streamEncoderBlock + streamEncoderSlack))
{}

// Declared inline here, where every caller is: the coding of almost every var-int.
inline void CStreamEncoder::putUnchecked(std::int64_t value)
{
    if (!IsVarIntCodable(value)) {
        m_error = errorUncodable;
        return;
    }
    m_used += CodeVarInt(m_pending.get() + m_used, value);
}

void CStreamEncoder::BeginRecord(std::int64_t classId, std::int64_t id)
{
    if (m_error != 0)
        return;
    if (!IsVarIntCodable(classId) || !IsVarIntCodable(id)) {
        m_error = errorUncodable;
        return;
    }
    char *out = m_pending.get() + m_used;
    const std::size_t head = CodeVarInt(out, classId);
    m_used += head + CodeVarInt(out + head, id);
    if (m_used >= streamEncoderBlock)
        Flush();
}

void CStreamEncoder::EndRecord()
{
    if (m_error != 0)
        return;
    m_pending[m_used] = char(0xC0); // the var-int -1, twice
    m_pending[m_used + 1] = char(0xC0);
    m_used += 2;
    if (m_used >= streamEncoderBlock)
        Flush();
}

void CStreamEncoder::put(std::int64_t value)
{
    if (m_error != 0)
        return;
    putUnchecked(value);
    if (m_used >= streamEncoderBlock)
        Flush();
}

void CStreamEncoder::putBytes(const void *data, std::size_t length)
{
    if (m_error != 0 || length == 0)
        return;
    if (length >= streamEncoderBlock) {
        Flush();
        if (m_error == 0 && (!m_sink || !m_sink->WriteBytes(data, long(length))))
            m_error = kvx::prWriteFailed;
        return;
    }
    std::memcpy(m_pending.get() + m_used, data, length);
    m_used += length;
    if (m_used >= streamEncoderBlock)
        Flush();
}

void CStreamEncoder::putNarrow(const char16_t *text, std::size_t length)
{
    if (m_error != 0)
        return;
    if (length >= streamEncoderBlock) {
        m_narrow.assign(text, text + length); // each unit fits in one byte
        putBytes(m_narrow.data(), length);
        return;
    }
    char *out = m_pending.get() + m_used;
    for (std::size_t i = 0; i < length; ++i)
        out[i] = char(text[i]);
    m_used += length;
    if (m_used >= streamEncoderBlock)
        Flush();
}

bool CStreamEncoder::putNarrowText(int tag, const char16_t *text, std::size_t length)
{
    if (length >= streamEncoderBlock) {
        const auto narrow = [](char16_t unit) { return unit <= 0x00FF; };
        if (!std::all_of(text, text + length, narrow))
            return false;
        put(std::int64_t((tag & ~0x0F) | narrowTextType) - storedTagOffset);
        put(std::int64_t(length) - storedLengthOffset);
        putNarrow(text, length);
        return true;
    }
    // A shorter text is coded in one pass behind what is gathered (the block has room for a
    // head and a block's bytes behind a block not yet full): its head, then its units one byte
    // each while they are checked; a unit above one byte takes it all back.
    const std::size_t before = m_used;
    putUnchecked(std::int64_t((tag & ~0x0F) | narrowTextType) - storedTagOffset);
    putUnchecked(std::int64_t(length) - storedLengthOffset);
    char *out = m_pending.get() + m_used;
    char16_t units = 0;
    for (std::size_t i = 0; i < length; ++i) {
        units |= text[i];
        out[i] = char(text[i]);
    }
    if (units > 0x00FF) {
        m_used = before;
        return false;
    }
    m_used += length;
    if (m_used >= streamEncoderBlock)
        Flush();
    return true;
}

void CStreamEncoder::BeginKeeping()
{
    m_keptFrom = m_used;
    m_keptFlushes = m_flushes;
}

bool CStreamEncoder::EndKeeping(std::string &kept)
{
    if (m_error != 0 || m_flushes != m_keptFlushes || m_used < m_keptFrom)
        return false;
    kept.assign(m_pending.get() + m_keptFrom, m_used - m_keptFrom);
    return true;
}

void CStreamEncoder::Flush()
{
    if (m_used == 0)
        return;
    ++m_flushes;
    if (m_error == 0 && (!m_sink || !m_sink->WriteBytes(m_pending.get(), long(m_used))))
        m_error = kvx::prWriteFailed;
    m_used = 0;
}

void CStreamEncoder::Property(int tag, const void *data, int count)
{
    if (m_error != 0)
        return;
    if (tag == kvx::endOfAttributesTag) {
        m_pending[m_used] = char(0xFF); // the stored tag: the var-int -64
        if (++m_used >= streamEncoderBlock)
            Flush();
        return;
    }
    const int type = tag & 0x0F;
    // Structural tags are no part of the stored form; the stream's type 11 is its narrow text.
    // A tag not below zero is stored above the lowest var-int.
    const std::int64_t storedTag = std::int64_t(tag) - storedTagOffset;
    if (tag < 0 || type == narrowTextType || storedTag > varIntHighest) {
        m_error = errorUncodable;
        return;
    }
    if (type == 3) {
        const auto *text = static_cast<const char16_t *>(data);
        if (count <= 0)
            count = text ? streamEncoderTextLength(text) : 0;
        if (count > 0 && putNarrowText(tag, text, std::size_t(count)))
            return;
    }
    // A fixed value comes whole behind what is gathered (the block has room for a record's
    // head and a value behind a full block), and the block is handed on once after it.
    char *out = m_pending.get() + m_used;
    std::size_t used = CodeVarInt(out, storedTag);
    switch (type) {
    case 10: {
        std::int32_t value = 0;
        if (data)
            std::memcpy(&value, data, sizeof value);
        if (!IsVarIntCodable(value)) {
            m_error = errorUncodable;
            return;
        }
        used += CodeVarInt(out + used, value);
        break;
    }
    case 0:
        used += streamEncoderFixed<1>(out + used, data);
        break;
    case 2:
        used += streamEncoderFixed<2>(out + used, data);
        break;
    case 4:
        used += streamEncoderFixed<4>(out + used, data);
        break;
    case 6:
    case 8:
        used += streamEncoderFixed<8>(out + used, data);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
        break;
    default: {
        // A counted value: its length in bytes, then its bytes; one shorter than a block
        // comes whole behind its head, as a fixed value does.
        const int size = StreamElementSize(type);
        const std::int64_t length = std::int64_t(count < 0 ? 0 : count) * size;
        if (length < std::int64_t(streamEncoderBlock) && (data || length == 0)) {
            used += CodeVarInt(out + used, length - storedLengthOffset);
            if (length > 0)
                std::memcpy(out + used, data, std::size_t(length));
            m_used += used + std::size_t(length);
            if (m_used >= streamEncoderBlock)
                Flush();
            return;
        }
        m_used += used;
        put(length - storedLengthOffset);
        if (length && !data)
            m_error = errorUncodable; // a count without its data
        else
            putBytes(data, std::size_t(length));
        return;
    }
    }
    m_used += used;
    if (m_used >= streamEncoderBlock)
        Flush();
}

} // namespace QY5
