#pragma once
// Why a file the user names cannot be read, told apart the way the user must be told: the file
// is not there, a folder on its path may not be entered, the file may not be read, or it is no
// file. Stands for the reasons the Windows file API gives a failed open (the file or the path
// not found, access denied).
//
// The answer is the system's own for this process: stat(2), open(2) and faccessat(2) with the
// effective user and groups, so that the rules of the file system decide (a user with the
// rights of the super-user reads every file and enters every folder, an access list counts
// where the file system keeps one). Nothing is read from the file.

#include <QtCore/QString>

namespace zt::platform {

enum class ReadAccess {
    Readable,           ///< the file opens for reading
    Missing,            ///< no file by that name (or a folder of its path is missing)
    FolderNotEnterable, ///< a folder on the path may not be entered (searched)
    NotReadable,        ///< the file is there but may not be read
    NotAFile,           ///< the name is a folder
    Failed,             ///< another failure of the system (see `error`)
};

struct ReadAccessAnswer
{
    ReadAccess access = ReadAccess::Failed;
    /// For FolderNotEnterable: the first folder of the path, from its root, that may not be
    /// entered (absolute); empty otherwise.
    QString folder;
    /// The system's error number of the failure; 0 for a readable file.
    int error = 0;
};

/// Whether `path` (absolute or relative to the working folder) can be opened for reading, and
/// if not, why.
ReadAccessAnswer probeReadAccess(const QString &path);

} // namespace zt::platform
