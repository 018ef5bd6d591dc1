#include "Smorvale/Compression/ChartStreamCipher.h"

#include "Platform/Crypto/Rc4.h"

#include <algorithm>

namespace sm {

namespace {

constexpr std::size_t kSecondStart = CChartStreamCipher::kSequenceLengths[0];
constexpr std::size_t kThirdStart = kSecondStart + CChartStreamCipher::kSequenceLengths[1];
static_assert(kThirdStart + CChartStreamCipher::kSequenceLengths[2] ==
              CChartStreamCipher::kExpandedKeyLength);

} // namespace

CChartStreamCipher::CChartStreamCipher() = default;

CChartStreamCipher::~CChartStreamCipher()
{
    clear();
}

bool CChartStreamCipher::setKey(const std::uint8_t *key, std::size_t keyLength)
{
    clear();
    if (!key || keyLength == 0)
        return false;
    // The key is mixed byte by byte, taken cyclically, by the RC4 key schedule; its output
    // after the skipped bytes fills the expanded key. The schedule reads at most 256 key
    // bytes, so a longer key is first folded onto 256 bytes by XOR: every byte counts.
    std::array<std::uint8_t, zt::platform::Rc4::kMaxKeyLength> folded{};
    const std::size_t mixedLength = std::min(keyLength, folded.size());
    for (std::size_t i = 0; i < keyLength; ++i)
        folded[i % folded.size()] ^= key[i];
    zt::platform::Rc4 mixer(folded.data(), mixedLength);
    zt::platform::secureZero(folded.data(), folded.size());
    if (!mixer.isValid())
        return false;
    std::array<std::uint8_t, kSkippedMixingBytes> skipped{};
    const bool mixed = mixer.keyStream(skipped.data(), skipped.size()) &&
                       mixer.keyStream(m_expandedKey.data(), m_expandedKey.size());
    zt::platform::secureZero(skipped.data(), skipped.size());
    if (!mixed) {
        clear();
        return false;
    }
    m_hasKey = true;
    return true;
}

void CChartStreamCipher::process(std::uint8_t *data, std::size_t size)
{
    if (!m_hasKey)
        return;
    const std::uint8_t *first = m_expandedKey.data();
    const std::uint8_t *second = first + kSecondStart;
    const std::uint8_t *third = first + kThirdStart;
    std::size_t p0 = m_positions[0], p1 = m_positions[1], p2 = m_positions[2];
    const std::size_t feedbackIndex = m_direction == Direction::Protect ? 0 : 1;
    std::uint8_t feedback = m_feedback[feedbackIndex];
    const bool protecting = m_direction == Direction::Protect;

    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t keyByte = first[p0] ^ second[p1] ^ third[p2];
        if (++p0 == kSequenceLengths[0])
            p0 = 0;
        if (++p1 == kSequenceLengths[1])
            p1 = 0;
        if (++p2 == kSequenceLengths[2])
            p2 = 0;
        const std::uint8_t in = data[i];
        const std::uint8_t out = in ^ keyByte ^ feedback;
        data[i] = out;
        // The cipher text is fed back: the output when protecting, the input otherwise.
        feedback = protecting ? out : in;
    }

    m_positions = {p0, p1, p2};
    m_feedback[feedbackIndex] = feedback;
}

void CChartStreamCipher::clear()
{
    zt::platform::secureZero(m_expandedKey.data(), m_expandedKey.size());
    m_positions = {};
    m_feedback = {};
    m_hasKey = false;
}

} // namespace sm
