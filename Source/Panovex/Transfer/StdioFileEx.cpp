#include "Panovex/Transfer/StdioFileEx.h"

#include "Platform/CodePage/CodePage.h"

#include <cerrno>

namespace kvx {
namespace {

/// The text with every line feed written as carriage return and line feed (the C library's
/// text output).
QString stdioFileEveryLineFeedPaired(const QString &text)
{
    QString paired = text;
    paired.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return paired;
}

/// The text with each line feed that does not follow a carriage return given one.
QString stdioFileLoneLineFeedsPaired(const QString &text)
{
    QString paired;
    paired.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            paired.append(u'\r');
        paired.append(text.at(i));
    }
    return paired;
}

QIODevice::OpenMode stdioFileOpenMode(unsigned flags)
{
    QIODevice::OpenMode mode;
    if (flags & CStdioFileEx::modeReadWrite)
        mode = QIODevice::ReadWrite;
    else if (flags & CStdioFileEx::modeWrite)
        mode = QIODevice::WriteOnly;
    else
        mode = QIODevice::ReadOnly;
    if (flags & CStdioFileEx::modeCreate) {
        if (flags & CStdioFileEx::modeNoTruncate) {
            if (mode == QIODevice::WriteOnly)
                mode = QIODevice::ReadWrite; // write-only alone would truncate
        } else {
            mode |= QIODevice::Truncate;
        }
    } else {
        mode |= QIODevice::ExistingOnly;
    }
    return mode;
}

} // namespace

unsigned CStdioFileEx::GetOpenMode(int encoding, unsigned flags)
{
    if (encoding == ePEncodingUnicode)
        return flags | kUnicodeFlag;
    if (encoding == ePEncodingUtf8)
        return flags | kUtf8Flag;
    return flags;
}

CStdioFileEx::CStdioFileEx() = default;

CStdioFileEx::CStdioFileEx(const QString &name, unsigned flags)
{
    CFileException error;
    if (!Open(name, flags, &error))
        throw error;
}

CStdioFileEx::~CStdioFileEx()
{
    if (m_file.isOpen())
        m_file.close();
}

bool CStdioFileEx::Open(const QString &name, unsigned flags, CFileException *error)
{
    m_flags = flags;
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(name);
    errno = 0;
    if (name.isEmpty() || !m_file.open(stdioFileOpenMode(flags))) {
        const int osError = name.isEmpty() ? ENOENT : errno;
        if (error)
            *error = CFileException(CFileException::CauseOfOsError(osError)
                                        ? CFileException::CauseOfOsError(osError)
                                        : CFileException::genericException,
                                    osError, name);
        return false;
    }
    return true;
}

void CStdioFileEx::raiseWriteFailure(int osError)
{
    const int cause = CFileException::CauseOfOsError(osError);
    throw CFileException(cause ? cause : CFileException::genericException, osError,
                         m_file.fileName());
}

void CStdioFileEx::writeChecked(const QByteArray &bytes)
{
    if (!m_file.isOpen())
        raiseWriteFailure(EBADF);
    errno = 0;
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        raiseWriteFailure(errno);
}

void CStdioFileEx::WriteString(const QString &text)
{
    const bool textMode = (m_flags & typeText) != 0;
    if (m_flags & kUnicodeFlag) {
        QByteArray bytes;
        if (m_file.pos() == 0)
            bytes = QByteArray("\xFF\xFE", 2);
        bytes += zt::platform::utf16LeBytes(textMode ? stdioFileLoneLineFeedsPaired(text) : text);
        writeChecked(bytes);
        return;
    }
    const QString lines = textMode ? stdioFileEveryLineFeedPaired(text) : text;
    if (m_flags & kUtf8Flag)
        writeChecked(lines.toUtf8());
    else
        writeChecked(zt::platform::unicodeToAnsi(lines));
}

bool CStdioFileEx::ReadString(QString &line)
{
    if (!m_file.isOpen() || m_file.atEnd())
        return false;
    QByteArray bytes = m_file.readLine();
    if (bytes.isEmpty())
        return false;
    if (bytes.endsWith('\n')) {
        bytes.chop(1);
        if ((m_flags & typeText) && bytes.endsWith('\r'))
            bytes.chop(1);
    }
    line = zt::platform::ansiToUnicode(bytes);
    return true;
}

void CStdioFileEx::Close()
{
    if (!m_file.isOpen())
        return;
    errno = 0;
    const bool flushed = m_file.flush();
    const int osError = errno;
    m_file.close();
    if (!flushed)
        raiseWriteFailure(osError);
}

} // namespace kvx
