#include "FtpAddress.h"

#include "Smorvale/Ftp/FtpTransport.h"

#include <cstring>

namespace sm {

namespace {

/// A copy in a buffer of its own, so that wiping it touches nothing shared.
QString ftpAddressOwnCopy(QStringView text)
{
    return QString(text.data(), text.size());
}

} // namespace

void ftpWipeText(QString &text)
{
    if (!text.isEmpty() && !text.isDetached())
        text = QString(); // shared: the other holder's copy is not ours to wipe
    if (!text.isEmpty())
        explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

std::optional<FtpAddress> FtpAddress::parse(const QString &address)
{
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return std::nullopt;
    const QStringView scheme = QStringView(address).left(schemeEnd);
    if (scheme.compare(QLatin1String("ftp"), Qt::CaseInsensitive) != 0 &&
        scheme.compare(QLatin1String("ftps"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QStringView rest = QStringView(address).mid(schemeEnd + 3);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QStringView authority = slash < 0 ? rest : rest.left(slash);
    FtpAddress parts;
    if (slash >= 0)
        parts.path = ftpAddressOwnCopy(rest.mid(slash));
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    QStringView hostPort = authority;
    if (at >= 0) {
        const QStringView userInfo = authority.left(at);
        hostPort = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        parts.user = ftpAddressOwnCopy(colon < 0 ? userInfo : userInfo.left(colon));
        if (colon >= 0)
            parts.password = ftpAddressOwnCopy(userInfo.mid(colon + 1));
    }
    // "[v6 address]:port" or "host:port"; the port is all digits.
    qsizetype portColon = -1;
    if (hostPort.startsWith(QLatin1Char('['))) {
        const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0 || (close + 1 < hostPort.size() && hostPort[close + 1] != QLatin1Char(':'))) {
            parts.wipe();
            return std::nullopt;
        }
        if (close + 1 < hostPort.size())
            portColon = close + 1;
    } else {
        portColon = hostPort.lastIndexOf(QLatin1Char(':'));
    }
    const QStringView host = portColon < 0 ? hostPort : hostPort.left(portColon);
    bool fine = !host.isEmpty();
    for (QChar c : host)
        fine = fine && c.unicode() < 0x80;
    fine = fine && CFtpTransport::isHostName(host.toLatin1());
    if (fine && portColon >= 0) {
        const QStringView digits = hostPort.mid(portColon + 1);
        bool number = !digits.isEmpty() && digits.size() <= 5;
        for (QChar c : digits)
            number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        parts.port = number ? digits.toInt() : 0;
        fine = number && parts.port >= 1 && parts.port <= 65535;
    }
    if (!fine) {
        parts.wipe();
        return std::nullopt;
    }
    parts.host = host.toString();
    return parts;
}

void FtpAddress::wipe()
{
    ftpWipeText(password);
}

} // namespace sm
