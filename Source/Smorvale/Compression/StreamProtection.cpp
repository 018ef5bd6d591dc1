#include "Smorvale/Compression/StreamProtection.h"

#include "Smorvale/Compression/ChartStreamCipher.h"
#include "Smorvale/Compression/StreamWork_p.h"
#include "Smorvale/Streams/Stream.h"

#include <array>
#include <cstring>

namespace sm {

namespace {

constexpr std::size_t kHeaderSize = 10;
constexpr char kCryptTag[] = "crypt.";
constexpr std::size_t kCryptTagSize = sizeof(kCryptTag) - 1;
constexpr char kOlderHeader[] = "protected.";
static_assert(kCryptTagSize + 4 == kHeaderSize && sizeof(kOlderHeader) - 1 == kHeaderSize);

std::array<std::uint8_t, kHeaderSize> cryptHeader(int keyLength)
{
    std::array<std::uint8_t, kHeaderSize> header{};
    std::memcpy(header.data(), kCryptTag, kCryptTagSize);
    const auto length = static_cast<std::uint32_t>(keyLength);
    for (std::size_t i = 0; i < 4; ++i)
        header[kCryptTagSize + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return header;
}

bool headerOpens(const std::array<std::uint8_t, kHeaderSize> &plain, int keyLength)
{
    if (std::memcmp(plain.data(), kOlderHeader, kHeaderSize) == 0)
        return true;
    return plain == cryptHeader(keyLength);
}

int protect(IStream &stream, const QByteArray &content, CChartStreamCipher &cipher, int keyLength)
{
    QByteArray out(static_cast<qsizetype>(kHeaderSize) + content.size(), Qt::Uninitialized);
    auto *bytes = reinterpret_cast<std::uint8_t *>(out.data());
    const auto header = cryptHeader(keyLength);
    std::memcpy(bytes, header.data(), kHeaderSize);
    std::memcpy(bytes + kHeaderSize, content.constData(), static_cast<std::size_t>(content.size()));
    cipher.setDirection(CChartStreamCipher::Direction::Protect);
    cipher.process(bytes, static_cast<std::size_t>(out.size()));
    return detail::replaceContent(stream, out, content) ? kStreamDone : kStreamFailed;
}

int unprotect(IStream &stream, const QByteArray &content, CChartStreamCipher &cipher, int keyLength)
{
    // A stream with no room for the header, or nothing after it, was never protected
    // content; it is refused without touching it.
    if (static_cast<std::size_t>(content.size()) <= kHeaderSize)
        return kStreamFailed;
    cipher.setDirection(CChartStreamCipher::Direction::Unprotect);
    std::array<std::uint8_t, kHeaderSize> header{};
    std::memcpy(header.data(), content.constData(), kHeaderSize);
    cipher.process(header.data(), header.size());
    if (!headerOpens(header, keyLength))
        return kStreamWrongKey;

    QByteArray plain = content.sliced(static_cast<qsizetype>(kHeaderSize));
    cipher.process(reinterpret_cast<std::uint8_t *>(plain.data()),
                   static_cast<std::size_t>(plain.size()));
    return detail::replaceContent(stream, plain, content) ? kStreamDone : kStreamFailed;
}

} // namespace

int protectStream(IStream &stream, int mode, const std::uint8_t *key, int keyLength)
{
    try {
        QByteArray content;
        const int staged = detail::stageStream(stream, content);
        if (staged != kStreamDone)
            return staged;
        if (mode != kProtect && mode != kUnprotect)
            return kStreamFailed;
        CChartStreamCipher cipher;
        if (keyLength <= 0 || !cipher.setKey(key, static_cast<std::size_t>(keyLength)))
            return kStreamFailed;
        return mode == kProtect ? protect(stream, content, cipher, keyLength)
                                : unprotect(stream, content, cipher, keyLength);
    } catch (...) {
        // Nothing is written before the transformed content is complete, and writing it
        // back restores the original on failure: the stream keeps its content.
        return kStreamFailed;
    }
}

} // namespace sm

int XProtectStream(sm::IStream *stream, int mode, const unsigned char *key, int keyLength)
{
    if (!stream)
        return sm::kStreamFailed;
    return sm::protectStream(*stream, mode, key, keyLength);
}
