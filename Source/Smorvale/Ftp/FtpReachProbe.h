#pragma once
// Whether an FTP server can be reached, before any login goes out: one TCP connection to the
// first address of the host that answers, closed at once, nothing sent.

#include "FtpTransport.h"

class QByteArray;

namespace sm {

/// Done when a connection stood; TimedOut when none answered within `timeoutSeconds`;
/// ConnectFailed otherwise. The host may be an IPv6 address in brackets.
EFtpResult ftpReachOnce(const QByteArray &host, int port, int timeoutSeconds);

} // namespace sm
