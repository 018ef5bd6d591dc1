#pragma once
// Stands for the Windows file security API: GetSecurityInfo (the discretionary access
// list of a file) and GetEffectiveRightsFromAcl (the rights that list grants a user).
//
// On our platform the access list of a file is its POSIX mode bits with its owner and
// group; POSIX access-control-list entries are not read. The rights a user has are
// answered as a Windows access mask, so callers keep testing the Windows bits:
//   every user (the file's status can be read)  FILE_READ_ATTRIBUTES, READ_CONTROL,
//                                                SYNCHRONIZE
//   read bit                                     FILE_READ_DATA (FILE_LIST_DIRECTORY),
//                                                FILE_READ_EA
//   write bit, file                              FILE_WRITE_DATA, FILE_APPEND_DATA,
//                                                FILE_WRITE_EA
//   write and execute bits, folder               FILE_ADD_FILE, FILE_ADD_SUBDIRECTORY,
//                                                FILE_DELETE_CHILD, FILE_WRITE_EA
//   execute bit                                  FILE_EXECUTE (FILE_TRAVERSE)
//   the owner                                    also WRITE_DAC, FILE_WRITE_ATTRIBUTES
//   root (user id 0)                             everything above, and WRITE_OWNER;
//                                                FILE_EXECUTE on a file only when some
//                                                execute bit is set
// As with POSIX, only the first matching class counts: the owner's bits for the owner,
// else the group's bits for a member of the file's group, else the others' bits.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace zt::platform {

inline constexpr uint32_t FILE_READ_DATA = 0x0001;
inline constexpr uint32_t FILE_LIST_DIRECTORY = 0x0001;
inline constexpr uint32_t FILE_WRITE_DATA = 0x0002;
inline constexpr uint32_t FILE_ADD_FILE = 0x0002;
inline constexpr uint32_t FILE_APPEND_DATA = 0x0004;
inline constexpr uint32_t FILE_ADD_SUBDIRECTORY = 0x0004;
inline constexpr uint32_t FILE_READ_EA = 0x0008;
inline constexpr uint32_t FILE_WRITE_EA = 0x0010;
inline constexpr uint32_t FILE_EXECUTE = 0x0020;
inline constexpr uint32_t FILE_TRAVERSE = 0x0020;
inline constexpr uint32_t FILE_DELETE_CHILD = 0x0040;
inline constexpr uint32_t FILE_READ_ATTRIBUTES = 0x0080;
inline constexpr uint32_t FILE_WRITE_ATTRIBUTES = 0x0100;
inline constexpr uint32_t READ_CONTROL = 0x00020000;
inline constexpr uint32_t WRITE_DAC = 0x00040000;
inline constexpr uint32_t WRITE_OWNER = 0x00080000;
inline constexpr uint32_t SYNCHRONIZE = 0x00100000;

/// The access list of a file: its type and mode bits, owner and group.
struct FileAccessInfo
{
    mode_t mode = 0; ///< st_mode: file type and permission bits
    uid_t owner = 0;
    gid_t group = 0;
};

/// Reads the access list of a path (following symbolic links); false when the path cannot
/// be reached.
bool readFileAccessInfo(const QString &path, FileAccessInfo &info);

/// The groups a user belongs to (primary group first). For the running process's own
/// user, the process's groups; otherwise the user database's; empty for an unknown user.
std::vector<gid_t> groupsOfUser(uid_t uid);

/// The Windows access mask that the mode bits grant a user who belongs to `groups`
/// (see the table above). A pure function.
uint32_t accessMaskFor(const FileAccessInfo &info, uid_t uid, const std::vector<gid_t> &groups);

/// The folder part of a path in its bytes: "." for a bare name, "/" for a name at the root.
QByteArray folderOfPath(const QByteArray &path);
/// The process's file-creation mask, read without changing it (umask() would change it, for
/// a moment, for every thread).
mode_t currentFileCreationMask();
/// Flushes a folder's entries to the disk (a rename in it made durable); false when the folder
/// cannot be opened or flushed.
bool syncFolder(const QByteArray &folder);

} // namespace zt::platform
