#include "Corvalin/Boundary/Ascii85.h"

#include <cstring>

namespace nsPID {

namespace {
constexpr std::uint32_t kAscii85Base = 85;
constexpr int kAscii85FirstDigit = 33;
} // namespace

void CAscii85::Encode()
{
    for (;;) {
        std::uint32_t value = 0;
        int count = 0;
        while (count < 4) {
            const int next = NextInput();
            if (next < 0)
                break;
            value = value << 8 | std::uint32_t(next & 0xFF);
            ++count;
        }
        if (count == 0)
            return;
        if (count == 4 && value == 0) {
            PutOutput('z');
            continue;
        }
        char digits[5];
        for (int i = 4; i >= 0; --i) {
            digits[i] = char(kAscii85FirstDigit + int(value % kAscii85Base));
            value /= kAscii85Base;
        }
        const int written = count == 4 ? 5 : count + 1;
        for (int i = 5 - written; i < 5; ++i)
            PutOutput(std::uint8_t(digits[i]));
        if (count < 4)
            return;
    }
}

void CAscii85::Decode()
{
    for (;;) {
        int next = NextInput();
        if (next < 0)
            return;
        if (next == 'z') {
            for (int i = 0; i < 4; ++i)
                PutOutput(0);
            continue;
        }
        std::uint32_t value = std::uint32_t(next - kAscii85FirstDigit);
        int count = 1;
        while (count < 5) {
            next = NextInput();
            if (next < 0)
                break;
            value = value * kAscii85Base + std::uint32_t(next - kAscii85FirstDigit);
            ++count;
        }
        const int bytes = count == 5 ? 4 : count - 1;
        for (int i = bytes - 1; i >= 0; --i)
            PutOutput(std::uint8_t(value >> (8 * i)));
        if (count < 5)
            return;
    }
}

CAscii85String::CAscii85String(const std::uint8_t *input, long inputLength,
                               std::uint8_t *output, long outputCapacity)
    : m_input(input)
    , m_inLength(input && inputLength > 0 ? inputLength : 0)
    , m_output(output)
    , m_outCapacity(output && outputCapacity > 0 ? outputCapacity : 0)
{}

int CAscii85String::NextInput()
{
    return m_inPosition < m_inLength ? int(m_input[m_inPosition++]) : -1;
}

void CAscii85String::PutOutput(std::uint8_t byte)
{
    if (m_outPosition < m_outCapacity)
        m_output[m_outPosition] = byte;
    ++m_outPosition;
}

bool Ascii85Encode(const std::uint8_t *bytes, long length, QByteArray &text)
{
    if (!bytes || length < 0)
        length = 0;
    const long room = (length + 3) / 4 * 5;
    text = QByteArray(qsizetype(room) + 1, '\0');
    CAscii85String codec(bytes, length, reinterpret_cast<std::uint8_t *>(text.data()), room);
    codec.Encode();
    text.truncate(qsizetype(codec.Stored()));
    return true;
}

long Ascii85Decode(const char *text, long capacity, std::uint8_t *bytes)
{
    const long length = text ? long(std::strlen(text)) : 0;
    if (capacity <= 0) {
        long extended = length;
        for (long i = 0; i < length; ++i)
            if (text[i] == 'z')
                extended += 4;
        const long rest = extended % 5;
        return extended / 5 * 4 + (rest != 0 ? rest - 1 : 0);
    }
    CAscii85String codec(reinterpret_cast<const std::uint8_t *>(text), length, bytes, capacity);
    codec.Decode();
    return codec.Stored();
}

} // namespace nsPID
