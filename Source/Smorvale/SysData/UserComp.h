#pragma once
// Who is running this process, and where: the user's logon name and the computer's
// name, read once per process and kept as 8-bit text in the ANSI code page.

#include <QtCore/QByteArray>

namespace sm {

class CUserComp
{
public:
    /// The first CUserComp built in the process reads both names.
    CUserComp();

    /// True when `name` is the user's logon name, in any letter case; false for null.
    bool isMe(const char *name) const;
    /// True when `name` is this computer's name, in any letter case; false for null.
    bool isMyComp(const char *name) const;

    /// The computer's name (at most 15 characters, like a network name).
    static QByteArray computerName();
    /// The user's logon name (at most 256 characters).
    static QByteArray userName();
};

} // namespace sm
