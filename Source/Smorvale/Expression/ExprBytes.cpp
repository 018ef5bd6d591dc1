#include "Smorvale/Expression/ExprBytes_p.h"
#include "Smorvale/Expression/ExprErrors.h"

#include <cstring>

namespace expression::bytes {

namespace {

constexpr std::uint8_t longLength = 0xFF;
constexpr std::int32_t wideMark = -1;

bool isNarrow(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

void writeLength(char *&cursor, qsizetype length)
{
    if (length < longLength) {
        writeByte(cursor, static_cast<std::uint8_t>(length));
    } else {
        writeByte(cursor, longLength);
        writeInt32(cursor, static_cast<std::int32_t>(length));
    }
}

long lengthSize(qsizetype length)
{
    return length < longLength ? 1 : 5;
}

std::size_t remaining(const char *cursor, const char *end)
{
    return cursor < end ? static_cast<std::size_t>(end - cursor) : 0;
}

void need(const char *cursor, const char *end, std::size_t count)
{
    if (remaining(cursor, end) < count)
        throw CBufferOverflowExcept();
}

// A stored length: a byte, or 0xFF and an int32. Negative lengths and lengths larger than what
// is left of the block are refused here, before any allocation.
std::size_t readLength(const char *&cursor, const char *end, std::size_t unitSize)
{
    std::int64_t length = readByte(cursor, end);
    if (length == longLength)
        length = readInt32(cursor, end);
    if (length < 0)
        throw CBufferOverflowExcept("stored text with a negative length");
    if (static_cast<std::uint64_t>(length) * unitSize > remaining(cursor, end))
        throw CBufferOverflowExcept("stored text longer than its block");
    return static_cast<std::size_t>(length);
}

QString readUnits(const char *&cursor, const char *end, std::size_t length, bool wide)
{
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    auto *units = reinterpret_cast<const unsigned char *>(cursor);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit =
            wide ? static_cast<char16_t>(units[2 * i] | (units[2 * i + 1] << 8)) : units[i];
        text[static_cast<qsizetype>(i)] = QChar(unit);
    }
    skip(cursor, end, wide ? 2 * length : length);
    return text;
}

} // namespace

void writeByte(char *&cursor, std::uint8_t value)
{
    *cursor++ = static_cast<char>(value);
}

void writeInt32(char *&cursor, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        writeByte(cursor, static_cast<std::uint8_t>(bits >> (8 * i)));
}

void writeDouble(char *&cursor, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        writeByte(cursor, static_cast<std::uint8_t>(bits >> (8 * i)));
}

void writeFlag(char *&cursor, bool value)
{
    writeByte(cursor, value ? 0 : 1);
}

long textSize(QStringView text)
{
    if (isNarrow(text))
        return lengthSize(text.size()) + static_cast<long>(text.size());
    return 5 + lengthSize(text.size()) + 2 * static_cast<long>(text.size());
}

void writeText(char *&cursor, QStringView text)
{
    if (isNarrow(text)) {
        writeLength(cursor, text.size());
        for (QChar c : text)
            writeByte(cursor, static_cast<std::uint8_t>(c.unicode()));
        return;
    }
    writeByte(cursor, longLength);
    writeInt32(cursor, wideMark);
    writeLength(cursor, text.size());
    for (QChar c : text) {
        writeByte(cursor, static_cast<std::uint8_t>(c.unicode()));
        writeByte(cursor, static_cast<std::uint8_t>(c.unicode() >> 8));
    }
}

std::uint8_t readByte(const char *&cursor, const char *end)
{
    need(cursor, end, 1);
    return static_cast<std::uint8_t>(*cursor++);
}

std::int32_t readInt32(const char *&cursor, const char *end)
{
    need(cursor, end, 4);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t(static_cast<std::uint8_t>(cursor[i])) << (8 * i);
    cursor += 4;
    return static_cast<std::int32_t>(bits);
}

double readDouble(const char *&cursor, const char *end)
{
    need(cursor, end, 8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(static_cast<std::uint8_t>(cursor[i])) << (8 * i);
    cursor += 8;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool readFlag(const char *&cursor, const char *end)
{
    return readByte(cursor, end) == 0;
}

QString readText(const char *&cursor, const char *end)
{
    const std::uint8_t first = readByte(cursor, end);
    if (first != longLength) {
        need(cursor, end, first);
        return readUnits(cursor, end, first, false);
    }
    const std::int32_t mark = readInt32(cursor, end);
    if (mark != wideMark) {
        if (mark < 0)
            throw CBufferOverflowExcept("stored text with a negative length");
        need(cursor, end, static_cast<std::size_t>(mark));
        return readUnits(cursor, end, static_cast<std::size_t>(mark), false);
    }
    const std::size_t length = readLength(cursor, end, 2);
    return readUnits(cursor, end, length, true);
}

void skip(const char *&cursor, const char *end, std::size_t count)
{
    need(cursor, end, count);
    cursor += count;
}

} // namespace expression::bytes
