#include "Corvalin/ObjectStream/StreamEncoder.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/ObjectStream/StreamCoding.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace QY5 {

namespace {

/// The encoder hands its sink blocks of about this size.
constexpr int streamEncoderBlock = 0x8000;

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
{
    m_pending.reserve(streamEncoderBlock + 64);
}

void CStreamEncoder::BeginRecord(std::int64_t classId, std::int64_t id)
{
    put(classId);
    put(id);
}

void CStreamEncoder::EndRecord()
{
    put(-1);
    put(-1);
}

void CStreamEncoder::put(std::int64_t value)
{
    if (m_error != 0)
        return;
    if (!AppendVarInt(m_pending, value)) {
        m_error = errorUncodable;
        return;
    }
    if (m_pending.size() >= streamEncoderBlock)
        Flush();
}

void CStreamEncoder::putBytes(const void *data, std::size_t length)
{
    if (m_error != 0 || length == 0)
        return;
    if (length >= std::size_t(streamEncoderBlock)) {
        Flush();
        if (m_error == 0 && (!m_sink || !m_sink->WriteBytes(data, long(length))))
            m_error = kvx::prWriteFailed;
        return;
    }
    m_pending.append(static_cast<const char *>(data), qsizetype(length));
    if (m_pending.size() >= streamEncoderBlock)
        Flush();
}

void CStreamEncoder::Flush()
{
    if (m_pending.isEmpty())
        return;
    if (m_error == 0 &&
        (!m_sink || !m_sink->WriteBytes(m_pending.constData(), long(m_pending.size()))))
        m_error = kvx::prWriteFailed;
    m_pending.clear();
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
        if (count > 0) {
            m_narrow.resize(std::size_t(count));
            bool fits = true;
            for (int i = 0; i < count && fits; ++i) {
                fits = text[i] <= 0x00FF;
                m_narrow[std::size_t(i)] = char(text[i]);
            }
            if (fits) {
                type = narrowTextType;
                tag = (tag & ~0x0F) | narrowTextType;
                data = m_narrow.data();
            }
        }
    }
    put(std::int64_t(tag) - storedTagOffset);
    if (type == 10) {
        std::int32_t value = 0;
        if (data)
            std::memcpy(&value, data, sizeof value);
        put(value);
        return;
    }
    if (type >= firstValuelessType)
        return;
    const int size = StreamElementSize(type);
    if (!StreamTypeIsCounted(type)) {
        const std::uint8_t zeros[8] = {};
        putBytes(data ? data : zeros, std::size_t(size));
        return;
    }
    const std::int64_t length = std::int64_t(count < 0 ? 0 : count) * size;
    put(length - storedLengthOffset);
    if (length && !data)
        m_error = errorUncodable; // a count without its data
    else
        putBytes(data, std::size_t(length));
}

} // namespace QY5
