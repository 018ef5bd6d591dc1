#pragma once
// An "ftp://user:password@host:port/path" address split into its parts the way the
// upload managers read it: escape sequences stay as they are (a password "%41" is those
// three characters), the user information ends at the last "@" before the host, so a
// password may hold "@", "#", "?", "%", ":", blanks and "/".
// An address is first read as it stands (the host ends at the first "/", the user information
// at the last "@" before it); only when that names no sound host is a "/" taken as part of a
// password: the user information then runs from the start (it must hold the ":" before the
// password) to the first "@" after which a sound host and port follow up to the next "/".
// So an address that reads well without a password's "/" keeps that reading: a password
// whose "/" follows a user name and up to five digits ("u:21/x@host") reads as host "u", port
// 21 (escapes stay as they are, so such a password is given to the managers' Connect apart).

#include <QtCore/QString>

#include <optional>

namespace sm {

struct FtpAddress
{
    QString host;
    /// -1 when the address names none.
    int port = -1;
    QString user;
    QString password;
    /// From the first "/" after the host on; empty when there is none.
    QString path;

    /// The parts of an "ftp://" or "ftps://" address; none when it is not one, or when
    /// its host is not a host name or IP address, or its port is not a number from 1 to
    /// 65535.
    static std::optional<FtpAddress> parse(const QString &address);
    /// Zeroes the password (each part is a copy of its own).
    void wipe();
};

/// Zeroes a text held in a buffer of its own (a deep copy), then empties it.
void ftpWipeText(QString &text);

} // namespace sm
