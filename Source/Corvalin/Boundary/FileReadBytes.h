#pragma once

// CFileReadBytes: a byte source on a path. A plain file is read sequentially through a file
// descriptor; a compound file (recognised by its signature) is handed out as a storage and
// gives no bytes. The error word starts as btNotUsed and keeps the first failure.

#include "Corvalin/Boundary/XReadBytes.h"

#include <QtCore/QString>

#include <memory>

class CFileReadBytes final : public XReadBytes
{
public:
    /// With `openNow` the file is opened at once and stays open until destruction; `Close`
    /// then only records its code. Otherwise it opens on first use and closes on `Close`.
    CFileReadBytes(const QString &path, bool openNow);
    ~CFileReadBytes() override;
    CFileReadBytes(const CFileReadBytes &) = delete;
    CFileReadBytes &operator=(const CFileReadBytes &) = delete;

    bool GetStorage(zt::platform::Storage *storage) override;
    long Read(long count, void *buffer) override;
    bool Close(int code) override;
    bool Rewind() override;

    std::uint32_t GetError() const { return m_error; }
    /// The path the source reads.
    const QString &Path() const { return m_path; }

private:
    void Open();
    void CloseHandles();

    QString m_path;
    std::unique_ptr<zt::platform::Storage> m_storage; ///< the open root storage, or null
    int m_fd = -1;
    bool m_opened = false;
    bool m_keepOpen = false;
    std::uint32_t m_error = btNotUsed;
};
