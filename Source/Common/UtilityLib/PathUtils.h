#pragma once
// Joining and splitting of paths, existence tests, file checksums and URL canonical form.
//
// Real paths use "/". Text that may come from a Windows file can hold "\" instead, so the
// splitting helpers take either separator; the joining helper produces "/".

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

namespace zt {

/// The folder (trimmed of blanks) and the name joined by "/", unless the folder already
/// ends with "/" or "\" or the name begins with one of them. An empty folder gives the
/// name unchanged.
QString JoinPath(const QString &folder, const QString &name);

/// The text up to and including the last "/" or "\"; empty when there is none.
QString FolderOfPath(const QString &path);

/// The text after the last separator; without its extension unless withExtension is set.
QString FileNameOfPath(const QString &path, bool withExtension);

/// The file name's extension from its last dot on (".txt"); empty when there is none.
QString ExtensionOfPath(const QString &path);

/// True when the path exists and is not a folder.
bool IsExistingFile(const QString &path);

/// True when the path exists and is a folder.
bool IsExistingFolder(const QString &path);

/// True when both paths name the same file (same device and inode); false when either
/// cannot be reached.
bool IsSameFile(const QString &path1, const QString &path2);

/// The reflected CRC-32 (polynomial 0xEDB88320) of the file's bytes; false when the file
/// cannot be read.
bool FileCrc32(const QString &path, uint32_t &crc);

/// The MD5 digest of the file into a buffer that must be 16 bytes long (else false, and
/// neither the buffer nor the file is touched). The buffer is zeroed first; true when the
/// digest was written.
bool FileMd5(const QString &path, unsigned char *buffer, std::size_t length);

/// The canonical form of a URL, with its %xx escape sequences and "." / ".." segments left
/// as they are; false when the text is not a URL or its canonical form passes 2083
/// characters.
bool CanonicalizeUrl(const QString &url, QString &out);

} // namespace zt
