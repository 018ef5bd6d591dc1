#pragma once
// Who may do what with a file or folder: the access list of a path, the rights it grants
// a user, and whether the running user may create files in a folder.
//
// A security id is a POSIX user id, the access list is the file's mode bits with its
// owner and group (FileDacl), and rights are answered as Windows access masks computed
// from them; Platform/FileAccess/FileAccess.h tells how each bit is decided. The bit that
// matters most to callers is FILE_ADD_FILE (0x2): write and execute rights on a folder.

#include "Platform/FileAccess/FileAccess.h"

#include <QtCore/QString>

#include <sys/types.h>

#include <cstdint>

namespace zt {

/// GetFileDacl's results: the HRESULT values S_OK and E_FAIL.
inline constexpr int32_t kDaclOk = 0;
inline constexpr int32_t kDaclFail = static_cast<int32_t>(0x80004005u);

/// The access list of one path.
struct FileDacl
{
    platform::FileAccessInfo info;
    bool valid = false; ///< false until GetFileDacl filled it
};

/// Reads the access list of a file or folder: kDaclOk (S_OK), or kDaclFail (E_FAIL) for an empty
/// path or one that cannot be reached.
int32_t GetFileDacl(const QString &path, FileDacl &dacl);

/// The access mask the list grants the user; 0 for a list that was not read.
uint32_t GetEffectiveRights(uid_t user, const FileDacl &dacl);

/// GetFileDacl and GetEffectiveRights together; 0 when the path cannot be reached.
uint32_t GetRightsOnPath(uid_t user, const QString &path);

/// Whether the running user may create files in the folder of the path (the text before
/// its last "/" or "\"). False for a path without a separator; true when the separator is
/// the first character; otherwise true when the user's rights on the folder include
/// FILE_ADD_FILE, false when the folder cannot be reached or is not a folder.
bool CanCreateFilesIn(const QString &path);

} // namespace zt
