#include "FtpManagerBase.h"

#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Ftp/FtpAddress.h"

#include <cstring>

namespace sm {

CFtpManagerBase::CFtpManagerBase(const QString &url, int port)
    : m_url(url.constData(), url.size())
    , m_port(port)
{}

CFtpManagerBase::~CFtpManagerBase()
{
    ftpWipeText(m_url);
}

bool CFtpManagerBase::GetFtpUrl(QString *url)
{
    if (!url)
        return false;
    *url = QString(m_url.constData(), m_url.size()); // never shares the buffer we wipe
    return true;
}

bool CFtpManagerBase::SetFtpUrl(const QString *url)
{
    if (!url)
        return false;
    ftpWipeText(m_url);
    m_url = QString(url->constData(), url->size());
    return true;
}

bool CFtpManagerBase::toAnsi(const QString &text, QByteArray &ansi)
{
    ansi = zt::platform::unicodeToAnsi(text);
    if (zt::platform::ansiToUnicode(ansi) == text)
        return true;
    ansi.clear();
    return false;
}

bool CFtpManagerBase::secretToAnsi(const QString &text, QByteArray &ansi)
{
    ansi = zt::platform::unicodeToAnsi(text);
    QString back = zt::platform::ansiToUnicode(ansi);
    const bool same = back == text;
    ftpWipeText(back);
    if (!same && !ansi.isEmpty()) {
        explicit_bzero(ansi.data(), size_t(ansi.size()));
        ansi.clear();
    }
    return same;
}

bool CFtpManagerBase::Connect()
{
    if (m_url.isEmpty())
        return false;
    Clear();
    std::optional<FtpAddress> parts = FtpAddress::parse(m_url);
    if (!parts)
        return false;
    const bool connected = Connect(parts->host, parts->user, parts->password, m_port);
    parts->wipe();
    if (!connected)
        return false;
    const QString &path = parts->path;
    return path.isEmpty() || path == QLatin1String("/") || SetCurrentDirectoryW(path);
}

} // namespace sm
