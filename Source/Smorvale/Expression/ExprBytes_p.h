#pragma once

// Primitive items of stored expressions: little-endian numbers, flags and texts, read with a
// bound. Every read checks the bytes left before it touches them, and a stored length is
// checked against them before anything is allocated, so a cut or random block ends in
// CBufferOverflowExcept, never in a read past its end.

#include <QString>

#include <cstdint>

namespace expression::bytes {

void writeByte(char *&cursor, std::uint8_t value);
void writeInt32(char *&cursor, std::int32_t value);
void writeDouble(char *&cursor, double value);
/// 0 for true, 1 for false.
void writeFlag(char *&cursor, bool value);
void writeText(char *&cursor, QStringView text);
long textSize(QStringView text);

std::uint8_t readByte(const char *&cursor, const char *end);
std::int32_t readInt32(const char *&cursor, const char *end);
double readDouble(const char *&cursor, const char *end);
/// True for the byte 0.
bool readFlag(const char *&cursor, const char *end);
QString readText(const char *&cursor, const char *end);
/// Steps over `count` bytes.
void skip(const char *&cursor, const char *end, std::size_t count);

} // namespace expression::bytes
