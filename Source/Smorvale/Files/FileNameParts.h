#pragma once
// Splitting a path into its file name and its folder. Both "\" and "/" separate, mixed in
// one path (paths may come from Windows files); the file system is never consulted.

#include <QtCore/QString>

namespace sm {

/// Stores the text after the path's last separator (the whole path when it has none).
/// False, and nothing changed, when either pointer is null. `path` and `name` may be
/// the same string.
bool GetFileName(const QString *path, QString *name);

/// Stores the text up to and including the path's last separator (empty when it has
/// none). False, and nothing changed, when either pointer is null. `path` and `folder`
/// may be the same string.
bool GetFilePath(const QString *path, QString *folder);

} // namespace sm
