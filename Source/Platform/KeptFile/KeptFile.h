#pragma once
// KeptFile: a chart file a document keeps open for as long as it shows it, and the only way
// the document writes it again.
//
// Kept for writing, the descriptor holds an open-file-description write lock over the whole
// file (fcntl F_OFD_SETLK; advisory): every other opener that asks for the same lock, another
// process or another open of the same file in this one, is refused and may keep the file
// read-only instead, without a lock. A file kept read-only holds no lock.
//
// A rewrite never touches the kept bytes. It writes a new file beside the target (same folder,
// mkstemp, the target's permission bits); `commitReplacement` makes it durable (fsync), locks
// it, renames it over the target and syncs the folder; only then is the old descriptor closed
// and the new one kept. Any failure before the rename removes the new file and leaves the
// target, the kept descriptor and its lock exactly as they were.
//
// A kept file may also name a target that does not exist yet (a save under a new name): it
// then has no descriptor until its first replacement is put in place.

#include <QtCore/QString>

#include <memory>

class QFile;
class QIODevice;

namespace zt::platform {

class KeptFile
{
public:
    /// What a save target by name allows.
    enum class TargetState {
        Writable, ///< the file can be replaced or made, and no other opener holds its lock
        InUse,    ///< another open file description holds a lock on it
        Refused,  ///< it cannot be written or made (not a file, not writable, no folder)
    };

    ~KeptFile();
    KeptFile(const KeptFile &) = delete;
    KeptFile &operator=(const KeptFile &) = delete;

    /// Opens an existing file to keep: read-write and locked; when that is refused and
    /// `allowReadOnly`, read-only without a lock. Null when no open succeeded. `readOnly` tells
    /// which it is (false for null).
    static std::unique_ptr<KeptFile> open(const QString &path, bool allowReadOnly, bool &readOnly);
    /// The kept file a save under `path` writes: an existing file opened read-write and locked,
    /// or a file not there yet whose folder takes new files. Nothing is created or emptied.
    /// Null (with the reason in `state`) when the file is in use or refused.
    static std::unique_ptr<KeptFile> openTarget(const QString &path, TargetState &state);
    /// Whether a writer by name may replace or make `path` now; nothing is opened for writing.
    static TargetState probeTarget(const QString &path);

    /// The canonical form of a path: symbolic links and "." and ".." resolved; for a file not
    /// there yet its folder's canonical path and its name; the absolute path when the folder
    /// is missing too. Names compare exactly (case counts).
    static QString canonicalPath(const QString &path);

    QString path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    /// Whether a descriptor is kept (false for a target not made yet).
    bool isOpen() const { return m_fd >= 0; }
    /// Whether the kept descriptor holds the lock.
    bool holdsLock() const { return m_fd >= 0 && !m_readOnly; }
    /// Whether it was opened read-only because another program holds the file (false when the
    /// file itself may not be written: a read-only folder, file or disk).
    bool isInUse() const { return m_inUse; }

    /// The device reads of the kept file and writes of a replacement go through: the
    /// replacement while one is being written, else the kept descriptor (for reading).
    QIODevice &device();
    /// Puts the kept descriptor back at its first byte.
    bool rewind();

    /// Starts a replacement beside the target; false (nothing made) for a read-only file or
    /// when no new file can be made.
    bool beginReplacement();
    bool isReplacing() const { return m_newFd >= 0; }
    /// Puts the replacement in place (see above); false, with everything as it was, on any
    /// failure up to the rename. A failure to sync the folder after the rename is reported
    /// too, with the new content kept.
    bool commitReplacement();
    /// Removes the replacement being written; the kept file stays as it was.
    void abandonReplacement();
    /// Flushes the replacement's buffered bytes; false when the device refused them.
    bool flush();

private:
    KeptFile(QString path, int fd, bool readOnly);
    void attachDevice(std::unique_ptr<QFile> &device, int fd, bool writing);

    QString m_path;
    int m_fd = -1;
    bool m_readOnly = false;
    bool m_inUse = false;
    std::unique_ptr<QFile> m_keptDevice;
    int m_newFd = -1;
    QByteArray m_newPath;
    std::unique_ptr<QFile> m_newDevice;
};

} // namespace zt::platform
