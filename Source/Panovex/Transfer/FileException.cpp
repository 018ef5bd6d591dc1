#include "Panovex/Transfer/FileException.h"

#include <cerrno>

namespace kvx {

CFileException::CFileException(int cause, long osError, const QString &fileName)
    : m_cause(cause)
    , m_lOsError(osError)
    , m_strFileName(fileName)
{}

int CFileException::CauseOfOsError(int osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

const char *CFileException::what() const noexcept
{
    switch (m_cause) {
    case diskFull:
        return "the disk is full";
    case fileNotFound:
        return "the file was not found";
    case accessDenied:
        return "access to the file was denied";
    default:
        return "a file operation failed";
    }
}

} // namespace kvx
