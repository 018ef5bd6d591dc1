#pragma once

// ztxcrypt::CCryptor: the decryptor of password-protected data that the host's password
// dialog drives. Two kinds of data:
// - buffer mode, a protected chart file: the ten-byte marker "protected." and then the chart
//   record stream enciphered with RC4 under a 128-bit key that is the MD5 hash of the
//   password in the ANSI code page. A successful try leaves the plain record stream at the
//   start of the buffer and the length 10 less. A wrong password is recognised on the first
//   bytes (they must decipher to "UOCF") before anything in the buffer changes.
// - stream mode, a viewer file's payload: deciphered in place by the stream protection, keyed
//   with the prepared password (for protection type 48 only when the password equals one of
//   the stored text's segments, each ending after its second carriage return).
// No key is built in: keys always come from the password the user gives.

#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace sm {
class IStream;
}

namespace ztxcrypt {

/// The protection types of a viewer payload (buffer mode uses the first).
enum EProtectionType : int {
    ptPassword = 16,
    ptPasswordAndUser = 32,
    ptStoredUsers = 48,
};

class CCryptor final : public kvx::XIFHolder::IDecryptor
{
public:
    /// Buffer mode: `buffer` holds `*length` bytes; both are updated in place on success.
    CCryptor(std::uint8_t *buffer, std::uint32_t *length, int protectionType,
             const QString &storedText);
    /// Stream mode: the stream is deciphered in place on success.
    CCryptor(sm::IStream *stream, int protectionType, const QString &storedText);
    ~CCryptor();
    CCryptor(const CCryptor &) = delete;
    CCryptor &operator=(const CCryptor &) = delete;

    /// Tries `password`; answers and records whether the data opened. An empty password is
    /// refused at once.
    bool TryPassword(const QString &password) override;
    bool Succeeded() const { return m_succeeded; }

    /// Whether this process can decipher chart files (RC4 and MD5 available); probed once.
    static bool ProviderUsable();

private:
    bool DecipherBuffer();
    bool DecipherStream();
    QByteArray StreamKey() const;

    QString m_password;
    std::uint8_t *m_buffer = nullptr;
    std::uint32_t *m_length = nullptr;
    sm::IStream *m_stream = nullptr;
    int m_protectionType = ptPassword;
    QString m_storedText;
    bool m_succeeded = false;
};

/// Deciphers a protected chart buffer with the command-line password, or, when there is
/// none, through the host's password dialog. The result shows in the buffer and the length.
void DecipherChartBuffer(kvx::XIFHolder *host, std::uint8_t *buffer, std::uint32_t *length,
                         const QByteArray &commandLinePassword);

/// Deciphers a protected viewer payload likewise; `result` becomes 0 on success, else 200.
/// A protection type of -1 counts as 16.
void DecipherStream(kvx::XIFHolder *host, sm::IStream *stream, int *result,
                    const QByteArray &commandLinePassword, int protectionType,
                    const QString &storedText);

/// The protected form of a chart record stream under `password` (the marker and the
/// enciphered bytes): what the chart-file writer stores and the decryptor opens. Empty when
/// the password is empty or the cipher is not available.
QByteArray ProtectChartStream(const QString &password, QByteArrayView plain);

} // namespace ztxcrypt
