#pragma once
// The sending end of the messages between running instances: a new process hands its command
// line to an instance already running, and an instance tells the others of a change. Every
// call blocks the calling thread: at most the time-out per instance for each answer (0: no
// time-out). An instance that does not answer in time (hung or busy) is skipped; a socket
// nobody listens on any more is removed.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmInstance {

/// Asks the instances named `propName`, oldest first, whether they can take a file now and
/// sends `line` to the first that accepts; true when one acknowledged it.
bool handCommandLineToRunning(const QString &propName, const QString &line, int timeoutMs);
/// Sends the notice to every instance named `propName` but the one listening on `ownSocket`;
/// the number of instances that took it.
int sendNoticeToRunning(const QString &propName, std::uint32_t kind, const QByteArray &payload,
                        const QString &ownSocket, int timeoutMs);

} // namespace kvx::nmInstance
