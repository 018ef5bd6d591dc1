#pragma once

// CFileSaveBytes: a byte sink on a path that never damages the file it replaces. Plain bytes
// go into a new temporary file in the target's folder; only a successful `Close` makes it
// durable (fsync), renames it over the target and syncs the folder. Any failure (a short
// write, a failed flush or rename, a failure code given to `Close`) removes the temporary and
// leaves the target exactly as it was. The new file keeps the replaced file's permission
// bits (and, where allowed, its owner); a symbolic link is followed and its destination
// replaced, so the link stays a link. A target that exists and that the user may not write
// (a read-only file in a folder the user may write) is refused like a file that cannot be
// created (error 5, STG_E_ACCESSDENIED for a compound file) and kept as it is; no temporary is
// made. A compound file is built in memory and written the same
// way on `Close`. Only a failure to sync the folder after the rename is reported with the new
// content already in place (it may not survive a crash of the system).

#include "Corvalin/Boundary/XSaveBytes.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class CFileSaveBytes final : public XSaveBytes
{
public:
    /// Nothing is created until the first `CreateStorage` or `Write`.
    explicit CFileSaveBytes(const QString &path);
    /// Closes with code 0 when still open: the bytes written so far replace the target.
    ~CFileSaveBytes() override;
    CFileSaveBytes(const CFileSaveBytes &) = delete;
    CFileSaveBytes &operator=(const CFileSaveBytes &) = delete;

    bool CreateStorage(zt::platform::Storage *storage) override;
    bool Write(long count, const void *data) override;
    bool Close(int code) override;

    std::uint32_t GetError() const { return m_error; }

private:
    void OpenTemporary();
    void FinishPlainFile();
    void FinishStorage();

    QString m_path;
    std::unique_ptr<zt::platform::Storage> m_storage; ///< the root storage being built, or null
    int m_fd = -1;                                   ///< the temporary file being written
    bool m_opened = false;
    std::uint32_t m_error = btNotUsed;
    QByteArray m_target;    ///< the file to replace, symbolic links resolved
    QByteArray m_temporary; ///< the temporary beside it while it exists
};
