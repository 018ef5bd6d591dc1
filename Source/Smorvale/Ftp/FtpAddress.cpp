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

namespace {

/// Host and port of `hostPort` ("[v6 address]:port" or "host:port", the port all digits)
/// into `parts`; false when it names no host name or IP address or a port outside 1 to 65535.
bool ftpAddressHostPort(QStringView hostPort, FtpAddress &parts)
{
    qsizetype portColon = -1;
    if (hostPort.startsWith(QLatin1Char('['))) {
        const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0 || (close + 1 < hostPort.size() && hostPort[close + 1] != QLatin1Char(':')))
            return false;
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
    int port = -1;
    if (fine && portColon >= 0) {
        const QStringView digits = hostPort.mid(portColon + 1);
        bool number = !digits.isEmpty() && digits.size() <= 5;
        for (QChar c : digits)
            number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        port = number ? digits.toInt() : 0;
        fine = number && port >= 1 && port <= 65535;
    }
    if (!fine)
        return false;
    parts.host = host.toString();
    parts.port = port;
    return true;
}

/// `rest` (the address after "://") split at `userEnd` (the "@" that ends the user
/// information, -1 for none) and `pathStart` (the path's "/", -1 for none); none when the host
/// and port between them are not sound.
std::optional<FtpAddress> ftpAddressSplit(QStringView rest, qsizetype userEnd,
                                          qsizetype pathStart)
{
    FtpAddress parts;
    const qsizetype hostStart = userEnd + 1;
    const QStringView hostPort =
        pathStart < 0 ? rest.mid(hostStart) : rest.mid(hostStart, pathStart - hostStart);
    if (!ftpAddressHostPort(hostPort, parts))
        return std::nullopt;
    if (userEnd >= 0) {
        const QStringView userInfo = rest.left(userEnd);
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        parts.user = ftpAddressOwnCopy(colon < 0 ? userInfo : userInfo.left(colon));
        if (colon >= 0)
            parts.password = ftpAddressOwnCopy(userInfo.mid(colon + 1));
    }
    if (pathStart >= 0)
        parts.path = ftpAddressOwnCopy(rest.mid(pathStart));
    return parts;
}

} // namespace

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
    // Read as it stands: the host ends at the first "/", the user information at the last "@"
    // before it.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QStringView first = slash < 0 ? rest : rest.left(slash);
    if (std::optional<FtpAddress> parts =
            ftpAddressSplit(rest, first.lastIndexOf(QLatin1Char('@')), slash))
        return parts;
    // Otherwise the "/" belongs to a password written unescaped ("u:p/ss@host/dir"): the user
    // information, which holds the ":" before the password, runs to the last "@" before the
    // host, the first "@" after which a sound host (and port) follows up to the next "/".
    if (slash < 0 || !first.contains(QLatin1Char(':')))
        return std::nullopt;
    for (qsizetype at = rest.indexOf(QLatin1Char('@'), slash); at >= 0;
         at = rest.indexOf(QLatin1Char('@'), at + 1)) {
        const qsizetype pathStart = rest.indexOf(QLatin1Char('/'), at + 1);
        const QStringView hostPort =
            pathStart < 0 ? rest.mid(at + 1) : rest.mid(at + 1, pathStart - at - 1);
        if (hostPort.contains(QLatin1Char('@')))
            continue; // a later "@" is nearer the host
        if (std::optional<FtpAddress> parts = ftpAddressSplit(rest, at, pathStart))
            return parts;
    }
    return std::nullopt;
}

void FtpAddress::wipe()
{
    ftpWipeText(password);
}

} // namespace sm
