#pragma once
// A stream over a file on disk, for chart streams kept as plain files and for staging
// streams too large to keep in memory.

#include "Smorvale/Streams/Stream.h"

#include <QtCore/QString>

#include <memory>

class QFile;

namespace sm {

class CFileStream final : public IStream
{
public:
    enum class OpenMode {
        ReadOnly,  ///< an existing file, never changed
        ReadWrite, ///< an existing file, or a new one when missing
        Truncate,  ///< a new, empty file (an existing one is emptied)
    };

    CFileStream();
    ~CFileStream() override;
    CFileStream(const CFileStream &) = delete;
    CFileStream &operator=(const CFileStream &) = delete;

    /// Opens the file; false (and a message in errorString()) when it cannot be opened.
    bool open(const QString &path, OpenMode mode);
    void close();
    bool isOpen() const;
    QString errorString() const;

    bool seek(std::int64_t offset, SeekOrigin origin,
              std::uint64_t *newPosition = nullptr) override;
    std::int64_t read(void *data, std::int64_t size) override;
    std::int64_t write(const void *data, std::int64_t size) override;
    bool setSize(std::uint64_t size) override;

private:
    std::unique_ptr<QFile> m_file;
};

} // namespace sm
