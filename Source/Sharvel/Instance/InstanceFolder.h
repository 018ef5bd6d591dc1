#pragma once
// Where the running instances of the program listen: one folder per user and program under the
// user's run-time folder ($XDG_RUNTIME_DIR), named after the main frames' window property
// name, with mode 0700 so that only the user reaches the sockets in it. Each main frame's
// socket is named after the moment it began to listen, so that the names sort oldest first.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kvx::nmInstance {

/// The folder of the instances named `propName`: "<run-time folder>/<propName>". With `create`
/// it is made (mode 0700) when missing. Empty when there is no run-time folder, the name is
/// empty or no plain file name, or the folder is not a folder of this user closed to others
/// (a link, another owner, or a mode that lets others in and cannot be closed).
QString instanceSocketFolder(const QString &propName, bool create);
/// The sockets in `folder`, oldest first.
QStringList instanceSockets(const QString &folder);
/// A path for a new socket in `folder`, sorting after every socket made before it.
QString newInstanceSocketPath(const QString &folder);

} // namespace kvx::nmInstance
