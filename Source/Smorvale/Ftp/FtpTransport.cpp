#include "FtpTransport.h"

#include "Common/UtilityLib/CurlGlobal.h"
#include "FtpCurlTransfer.h"
#include "FtpReachProbe.h"
#include "FtpUploadSource.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace sm {

namespace {

/// Zeroes bytes we alone hold (a deep copy), so that nothing of them stays in memory.
void ftpWipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

} // namespace

ERetFtpVal classifyFtpReply(int code)
{
    if (code < 200)
        return eFtpNoReply;
    if (code < 300)
        return eFtpPositive;
    if (code < 400)
        return eFtpIntermediate;
    return eFtpNegative;
}

struct CFtpTransport::Request
{
    QByteArray url;
    QList<QByteArray> commands;
    CFtpUploadSource *upload = nullptr;
    bool append = false;
    bool binary = true;
    QByteArray *listing = nullptr;
};

CFtpTransport::CFtpTransport()
{
    zt::curlGlobalInit();
}

CFtpTransport::~CFtpTransport()
{
    logout();
}

void CFtpTransport::setSecurity(EFtpSecurity security)
{
    if (security != m_security)
        logout();
    m_security = security;
}

void CFtpTransport::setTimeoutSeconds(int seconds)
{
    m_timeoutSeconds = std::max(1, seconds);
}

void CFtpTransport::setOperationLimitSeconds(int seconds)
{
    m_operationLimitSeconds = std::max(1, seconds);
}

void CFtpTransport::setTrustedCertificates(const QString &pemFile)
{
    m_trustedCertificates = pemFile;
}

bool CFtpTransport::isSafeName(const QByteArray &name)
{
    return !name.contains('\r') && !name.contains('\n') && !name.contains('\0');
}

bool CFtpTransport::isHostName(const QByteArray &host)
{
    if (host.isEmpty() || host.size() > 255)
        return false;
    QByteArrayView bare = host;
    if (host.startsWith('[')) {
        if (!host.endsWith(']') || host.size() < 3)
            return false;
        bare = QByteArrayView(host).sliced(1, host.size() - 2);
    }
    if (bare.contains(':')) { // an IPv6 address, nothing else ("host:port" is not one)
        in6_addr address = {};
        return ::inet_pton(AF_INET6, bare.toByteArray().constData(), &address) == 1;
    }
    if (bare.size() != host.size())
        return false; // brackets hold IPv6 addresses only
    return std::all_of(bare.begin(), bare.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_' || c == '.';
    });
}

