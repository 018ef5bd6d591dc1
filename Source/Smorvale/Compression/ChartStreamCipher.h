#pragma once
// The cipher of protected chart streams: a byte-oriented stream cipher with ciphertext
// feedback. Three key sequences of different lengths are cut from the expanded key; each
// key-stream byte is the XOR of their current bytes, and the previous ciphertext byte is
// fed back into the next one. Enciphering and deciphering are the same step with input
// and output swapped.
//
// The constants below are part of the stored format: files written with one set cannot be
// read with another. The construction is weak by today's standards (the key stream
// repeats, and one known plain text reveals it); it is kept because stored charts and
// other installations rely on it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sm {

class CChartStreamCipher
{
public:
    enum class Direction { Protect, Unprotect };

    /// Lengths of the three key sequences cut, in this order, from the expanded key.
    static constexpr std::array<std::size_t, 3> kSequenceLengths = {251, 241, 239};
    static constexpr std::size_t kExpandedKeyLength = 251 + 241 + 239;
    /// Bytes of the mixing generator's output skipped before the expanded key is taken.
    static constexpr std::size_t kSkippedMixingBytes = 768;

    CChartStreamCipher();
    ~CChartStreamCipher();
    CChartStreamCipher(const CChartStreamCipher &) = delete;
    CChartStreamCipher &operator=(const CChartStreamCipher &) = delete;

    /// Expands the key and resets positions and feedback; false for an empty key or when
    /// the mixing generator is not available. The key bytes are not kept.
    bool setKey(const std::uint8_t *key, std::size_t keyLength);
    bool hasKey() const { return m_hasKey; }

    void setDirection(Direction direction) { m_direction = direction; }
    Direction direction() const { return m_direction; }

    /// Enciphers or deciphers size bytes in place, continuing the byte stream of the
    /// previous calls.
    void process(std::uint8_t *data, std::size_t size);

    /// Forgets the key: the expanded key is wiped.
    void clear();

private:
    std::array<std::uint8_t, kExpandedKeyLength> m_expandedKey{};
    std::array<std::size_t, 3> m_positions{};
    std::array<std::uint8_t, 2> m_feedback{}; ///< one per direction
    Direction m_direction = Direction::Protect;
    bool m_hasKey = false;
};

} // namespace sm
