#pragma once

// nsPID: the Ascii85 text form of a viewer file's prepared password. Base-85 digits with the
// codes 33 to 117, "z" for a group of four zero bytes; no delimiters, no line breaks, white
// space not skipped. Unlike the published form, a last group of k bytes (k < 4) is the
// value of those k bytes alone, written as its last k + 1 digits (the byte 01 gives "!\"",
// not "!<"); decoding a last group of k digits gives the k - 1 low bytes of its value.
// Arithmetic is unsigned 32-bit, so any text decodes to something and nothing is refused.

#include <QtCore/QByteArray>

#include <cstdint>

namespace nsPID {

/// The codec over an input of bytes and an output of bytes, which derived classes supply.
class CAscii85
{
public:
    virtual ~CAscii85() = default;

    /// Four bytes to five digits, the last short group as described above.
    void Encode();
    /// Digits back to bytes.
    void Decode();

protected:
    /// The next input byte (0 to 255), or -1 at the end.
    virtual int NextInput() = 0;
    virtual void PutOutput(std::uint8_t byte) = 0;
};

/// The codec between two byte arrays. Output beyond the capacity, or with no array, is
/// dropped (and counted in Produced()).
class CAscii85String final : public CAscii85
{
public:
    CAscii85String(const std::uint8_t *input, long inputLength, std::uint8_t *output,
                   long outputCapacity);

    /// The number of output bytes produced, stored or not.
    long Produced() const { return m_outPosition; }
    long Stored() const { return m_outPosition < m_outCapacity ? m_outPosition : m_outCapacity; }

protected:
    int NextInput() override;
    void PutOutput(std::uint8_t byte) override;

private:
    const std::uint8_t *m_input;
    long m_inPosition = 0;
    long m_inLength;
    std::uint8_t *m_output;
    long m_outPosition = 0;
    long m_outCapacity;
};

/// Encodes `length` bytes into `text` (which gets room for (length + 3) / 4 * 5 characters and
/// a terminating zero, and is then cut to the characters written). Always true.
bool Ascii85Encode(const std::uint8_t *bytes, long length, QByteArray &text);

/// Decodes the zero-terminated `text` into `bytes` (at most `capacity` of them); answers the
/// number stored. With `capacity` 0 only the decoded length is computed: for L the text's
/// length plus 4 for every "z", L / 5 * 4, plus L mod 5 - 1 when L mod 5 is not 0.
long Ascii85Decode(const char *text, long capacity, std::uint8_t *bytes);

} // namespace nsPID
