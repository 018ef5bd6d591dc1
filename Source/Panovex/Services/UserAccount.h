#pragma once
// What the system tells of the user: the logon name (the password database's entry of the
// process's real user) and the address of the user's mail account, which the mail settings
// keep in the registry store under the current user's key
// "Software\Microsoft\Internet Account Manager\Accounts\00000001", value "SMTP Email Address".

#include <QtCore/QString>

namespace kvx {

/// The longest logon name told, in characters (a buffer of 257 with its terminator).
inline constexpr int kLogonNameMaxLength = 256;
/// The longest mail address read, in characters with its terminator.
inline constexpr int kMailAddressMaxLength = 256;

/// The logon name of the process's user into `out`; false, `out` untouched, when the system
/// cannot tell it or it is longer than kLogonNameMaxLength.
bool LogonUserName(QString &out);

/// The mail account's address into `out`; false, `out` untouched, when the key or the value
/// is missing, holds no string, or is too long.
bool MailAccountAddress(QString &out);

/// The key and value the mail account's address is kept under.
inline constexpr const char *kMailAccountKey =
    "Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001";
inline constexpr const char *kMailAddressValue = "SMTP Email Address";

} // namespace kvx
