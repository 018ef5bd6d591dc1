#pragma once
// Stands for the class library's archive (CArchive over a file) and its archive exception.
// What the callers and the files they keep rely on:
// - numbers are stored little-endian at their own width (8, 16, 32 and 64 bits, doubles as
//   their IEEE bytes), field by field, never as a struct's memory;
// - a text is stored with a length prefix: one byte below 0xFF, else 0xFF and two bytes
//   below 0xFFFE, else 0xFF 0xFFFF and four bytes below 0xFFFFFFFF, else 0xFF 0xFFFF
//   0xFFFFFFFF and eight bytes. The UTF-16 form puts 0xFF 0xFFFE before that prefix and
//   counts code units; the 8-bit form has no mark and counts bytes in the ANSI code page.
//   Texts are written in the UTF-16 form; both forms read.
// - a read that finds fewer bytes than it needs raises ArchiveException(EndOfFile), and the
//   archive never reads, nor reserves memory for, more than the device holds; a write the
//   device refuses raises ArchiveException(WriteFault).

#include <QtCore/QString>

#include <cstdint>
#include <exception>

class QIODevice;

namespace zt::platform {

class ArchiveException : public std::exception
{
public:
    enum Cause {
        EndOfFile = 3,   ///< the archive's end-of-file cause
        WriteFault = 100 ///< the device refused bytes being stored
    };

    explicit ArchiveException(Cause cause)
        : m_cause(cause)
    {}
    Cause cause() const { return m_cause; }
    const char *what() const noexcept override;

private:
    Cause m_cause;
};

/// An archive that either stores to or loads from a device the caller opened and keeps.
class Archive
{
public:
    enum class Mode { Load, Store };

    Archive(QIODevice &device, Mode mode)
        : m_device(device)
        , m_mode(mode)
    {}
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool isLoading() const { return m_mode == Mode::Load; }
    bool isStoring() const { return m_mode == Mode::Store; }
    QIODevice &device() const { return m_device; }

    /// Raw bytes. `read` answers how many it got (fewer at the end); `readExactly` raises
    /// EndOfFile when the device holds fewer than `count`.
    void write(const void *data, qsizetype count);
    qsizetype read(void *data, qsizetype count);
    void readExactly(void *data, qsizetype count);

    Archive &operator<<(std::uint8_t value);
    Archive &operator<<(std::uint16_t value);
    Archive &operator<<(std::int16_t value);
    Archive &operator<<(std::uint32_t value);
    Archive &operator<<(std::int32_t value);
    Archive &operator<<(std::uint64_t value);
    Archive &operator<<(std::int64_t value);
    Archive &operator<<(double value);
    /// The UTF-16 form.
    Archive &operator<<(const QString &text);

    Archive &operator>>(std::uint8_t &value);
    Archive &operator>>(std::uint16_t &value);
    Archive &operator>>(std::int16_t &value);
    Archive &operator>>(std::uint32_t &value);
    Archive &operator>>(std::int32_t &value);
    Archive &operator>>(std::uint64_t &value);
    Archive &operator>>(std::int64_t &value);
    Archive &operator>>(double &value);
    /// Either form; the 8-bit one through the ANSI code page.
    Archive &operator>>(QString &text);

    /// A text's length prefix (with the UTF-16 mark when `utf16`), as written before its
    /// characters.
    void writeStringLength(std::uint64_t length, bool utf16);
    /// Reads a length prefix: the count of units that follow and whether they are UTF-16.
    std::uint64_t readStringLength(bool &utf16);

private:
    std::uint64_t readUnsigned(int bytes);
    void writeUnsigned(std::uint64_t value, int bytes);
    /// Raises EndOfFile unless the device can still give `bytes` (known for a random-access
    /// device only; a sequential one is read in pieces instead).
    void requireAvailable(std::uint64_t bytes) const;
    QByteArray readBytes(std::uint64_t count);

    QIODevice &m_device;
    Mode m_mode;
};

} // namespace zt::platform