QByteArray CFtpTransport::resolve(const QByteArray &name) const
{
    const QByteArray joined = name.startsWith('/') ? name : m_currentDirectory + '/' + name;
    QList<QByteArray> parts;
    for (const QByteArray &part : joined.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return '/' + parts.join('/');
}

QByteArray CFtpTransport::urlFor(const QByteArray &absolutePath, bool directory) const
{
    // Built from its parts: nothing in the host or the path can move the port, the user
    // or the host of the address.
    QByteArray path = "/%2F";
    QList<QByteArray> segments;
    for (const QByteArray &segment : absolutePath.split('/')) {
        if (!segment.isEmpty())
            segments.append(segment.toPercentEncoding()); // the bytes as they are
    }
    path += segments.join('/');
    if (directory)
        path += '/';
    const QByteArray host =
        m_host.contains(':') && !m_host.startsWith('[') ? '[' + m_host + ']' : m_host;
    CURLU *address = curl_url();
    if (!address)
        return QByteArray();
    char *text = nullptr;
    const bool built =
        curl_url_set(address, CURLUPART_SCHEME,
                     m_security == EFtpSecurity::ImplicitTls ? "ftps" : "ftp", 0) == CURLUE_OK &&
        curl_url_set(address, CURLUPART_HOST, host.constData(), 0) == CURLUE_OK &&
        curl_url_set(address, CURLUPART_PORT, QByteArray::number(m_port).constData(), 0) ==
            CURLUE_OK &&
        curl_url_set(address, CURLUPART_PATH, path.constData(), 0) == CURLUE_OK &&
        curl_url_get(address, CURLUPART_URL, &text, 0) == CURLUE_OK;
    QByteArray url = built && text ? QByteArray(text) : QByteArray();
    curl_free(text);
    curl_url_cleanup(address);
    return url;
}

EFtpResult CFtpTransport::perform(Request &request)
{
    CURL *curl = static_cast<CURL *>(m_curl);
    if (!curl) {
        curl = curl_easy_init();
        m_curl = curl;
        m_multi = curl_multi_init();
        if (!curl || !m_multi) {
            logout();
            m_lastError = QStringLiteral("the FTP session could not be created");
            return EFtpResult::Failed;
        }
    }
    // A reset keeps the open control connection and the TLS sessions.
    curl_easy_reset(curl);
    if (request.url.isEmpty()) {
        m_lastError = QStringLiteral("the server's address cannot be built");
        return EFtpResult::InvalidArgument;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const long timeout = m_timeoutSeconds;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    // A transfer that keeps trickling passes the low-speed check: bound the whole of it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT,
                     long(std::max(m_operationLimitSeconds, m_timeoutSeconds)));
    // Passive mode, and the data connection goes to the host the control connection
    // reached: the address inside the server's reply may be private or forged.
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    if (m_security != EFtpSecurity::Plain) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_SSL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_trustedCertificates.isEmpty()) {
            const QByteArray pem = QFile::encodeName(m_trustedCertificates);
            curl_easy_setopt(curl, CURLOPT_CAINFO, pem.constData());
            curl_easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
        }
    }
    curl_slist *commands = nullptr;
    for (const QByteArray &command : request.commands)
        commands = curl_slist_append(commands, command.constData());
    if (commands)
        curl_easy_setopt(curl, CURLOPT_QUOTE, commands);
    // What libcurl reports of a file it does not transfer is not for standard output.
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ftpDiscardWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ftpDiscardWrite);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, request.binary ? 0L : 1L);
    if (request.upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_APPEND, request.append ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, CFtpUploadSource::read);
        curl_easy_setopt(curl, CURLOPT_READDATA, request.upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.upload->toSend()));
        curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, 256L * 1024L);
    } else if (request.listing) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ftpListingWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, request.listing);
    } else {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); // commands only, no transfer
    }

    const CURLcode code = ftpRunTransfer(curl, static_cast<CURLM *>(m_multi));
    curl_slist_free_all(commands);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    m_lastReplyCode = static_cast<int>(reply);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    EFtpResult result = ftpResultOf(code);
    if (request.upload) {
        if (request.upload->readFailed())
            result = EFtpResult::LocalFileFailed;
        else if (request.upload->aborted())
            result = EFtpResult::Aborted; // libcurl sees a short file; the caller asked for it
    }
    if (result == EFtpResult::Done) {
        m_lastError.clear();
    } else {
        m_lastError = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    }
    return result;
}

EFtpResult CFtpTransport::reach(const QByteArray &host, int port)
{
    logout();
    if (!isHostName(host) || port < 1 || port > 65535)
        return EFtpResult::InvalidArgument;
    const EFtpResult result = ftpReachOnce(host, port, m_timeoutSeconds);
    m_lastError =
        result == EFtpResult::Done ? QString() : QStringLiteral("the server cannot be reached");
    return result;
}

EFtpResult CFtpTransport::login(const QByteArray &host, int port, const QByteArray &user,
                                const QByteArray &password)
{
    logout();
    if (!isHostName(host) || port < 1 || port > 65535 || !isSafeName(user) || !isSafeName(password))
        return EFtpResult::InvalidArgument;
    m_host = host;
    m_port = port;
    m_user = user;
    // A copy of our own, so that wiping it never touches (nor misses) a shared buffer.
    m_password = QByteArray(password.constData(), password.size());
    Request request;
    request.url = urlFor("/", true);
    const EFtpResult result = perform(request);
    if (result != EFtpResult::Done) {
        logout();
        return result;
    }
    char *entry = nullptr;
    curl_easy_getinfo(static_cast<CURL *>(m_curl), CURLINFO_FTP_ENTRY_PATH, &entry);
    m_currentDirectory = entry && entry[0] == '/' ? resolve(entry) : QByteArray("/");
    m_loggedIn = true;
    return result;
}

void CFtpTransport::logout()
{
    // The multi handle holds the open connection: closing it says "QUIT" to the server.
    // libcurl's own copies of the password are wiped as it frees them (CurlGlobal.h).
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL *>(m_curl));
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM *>(m_multi));
    m_curl = nullptr;
    m_multi = nullptr;
    m_loggedIn = false;
    ftpWipe(m_password);
    m_currentDirectory = "/";
}

