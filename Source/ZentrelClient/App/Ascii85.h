#pragma once
// The text codec of the mail settings: a variant of Ascii85 without markers, padding or line
// breaks. Each group of four bytes is a big-endian number written as five base-85 digits
// ('!' for 0 to 'u' for 84), a group of four zero bytes as the one character 'z'; a final
// group of n bytes (1 to 3) is the n-byte number of which only the last n + 1 digits are
// written, never as 'z'. Decoding takes 'z' only at the start of a group; a final group of
// k characters (2 to 4) gives k - 1 bytes and a lone trailing character none.

#include <QtCore/QByteArray>

#include <cstdint>

namespace kvx::nsPID {

/// The text of `length` bytes; at most (length + 3) / 4 x 5 characters.
void EncodeAscii85(const std::uint8_t *bytes, int length, QByteArray &out);
inline QByteArray EncodeAscii85(const QByteArray &bytes)
{
    QByteArray out;
    EncodeAscii85(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                  int(bytes.size()), out);
    return out;
}

/// With `capacity` 0: the decoded size the text announces (its length, 4 more for each 'z',
/// in groups of five), the destination untouched. Otherwise decodes into `destination`,
/// writing at most `capacity` bytes, and answers the number written.
int DecodeAscii85(const QByteArray &text, int capacity, std::uint8_t *destination);
/// The whole decoded text.
QByteArray DecodeAscii85(const QByteArray &text);

} // namespace kvx::nsPID
