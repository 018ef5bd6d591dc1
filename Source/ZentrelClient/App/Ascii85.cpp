#include "ZentrelClient/App/Ascii85.h"

namespace kvx::nsPID {
namespace {

constexpr char kFirstDigit = '!';
constexpr char kZeroGroup = 'z';
constexpr int kGroupBytes = 4;
constexpr int kGroupDigits = 5;

void ascii85AppendDigits(std::uint32_t value, int count, QByteArray &out)
{
    char digits[kGroupDigits];
    for (int i = kGroupDigits - 1; i >= 0; --i) {
        digits[i] = char(kFirstDigit + value % 85u);
        value /= 85u;
    }
    out.append(digits + (kGroupDigits - count), count);
}

} // namespace

void EncodeAscii85(const std::uint8_t *bytes, int length, QByteArray &out)
{
    out.clear();
    if (!bytes || length <= 0)
        return;
    out.reserve((length + 3) / 4 * kGroupDigits);
    int at = 0;
    for (; at + kGroupBytes <= length; at += kGroupBytes) {
        const std::uint32_t value = std::uint32_t(bytes[at]) << 24 |
                                    std::uint32_t(bytes[at + 1]) << 16 |
                                    std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (value == 0)
            out.append(kZeroGroup);
        else
            ascii85AppendDigits(value, kGroupDigits, out);
    }
    const int rest = length - at;
    if (rest > 0) {
        std::uint32_t value = 0;
        for (int i = 0; i < rest; ++i)
            value = value << 8 | bytes[at + i];
        ascii85AppendDigits(value, rest + 1, out);
    }
}

int DecodeAscii85(const QByteArray &text, int capacity, std::uint8_t *destination)
{
    if (capacity <= 0) {
        const qsizetype length = text.size() + 4 * text.count(kZeroGroup);
        const qsizetype rest = length % kGroupDigits;
        return int(length / kGroupDigits * kGroupBytes + (rest ? rest - 1 : 0));
    }
    if (!destination)
        return 0;
    int written = 0;
    auto put = [&](std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0 && written < capacity; --i)
            destination[written++] = std::uint8_t(value >> (8 * i));
    };
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size && written < capacity) {
        if (text[at] == kZeroGroup) {
            put(0, kGroupBytes);
            ++at;
            continue;
        }
        const int digits = int(qMin<qsizetype>(kGroupDigits, size - at));
        std::uint64_t value = 0;
        for (int i = 0; i < digits; ++i)
            value = value * 85u + std::uint8_t(std::uint8_t(text[at + i]) - kFirstDigit);
        at += digits;
        if (digits == kGroupDigits)
            put(std::uint32_t(value), kGroupBytes);
        else
            put(std::uint32_t(value), digits - 1);
    }
    return written;
}

QByteArray DecodeAscii85(const QByteArray &text)
{
    const int size = DecodeAscii85(text, 0, nullptr);
    QByteArray out(size, '\0');
    if (size > 0)
        out.truncate(DecodeAscii85(text, size, reinterpret_cast<std::uint8_t *>(out.data())));
    return out;
}

} // namespace kvx::nsPID
