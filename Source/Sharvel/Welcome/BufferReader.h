#pragma once
// Utils::CBufferReader: reads a file of ours (the welcome page's templates) byte by byte
// through a window of 256 bytes, and matches tokens at the read position without regard to
// case.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace kvx::Utils {

class CBufferReader
{
public:
    static constexpr int kWindow = 256;

    /// Opens `path` for reading and reads the first window; Failed() tells whether it opened.
    CBufferReader(const QString &path, const QString &welcomeFolder);

    bool Failed() const { return m_failed; }
    QString ErrorText() const { return m_file.errorString(); }
    const QByteArray &WelcomeFolder() const { return m_welcomeFolder; }

    /// True when the last read filled less than the window and every byte was taken.
    bool IsEnd() const;
    /// The byte at the read position (0 at the end); moves on, refilling when the window is
    /// used up.
    char GetChar();
    /// Whether `token` (at most 255 bytes) stands at the read position, ignoring case; moves
    /// past it when it does.
    bool Match(const char *token);

private:
    void refill();

    QFile m_file;
    char m_buffer[kWindow] = {};
    int m_position = 0;
    int m_valid = 0;
    bool m_lastReadShort = false;
    bool m_failed = false;
    QByteArray m_welcomeFolder;
};

} // namespace kvx::Utils
