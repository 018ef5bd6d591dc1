#include "Corvalin/Boundary/Cryptor.h"

#include "Corvalin/Boundary/PasswordText.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Crypto/Md5.h"
#include "Platform/Crypto/Rc4.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Compression/StreamResult.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace ztxcrypt {

namespace {

constexpr char kProtectedMarker[] = "protected.";
constexpr std::uint32_t kMarkerLength = 10;
constexpr char kRecordMagic[] = "UOCF";
// Deciphered in chunks of this size; only the first chunk's start is checked.
constexpr std::size_t kDecipherChunk = 64 * 1024;

// The 128-bit RC4 key of a password: its MD5 hash, the password taken in the ANSI code page.
QByteArray chartKeyOf(const QString &password)
{
    QByteArray ansi = zt::platform::unicodeToAnsi(password);
    QByteArray key = zt::platform::Md5Hash::hash(ansi);
    zt::platform::secureZero(ansi.data(), std::size_t(ansi.size()));
    return key;
}

void wipeKeyBytes(QByteArray &bytes)
{
    zt::platform::secureZero(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

} // namespace

bool CCryptor::ProviderUsable()
{
    static std::once_flag probed;
    static bool usable = false;
    std::call_once(probed, [] {
        // Tried twice, as a provider that fails once may answer on a second attempt.
        for (int attempt = 0; attempt < 2 && !usable; ++attempt)
            usable = zt::platform::Rc4::isAvailable() &&
                     zt::platform::Md5Hash::hash("probe").size() ==
                         qsizetype(zt::platform::Md5Hash::kDigestLength);
    });
    return usable;
}

CCryptor::CCryptor(std::uint8_t *buffer, std::uint32_t *length, int protectionType,
                   const QString &storedText)
    : m_buffer(buffer)
    , m_length(length)
    , m_protectionType(protectionType)
    , m_storedText(protectionType == ptStoredUsers ? storedText : QString())
{}

CCryptor::CCryptor(sm::IStream *stream, int protectionType, const QString &storedText)
    : m_stream(stream)
    , m_protectionType(protectionType)
    , m_storedText(protectionType == ptStoredUsers ? storedText : QString())
{}

CCryptor::~CCryptor()
{
    m_password.fill(QChar(0));
}

bool CCryptor::TryPassword(const QString &password)
{
    m_password.fill(QChar(0));
    m_password = password;
    m_succeeded = false;
    if (m_password.isEmpty())
        return false;
    if (m_buffer && m_length)
        m_succeeded = DecipherBuffer();
    else if (m_stream)
        m_succeeded = DecipherStream();
    return m_succeeded;
}

bool CCryptor::DecipherBuffer()
{
    // Shorter than its marker it is no protected buffer (its length would wrap below zero).
    if (!ProviderUsable() || *m_length < kMarkerLength)
        return false;
    QByteArray key = chartKeyOf(m_password);
    zt::platform::Rc4 cipher(reinterpret_cast<const std::uint8_t *>(key.constData()),
                             std::size_t(key.size()));
    wipeKeyBytes(key);
    if (!cipher.isValid())
        return false;
    const std::uint32_t length = *m_length;
    std::vector<std::uint8_t> work(std::min<std::size_t>(kDecipherChunk, length - kMarkerLength));
    bool deciphered = true;
    for (std::uint32_t p = kMarkerLength; p < length;) {
        const std::size_t n = std::min<std::size_t>(kDecipherChunk, length - p);
        std::memcpy(work.data(), m_buffer + p, n);
        if (!cipher.apply(work.data(), n)) {
            deciphered = false;
            break;
        }
        if (p == kMarkerLength && (n < 4 || std::memcmp(work.data(), kRecordMagic, 4) != 0)) {
            deciphered = false;
            break;
        }
        std::memcpy(m_buffer + p - kMarkerLength, work.data(), n);
        p += std::uint32_t(n);
    }
    zt::platform::secureZero(work.data(), work.size());
    if (!deciphered)
        return false;
    *m_length = length - kMarkerLength;
    return true;
}

QByteArray CCryptor::StreamKey() const
{
    if (m_protectionType != ptStoredUsers)
        return nsAW::PreparedPasswordBytes(m_password);
    // Segments of the stored text, each ending after the second carriage return that follows
    // its start; the password must equal one of them whole.
    qsizetype start = 0;
    while (start < m_storedText.size()) {
        qsizetype end = m_storedText.indexOf(QChar('\r'), start);
        if (end >= 0)
            end = m_storedText.indexOf(QChar('\r'), end + 1);
        if (end < 0)
            return {};
        ++end;
        if (QStringView(m_storedText).sliced(start, end - start) == m_password)
            return nsAW::PreparedPasswordBytes(m_storedText);
        start = end;
    }
    return {};
}

bool CCryptor::DecipherStream()
{
    QByteArray key = StreamKey();
    if (key.isEmpty())
        return false;
    const int answer =
        XProtectStream(m_stream, sm::kUnprotect,
                       reinterpret_cast<const unsigned char *>(key.constData()), int(key.size()));
    wipeKeyBytes(key);
    return answer == sm::kStreamDone;
}

void DecipherChartBuffer(kvx::XIFHolder *host, std::uint8_t *buffer, std::uint32_t *length,
                         const QByteArray &commandLinePassword)
{
    CCryptor cryptor(buffer, length, ptPassword, QString());
    if (commandLinePassword.isEmpty()) {
        if (host)
            host->runPswdDialog(&cryptor, kvx::XIFHolder::pdtChartFile);
    } else {
        cryptor.TryPassword(zt::platform::ansiToUnicode(commandLinePassword));
    }
}

void DecipherStream(kvx::XIFHolder *host, sm::IStream *stream, int *result,
                    const QByteArray &commandLinePassword, int protectionType,
                    const QString &storedText)
{
    if (protectionType == -1)
        protectionType = ptPassword;
    CCryptor cryptor(stream, protectionType, storedText);
    if (commandLinePassword.isEmpty()) {
        if (host)
            host->runPswdDialog(&cryptor, protectionType != ptPassword
                                              ? kvx::XIFHolder::pdtUserAndPassword
                                              : kvx::XIFHolder::pdtChartFile);
    } else {
        cryptor.TryPassword(zt::platform::ansiToUnicode(commandLinePassword));
    }
    if (result)
        *result = cryptor.Succeeded() ? 0 : 200;
}

QByteArray ProtectChartStream(const QString &password, QByteArrayView plain)
{
    if (password.isEmpty() || !CCryptor::ProviderUsable())
        return {};
    QByteArray key = chartKeyOf(password);
    zt::platform::Rc4 cipher(reinterpret_cast<const std::uint8_t *>(key.constData()),
                             std::size_t(key.size()));
    wipeKeyBytes(key);
    if (!cipher.isValid())
        return {};
    QByteArray out = QByteArray(kProtectedMarker, kMarkerLength) + plain.toByteArray();
    if (!cipher.apply(reinterpret_cast<std::uint8_t *>(out.data()) + kMarkerLength,
                      std::size_t(out.size()) - kMarkerLength))
        return {};
    return out;
}

} // namespace ztxcrypt
