#pragma once
// The interface through which publishing and the FTP profile dialogs upload charts and
// published files: plain FTP (CFtpDataManager) or FTPS (CFtpSslDataManager). Callers
// hold a manager through this interface and delete it through it.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace DProgress {
class IProgressDlg;
}

namespace sm {

class ILocalProgress;

class IFtpManager
{
public:
    virtual ~IFtpManager();

    virtual bool IsConnected() = 0;
    /// The stored address; false without an out argument.
    virtual bool GetFtpUrl(QString *url) = 0;
    /// Ends a live connection, then connects and logs in; port -1 means the default. False
    /// for a name the ANSI code page cannot hold, as for every operation that takes names.
    virtual bool Connect(const QString &server, const QString &user, const QString &password,
                         int port) = 0;
    /// Connects with the stored "ftp://user:password@server:port/path" address and makes
    /// its path current. The manager's own port is used (its default for -1), never the
    /// address's; escapes in the address stay as they are.
    virtual bool Connect() = 0;
    /// Uploads a local file (not a folder) in 1 KiB blocks with a progress display that
    /// may cancel it.
    virtual bool LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                  DProgress::IProgressDlg *progress) = 0;
    /// The same with a publishing progress sink in place of the display.
    virtual bool LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                  ILocalProgress *progress);
    virtual bool PutBufToFtpFile(const QByteArray &bytes, const QString &remoteName) = 0;
    virtual bool IsFileExist(const QString &remoteName) = 0;
    virtual bool Disconnect() = 0;
    /// False without an argument.
    virtual bool SetFtpUrl(const QString *url) = 0;
    virtual void Clear() = 0;
    virtual bool SetCurrentDirectoryW(const QString &path) = 0;
    /// Fills nothing; true when an out argument was given.
    virtual bool GetCurrentDirectoryW(QString *path, int *length) = 0;
    virtual bool CreateDirectoryW(const QString &path) = 0;
    /// Appends the names listed for the path.
    virtual bool GetFolderDir(const QString &path, QStringList &names, bool directoriesOnly) = 0;
};

} // namespace sm
