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

} // namespace

CStreamEncoder::CStreamEncoder(IStreamSink *sink)
    : m_sink(sink)
    , m_pending(std::make_unique<char[]>(2 * streamEncoderBlock + streamEncoderSlack))
{}

// Declared inline here, where every caller is: the coding of almost every var-int.
inline void CStreamEncoder::putUnchecked(std::int64_t value)
{
    if (!IsVarIntCodable(value)) {
        m_error = errorUncodable;
        return;
    }
    // The forms of AppendVarInt (StreamCoding.h), written straight into the block.
    char *out = m_pending.get() + m_used;
    if (value < 0) {
        out[0] = char(0xC0 | (-1 - value));
        m_used += 1;
    } else if (value <= 0x3FFF) {
        out[0] = char(0x80 | (value >> 8));
        out[1] = char(value & 0xFF);
        m_used += 2;
    } else {
        const std::uint32_t offset = std::uint32_t(value - 0x4000);
        out[0] = char(offset >> 24);
        out[1] = char((offset >> 16) & 0xFF);
        out[2] = char((offset >> 8) & 0xFF);
        out[3] = char(offset & 0xFF);
        m_used += 4;
    }
}

void CStreamEncoder::BeginRecord(std::int64_t classId, std::int64_t id)
{
    if (m_error != 0)
        return;
    putUnchecked(classId);
    putUnchecked(id);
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

void CStreamEncoder::Flush()
{
    if (m_used == 0)
        return;
    if (m_error == 0 && (!m_sink || !m_sink->WriteBytes(m_pending.get(), long(m_used))))
        m_error = kvx::prWriteFailed;
    m_used = 0;
}

void CStreamEncoder::Property(int tag, const void *data, int count)
{
    if (m_error != 0)
        return;
    if (tag == kvx::endOfAttributesTag) {
        put(std::int64_t(kvx::endOfAttributesTag) - storedTagOffset); // 0xFF
        return;
    }
    int type = tag & 0x0F;
    // Structural tags are no part of the stored form; the stream's type 11 is its narrow text.
    if (tag < 0 || type == narrowTextType) {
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
    putUnchecked(std::int64_t(tag) - storedTagOffset);
    if (type == 10) {
        std::int32_t value = 0;
        if (data)
            std::memcpy(&value, data, sizeof value);
        putUnchecked(value);
    } else if (type < firstValuelessType && !StreamTypeIsCounted(type)) {
        const std::size_t size = std::size_t(StreamElementSize(type));
        if (data)
            std::memcpy(m_pending.get() + m_used, data, size);
        else
            std::memset(m_pending.get() + m_used, 0, size);
        m_used += size;
    }
    if (type == 10 || type >= firstValuelessType || !StreamTypeIsCounted(type)) {
        if (m_used >= streamEncoderBlock)
            Flush();
        return;
    }
    const int size = StreamElementSize(type);
    const std::int64_t length = std::int64_t(count < 0 ? 0 : count) * size;
    put(length - storedLengthOffset);
    if (length && !data)
        m_error = errorUncodable; // a count without its data
    else
        putBytes(data, std::size_t(length));
}

} // namespace QY5
