#pragma once
// Where the main program's executable is, for the context help that finds its help file
// beside it: `zentrel` in the program folder of the running installation, else in the folder
// the installation recorded as "InstallDir" under the local machine's key
// "Software\Veltrane\Veltrane Zentrel".

#include <QtCore/QString>

namespace kvx {

/// The main program's file name in its folder.
inline constexpr const char *kMainProgramFileName = "zentrel";
/// The installation's key below HKEY_LOCAL_MACHINE and its value naming the program folder.
inline constexpr const char *kInstallationKey = "Software\\Veltrane\\Veltrane Zentrel";
inline constexpr const char *kInstallDirValue = "InstallDir";

/// 1 when the main program was found, with its path in `path`; 0 when it was not, with the
/// last candidate in `path`. When the running program's own path cannot be told, answers 0
/// and leaves `path` as it was.
int g_fnGetMainProgramPath(QString &path);

/// The same, the running program's folder given (with or without its trailing separator).
int GetMainProgramPathFrom(const QString &programFolder, QString &path);

} // namespace kvx
