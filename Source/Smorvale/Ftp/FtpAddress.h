#pragma once
// An "ftp://user:password@host:port/path" address split into its parts the way the
// upload managers read it: escape sequences stay as they are (a password "%41" is those
// three characters), the user information ends at the last "@" before the path, so a
// password may hold "@", "#", "?", "%", ":" and blanks; only "/" cannot be written in it.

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
