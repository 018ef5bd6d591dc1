#include "Platform/Archive/Archive.h"

#include "Platform/CodePage/CodePage.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

#include <bit>

namespace zt::platform {

namespace {

/// A sequential device is read in pieces of this size, so that a damaged length prefix
/// reserves no more memory than the bytes that really come.
constexpr qsizetype kArchivePieceBytes = qsizetype(1) << 20;

} // namespace

const char *ArchiveException::what() const noexcept
{
    return m_cause == EndOfFile ? "archive: unexpected end of file"
                                : "archive: the device refused to store";
}

void Archive::write(const void *data, qsizetype count)
{
    if (count <= 0)
        return;
    if (m_device.write(static_cast<const char *>(data), count) != count)
        throw ArchiveException(ArchiveException::WriteFault);
}

qsizetype Archive::read(void *data, qsizetype count)
{
    if (count <= 0)
        return 0;
    qsizetype got = 0;
    auto *out = static_cast<char *>(data);
    while (got < count) {
        const qint64 n = m_device.read(out + got, count - got);
        if (n <= 0)
            break;
        got += qsizetype(n);
    }
    return got;
}

void Archive::readExactly(void *data, qsizetype count)
{
    if (read(data, count) != count)
        throw ArchiveException(ArchiveException::EndOfFile);
}

void Archive::writeUnsigned(std::uint64_t value, int bytes)
{
    unsigned char out[8];
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    write(out, bytes);
}

std::uint64_t Archive::readUnsigned(int bytes)
{
    unsigned char in[8];
    readExactly(in, bytes);
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(in[i]) << (8 * i);
    return value;
}

Archive &Archive::operator<<(std::uint8_t value)
{
    writeUnsigned(value, 1);
    return *this;
}
Archive &Archive::operator<<(std::uint16_t value)
{
    writeUnsigned(value, 2);
    return *this;
}
Archive &Archive::operator<<(std::int16_t value)
{
    writeUnsigned(std::uint16_t(value), 2);
    return *this;
}
Archive &Archive::operator<<(std::uint32_t value)
{
    writeUnsigned(value, 4);
    return *this;
}
Archive &Archive::operator<<(std::int32_t value)
{
    writeUnsigned(std::uint32_t(value), 4);
    return *this;
}
Archive &Archive::operator<<(std::uint64_t value)
{
    writeUnsigned(value, 8);
    return *this;
}
Archive &Archive::operator<<(std::int64_t value)
{
    writeUnsigned(std::uint64_t(value), 8);
    return *this;
}
Archive &Archive::operator<<(double value)
{
    writeUnsigned(std::bit_cast<std::uint64_t>(value), 8);
    return *this;
}

Archive &Archive::operator>>(std::uint8_t &value)
{
    value = std::uint8_t(readUnsigned(1));
    return *this;
}
Archive &Archive::operator>>(std::uint16_t &value)
{
    value = std::uint16_t(readUnsigned(2));
    return *this;
}
Archive &Archive::operator>>(std::int16_t &value)
{
    value = std::int16_t(std::uint16_t(readUnsigned(2)));
    return *this;
}
Archive &Archive::operator>>(std::uint32_t &value)
{
    value = std::uint32_t(readUnsigned(4));
    return *this;
}
Archive &Archive::operator>>(std::int32_t &value)
{
    value = std::int32_t(std::uint32_t(readUnsigned(4)));
    return *this;
}
Archive &Archive::operator>>(std::uint64_t &value)
{
    value = readUnsigned(8);
    return *this;
}
Archive &Archive::operator>>(std::int64_t &value)
{
    value = std::int64_t(readUnsigned(8));
    return *this;
}
Archive &Archive::operator>>(double &value)
{
    value = std::bit_cast<double>(readUnsigned(8));
    return *this;
}

void Archive::writeStringLength(std::uint64_t length, bool utf16)
{
    if (utf16) {
        writeUnsigned(0xFF, 1);
        writeUnsigned(0xFFFE, 2);
    }
    if (length < 0xFF) {
        writeUnsigned(length, 1);
        return;
    }
    writeUnsigned(0xFF, 1);
    if (length < 0xFFFE) {
        writeUnsigned(length, 2);
        return;
    }
    writeUnsigned(0xFFFF, 2);
    if (length < 0xFFFFFFFFu) {
        writeUnsigned(length, 4);
        return;
    }
    writeUnsigned(0xFFFFFFFFu, 4);
    writeUnsigned(length, 8);
}

std::uint64_t Archive::readStringLength(bool &utf16)
{
    utf16 = false;
    std::uint64_t length = readUnsigned(1);
    if (length < 0xFF)
        return length;
    length = readUnsigned(2);
    if (length == 0xFFFE) {
        // The UTF-16 mark; the length itself follows, where 0xFFFE is a length again.
        utf16 = true;
        length = readUnsigned(1);
        if (length < 0xFF)
            return length;
        length = readUnsigned(2);
    }
    if (length < 0xFFFF)
        return length;
    length = readUnsigned(4);
    if (length < 0xFFFFFFFFu)
        return length;
    return readUnsigned(8);
}

void Archive::requireAvailable(std::uint64_t bytes) const
{
    if (m_device.isSequential())
        return;
    const qint64 left = m_device.size() - m_device.pos();
    if (left < 0 || bytes > std::uint64_t(left))
        throw ArchiveException(ArchiveException::EndOfFile);
}

QByteArray Archive::readBytes(std::uint64_t count)
{
    requireAvailable(count);
    QByteArray bytes;
    while (std::uint64_t(bytes.size()) < count) {
        const std::uint64_t rest = count - std::uint64_t(bytes.size());
        const qsizetype piece =
            rest < std::uint64_t(kArchivePieceBytes) ? qsizetype(rest) : kArchivePieceBytes;
        const qsizetype at = bytes.size();
        bytes.resize(at + piece);
        readExactly(bytes.data() + at, piece);
    }
    return bytes;
}

Archive &Archive::operator<<(const QString &text)
{
    writeStringLength(std::uint64_t(text.size()), true);
    write(utf16LeBytes(text).constData(), text.size() * 2);
    return *this;
}

Archive &Archive::operator>>(QString &text)
{
    bool utf16 = false;
    const std::uint64_t length = readStringLength(utf16);
    if (utf16 && length > std::uint64_t(0x7FFFFFFFFFFFFFFF) / 2)
        throw ArchiveException(ArchiveException::EndOfFile);
    const QByteArray bytes = readBytes(utf16 ? length * 2 : length);
    text = utf16 ? textFromUtf16Le(bytes) : ansiToUnicode(bytes);
    return *this;
}

} // namespace zt::platform
