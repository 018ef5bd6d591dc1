// Feeds arbitrary bytes to the password decryptor of protected chart buffers. The first byte
// chooses how: bit 0 set, the rest is enciphered first with the password (so that the right
// password is tried); bits 1 to 4 give the password's length, taken from the following bytes.
// Invariants: a failed try leaves buffer and length unchanged; a success is exactly 10 bytes
// shorter and starts with "UOCF" (or is empty); a buffer we enciphered opens to its plain
// bytes exactly when they start with "UOCF" or are empty; nothing is read or written past the
// buffer (it is allocated to its exact size).

#include "Corvalin/Boundary/Cryptor.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    const bool encipher = (data[0] & 1) != 0;
    const std::size_t passwordLength = std::min<std::size_t>((data[0] >> 1) & 0x0F, size - 1);
    const QString password = QString::fromLatin1(reinterpret_cast<const char *>(data + 1),
                                                 qsizetype(passwordLength));
    const std::uint8_t *rest = data + 1 + passwordLength;
    const std::size_t restSize = size - 1 - passwordLength;

    QByteArray input(reinterpret_cast<const char *>(rest), qsizetype(restSize));
    if (encipher) {
        input = ztxcrypt::ProtectChartStream(password, input);
        if (input.isEmpty())
            return 0; // an empty password: nothing to open
    }
    const std::size_t length = std::size_t(input.size());
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[length ? length : 1]);
    std::memcpy(buffer.get(), input.constData(), length);
    std::uint32_t bufferLength = std::uint32_t(length);

    ztxcrypt::CCryptor cryptor(buffer.get(), &bufferLength, ztxcrypt::ptPassword, QString());
    const bool opened = cryptor.TryPassword(password);
    if (opened != cryptor.Succeeded())
        std::abort();
    if (!opened) {
        if (bufferLength != length || std::memcmp(buffer.get(), input.constData(), length) != 0)
            std::abort();
    } else {
        if (bufferLength + 10 != length)
            std::abort();
        if (bufferLength != 0 && (bufferLength < 4 || std::memcmp(buffer.get(), "UOCF", 4) != 0))
            std::abort();
    }
    if (encipher) {
        const bool plainOpens =
            restSize == 0 || (restSize >= 4 && std::memcmp(rest, "UOCF", 4) == 0);
        if (opened != plainOpens)
            std::abort();
        if (opened && std::memcmp(buffer.get(), rest, restSize) != 0)
            std::abort();
    }
    return 0;
}
