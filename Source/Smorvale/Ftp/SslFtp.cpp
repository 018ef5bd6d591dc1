#include "SslFtp.h"

#include "Smorvale/Ftp/FtpListParser.h"

#include <QtCore/QFileInfo>

namespace sm {

using SslFtpStatus = IFtpStatus;

/// Carries the transfer's progress to the status sink.
class CSslFtp::UploadReporter : public IFtpUploadObserver
{
public:
    explicit UploadReporter(CSslFtp &client)
        : m_client(client)
    {}

    bool onDataConnection(std::int64_t blocks) override
    {
        if (!m_client.SendStatus(SslFtpStatus::eDataConnection, SslFtpStatus::eDone) ||
            !m_client.SendStatus(SslFtpStatus::eTransfer, SslFtpStatus::eStarted))
            return false;
        m_started = true;
        m_client.SendStatus(SslFtpStatus::eTransferSize, SslFtpStatus::eStarted,
                            static_cast<long>(blocks));
        return true;
    }

    bool onBlockSent() override
    {
        return m_client.SendStatus(SslFtpStatus::eBlockSent, SslFtpStatus::eStarted);
    }

    /// The transfer stage was reported as started (and accepted).
    bool started() const { return m_started; }

private:
    CSslFtp &m_client;
    bool m_started = false;
};

CSslFtp::CSslFtp(bool implicit, IFtpStatus *status)
    : m_implicit(implicit)
    , m_status(status)
{
    m_transport.setSecurity(implicit ? EFtpSecurity::ImplicitTls : EFtpSecurity::ExplicitTls);
}

CSslFtp::~CSslFtp() = default;

void CSslFtp::setTrustedCertificates(const QString &pemFile)
{
    m_transport.setTrustedCertificates(pemFile);
}

bool CSslFtp::SendStatus(IFtpStatus::EStatus status, IFtpStatus::ECode code, long value)
{
    return !m_status || m_status->OnFtpStatus(status, code, -1, value) == 1;
}

template <typename Call> bool CSslFtp::RunCommand(IFtpStatus::EStatus status, Call call)
{
    if (!IsConnected() || !SendStatus(status, SslFtpStatus::eStarted))
        return false;
    m_lastResult = call();
    const bool ok = m_lastResult == EFtpResult::Done;
    SendStatus(status, ok ? SslFtpStatus::eDone : SslFtpStatus::eFailed);
    return ok;
}

bool CSslFtp::Connect(const QByteArray &host, const QByteArray &user, const QByteArray &password,
                      int port)
{
    if (!SendStatus(SslFtpStatus::eConnect, SslFtpStatus::eStarted))
        return false;
    if (IsConnected())
        Disconnect();
    // The connection stage stands on its own: the sink is asked whether to log in before
    // the user name or the password goes anywhere.
    m_lastResult = m_transport.reach(host, port);
    if (m_lastResult != EFtpResult::Done ||
        !SendStatus(SslFtpStatus::eConnect, SslFtpStatus::eDone)) {
        SendStatus(SslFtpStatus::eConnect, SslFtpStatus::eFailed);
        return false;
    }
    if (!SendStatus(SslFtpStatus::eLogin, SslFtpStatus::eStarted)) {
        SendStatus(SslFtpStatus::eLogin, SslFtpStatus::eFailed);
        return false;
    }
    m_lastResult = m_transport.login(host, port, user, password);
    if (m_lastResult != EFtpResult::Done ||
        !SendStatus(SslFtpStatus::eLogin, SslFtpStatus::eDone)) {
        m_transport.logout();
        SendStatus(SslFtpStatus::eLogin, SslFtpStatus::eFailed);
        return false;
    }
    return true;
}

bool CSslFtp::Disconnect()
{
    if (!IsConnected())
        return false;
    SendStatus(SslFtpStatus::eDisconnect, SslFtpStatus::eStarted);
    m_transport.logout();
    return true;
}

bool CSslFtp::SetCurrentDirectoryW(const QByteArray &path)
{
    return RunCommand(SslFtpStatus::eChangeDirectory,
                      [&] { return m_transport.changeDirectory(path); });
}

bool CSslFtp::GetCurrentDirectoryW(QByteArray &directory)
{
    if (!IsConnected() || !SendStatus(SslFtpStatus::eCurrentDirectory, SslFtpStatus::eStarted))
        return false;
    directory = m_transport.currentDirectory();
    SendStatus(SslFtpStatus::eCurrentDirectory, SslFtpStatus::eDone);
    return true;
}

bool CSslFtp::RemoveDirectoryW(const QByteArray &path)
{
    return RunCommand(SslFtpStatus::eRemoveDirectory,
                      [&] { return m_transport.removeDirectory(path); });
}

bool CSslFtp::CreateDirectoryW(const QByteArray &path)
{
    return RunCommand(SslFtpStatus::eMakeDirectory,
                      [&] { return m_transport.makeDirectory(path); });
}

bool CSslFtp::Rename(const QByteArray &from, const QByteArray &to)
{
    return RunCommand(SslFtpStatus::eRename, [&] { return m_transport.rename(from, to); });
}

bool CSslFtp::Remove(const QByteArray &name)
{
    return RunCommand(SslFtpStatus::eDelete, [&] { return m_transport.remove(name); });
}

bool CSslFtp::IsFileExist(const QByteArray &name)
{
    if (!IsConnected())
        return false;
    std::int64_t size = 0;
    m_lastResult = m_transport.remoteSize(name, size);
    return m_lastResult == EFtpResult::Done;
}

bool CSslFtp::PutFile(const QString &localPath, const QByteArray &remoteName, unsigned flags)
{
    if (!IsConnected() || !SendStatus(SslFtpStatus::ePutFile, SslFtpStatus::eStarted))
        return false;
    const QFileInfo local(localPath);
    const bool binary = (flags & kPutBinary) != 0;
    std::int64_t offset = 0;
    bool ready = local.exists() && !local.isDir();
    if (ready && (flags & kPutResume)) {
        std::int64_t held = 0;
        m_lastResult = m_transport.remoteSize(remoteName, held);
        if (m_lastResult == EFtpResult::Done && held <= local.size())
            offset = held; // the server holds the start: send the rest
        else
            ready = m_lastResult == EFtpResult::Done || m_lastResult == EFtpResult::Refused;
    }
    if (!ready || !SendStatus(SslFtpStatus::eDataConnection, SslFtpStatus::eStarted)) {
        SendStatus(SslFtpStatus::ePutFile, SslFtpStatus::eFailed);
        return false;
    }
    UploadReporter reporter(*this);
    m_lastResult = m_transport.upload(localPath, remoteName, offset, offset > 0, binary, &reporter);
    if (reporter.started()) {
        SendStatus(SslFtpStatus::eTransfer, m_lastResult == EFtpResult::Aborted
                                                ? SslFtpStatus::eAborted
                                                : SslFtpStatus::eDone);
    }
    const bool ok = m_lastResult == EFtpResult::Done;
    SendStatus(SslFtpStatus::ePutFile, ok ? SslFtpStatus::eDone : SslFtpStatus::eFailed);
    return ok;
}

bool CSslFtp::GetDirList(QList<QByteArray> &names)
{
    if (!IsConnected())
        return false;
    QByteArray listing;
    m_lastResult = m_transport.list(m_transport.currentDirectory(), listing);
    if (m_lastResult != EFtpResult::Done)
        return false;
    return ParseListResponse(listing, names);
}

bool CSslFtp::ParseListResponse(QByteArrayView text, QList<QByteArray> &names)
{
    names.append(parseFtpDirectoryNames(text));
    return true;
}

} // namespace sm
