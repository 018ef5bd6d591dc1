#pragma once
// Stands for GetModuleFileName and the "program folder" of the running process.
// The build tree and the install tree share one layout: bin/ for programs,
// lib/zentrel/ for shared libraries, lib/zentrel/plugins/ for plug-ins and
// share/zentrel/ for data. Every folder is found from the running binary's own
// location, never from the current directory. Folders end with "/".

#include <QtCore/QString>

namespace zt::platform {

/// Path of the running executable (from /proc/self/exe).
QString executablePath();

/// The folder of the running executable, with a trailing "/".
QString executableFolder();

/// The installation prefix: the parent of the executable's folder, with a trailing "/".
QString installPrefix();

/// <prefix>/bin/
QString programFolder();

/// <prefix>/lib/zentrel/
QString libraryFolder();

/// <prefix>/lib/zentrel/plugins/
QString pluginFolder();

/// <prefix>/share/zentrel/
QString dataFolder();

/// The folder of the shared object (or executable) that holds the given address,
/// with a trailing "/"; empty when it cannot be found.
QString moduleFolderOf(const void *address);

} // namespace zt::platform
