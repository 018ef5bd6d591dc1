#pragma once
// Helpers of the system probes that work on text handed to them, so that what the
// probes read from the running system can be checked against known inputs.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace zt::detail {

/// The running-system text from the content of an os-release file and a kernel
/// release such as "6.1.0-13-amd64".
QString linuxVersionText(const QByteArray &osRelease, const QString &kernelRelease);

/// MacAddressText over a folder laid out as /sys/class/net (one folder per interface
/// with "ifindex", "address" and "flags").
QString macAddressTextFrom(const QString &netFolder);

/// The version number in a "CurVer" value: the number after its last ".", or the
/// number it starts with when it has none; 0 when there is no number.
int officeVersionFromCurVer(const QString &curVer);

} // namespace zt::detail