EFtpResult CFtpTransport::quote(const QList<QByteArray> &commands)
{
    if (!m_loggedIn)
        return EFtpResult::NotConnected;
    Request request;
    request.url = urlFor("/", true);
    request.commands = commands;
    return perform(request);
}

EFtpResult CFtpTransport::changeDirectory(const QByteArray &path)
{
    if (path.isEmpty() || !isSafeName(path))
        return EFtpResult::InvalidArgument;
    const QByteArray target = resolve(path);
    const EFtpResult result = quote({"CWD " + target});
    if (result == EFtpResult::Done)
        m_currentDirectory = target;
    return result;
}

EFtpResult CFtpTransport::makeDirectory(const QByteArray &path)
{
    if (path.isEmpty() || !isSafeName(path))
        return EFtpResult::InvalidArgument;
    return quote({"MKD " + resolve(path)});
}

EFtpResult CFtpTransport::removeDirectory(const QByteArray &path)
{
    if (path.isEmpty() || !isSafeName(path))
        return EFtpResult::InvalidArgument;
    return quote({"RMD " + resolve(path)});
}

EFtpResult CFtpTransport::rename(const QByteArray &from, const QByteArray &to)
{
    if (from.isEmpty() || to.isEmpty() || !isSafeName(from) || !isSafeName(to))
        return EFtpResult::InvalidArgument;
    return quote({"RNFR " + resolve(from), "RNTO " + resolve(to)});
}

EFtpResult CFtpTransport::remove(const QByteArray &name)
{
    if (name.isEmpty() || !isSafeName(name))
        return EFtpResult::InvalidArgument;
    return quote({"DELE " + resolve(name)});
}

EFtpResult CFtpTransport::remoteSize(const QByteArray &name, std::int64_t &size)
{
    if (name.isEmpty() || !isSafeName(name))
        return EFtpResult::InvalidArgument;
    if (!m_loggedIn)
        return EFtpResult::NotConnected;
    // libcurl asks "SIZE" itself for a file it is not to transfer.
    Request request;
    request.url = urlFor(resolve(name), false);
    const EFtpResult result = perform(request);
    if (result != EFtpResult::Done)
        return result;
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL *>(m_curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length < 0)
        return EFtpResult::Refused;
    size = length;
    return result;
}

EFtpResult CFtpTransport::upload(const QString &localPath, const QByteArray &remoteName,
                                 std::int64_t offset, bool append, bool binary,
                                 IFtpUploadObserver *observer)
{
    if (remoteName.isEmpty() || !isSafeName(remoteName) || offset < 0)
        return EFtpResult::InvalidArgument;
    if (!m_loggedIn)
        return EFtpResult::NotConnected;
    QFile file(localPath);
    if (QFileInfo(localPath).isDir() || !file.open(QIODevice::ReadOnly) || offset > file.size() ||
        !file.seek(offset)) {
        m_lastError = QStringLiteral("the local file cannot be read");
        return EFtpResult::LocalFileFailed;
    }
    CFtpUploadSource source(file, file.size() - offset, observer);
    Request request;
    request.url = urlFor(resolve(remoteName), false);
    request.upload = &source;
    request.append = append;
    request.binary = binary;
    return perform(request);
}

EFtpResult CFtpTransport::uploadBytes(const QByteArray &bytes, const QByteArray &remoteName)
{
    if (remoteName.isEmpty() || !isSafeName(remoteName))
        return EFtpResult::InvalidArgument;
    if (!m_loggedIn)
        return EFtpResult::NotConnected;
    CFtpUploadSource source(bytes);
    Request request;
    request.url = urlFor(resolve(remoteName), false);
    request.upload = &source;
    return perform(request);
}

EFtpResult CFtpTransport::list(const QByteArray &path, QByteArray &listing)
{
    if (!isSafeName(path))
        return EFtpResult::InvalidArgument;
    if (!m_loggedIn)
        return EFtpResult::NotConnected;
    listing.clear();
    Request request;
    request.url = urlFor(resolve(path), true);
    request.listing = &listing;
    request.binary = false;
    return perform(request);
}

} // namespace sm
