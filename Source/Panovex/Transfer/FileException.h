#pragma once
// The class library's file exception: what a file operation that failed raises (or, for an
// open with an exception object, fills in): a cause, the system's error number and the file.

#include <QtCore/QString>

#include <exception>

namespace kvx {

class CFileException : public std::exception
{
public:
    /// The causes, with the class library's values.
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, long osError, const QString &fileName);

    /// The cause for a system error number (errno).
    static int CauseOfOsError(int osError);

    const char *what() const noexcept override;

    int m_cause = none;
    long m_lOsError = 0;
    QString m_strFileName;
};

} // namespace kvx
