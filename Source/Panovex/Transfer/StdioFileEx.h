#pragma once
// A text file that writes its lines as ANSI (the system's ANSI code page), UTF-8 (without a
// byte-order mark) or UTF-16 little endian (with one byte-order mark at its start), chosen by
// two bits beside the class library's open flags. Change reports and the wizards' text files
// are written through it. In text mode every line feed of a UTF-8 or ANSI text is written as
// carriage return and line feed, as the C library's text output does; a UTF-16 text keeps
// the pairs it has and gets a carriage return before each lone line feed. Every write is
// checked: a failed one (a full disk) raises the file exception in each encoding.

#include "Panovex/Transfer/FileException.h"

#include <QtCore/QFile>
#include <QtCore/QString>

namespace kvx {

/// The encodings (any value other than 1 and 2 is ANSI).
enum EPEncoding : int {
    ePEncodingAnsi = 0,
    ePEncodingUnicode = 1,
    ePEncodingUtf8 = 2,
};

class CStdioFileEx
{
public:
    /// The class library's open flags, with their values.
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    /// The encoding bits GetOpenMode adds.
    static constexpr unsigned kUnicodeFlag = 0x100000;
    static constexpr unsigned kUtf8Flag = 0x200000;

    /// The flags with the encoding's bit added.
    static unsigned GetOpenMode(int encoding, unsigned flags);

    CStdioFileEx();
    /// Opens the file; a failure raises the file exception.
    CStdioFileEx(const QString &name, unsigned flags);
    ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx &) = delete;
    CStdioFileEx &operator=(const CStdioFileEx &) = delete;

    /// Records the flags and opens the file; false on failure, with `error` (when given)
    /// telling why.
    bool Open(const QString &name, unsigned flags, CFileException *error = nullptr);

    /// Writes the text in the file's encoding; a failed write raises the file exception.
    void WriteString(const QString &text);

    /// Reads one line (bytes in the ANSI code page) without its line feed, and in text mode
    /// without the carriage return before it; false at the end of the file.
    bool ReadString(QString &line);

    /// Writes what is pending and closes; a failed write raises the file exception.
    void Close();

    unsigned Flags() const { return m_flags; }
    bool IsOpen() const { return m_file.isOpen(); }

private:
    void writeChecked(const QByteArray &bytes);
    [[noreturn]] void raiseWriteFailure(int osError);

    QFile m_file;
    unsigned m_flags = 0;
};

} // namespace kvx
