#include "Smorvale/Streams/FileStream.h"

#include <QtCore/QFile>

#include <limits>

namespace sm {

CFileStream::CFileStream() = default;
CFileStream::~CFileStream() = default;

bool CFileStream::open(const QString &path, OpenMode mode)
{
    close();
    auto file = std::make_unique<QFile>(path);
    QIODevice::OpenMode flags;
    switch (mode) {
    case OpenMode::ReadOnly:
        flags = QIODevice::ReadOnly;
        break;
    case OpenMode::ReadWrite:
        flags = QIODevice::ReadWrite;
        break;
    case OpenMode::Truncate:
        flags = QIODevice::ReadWrite | QIODevice::Truncate;
        break;
    }
    const bool opened = file->open(flags);
    m_file = std::move(file);
    if (!opened)
        return false;
    return true;
}

void CFileStream::close()
{
    if (m_file)
        m_file->close();
}

bool CFileStream::isOpen() const
{
    return m_file && m_file->isOpen();
}

QString CFileStream::errorString() const
{
    return m_file ? m_file->errorString() : QString();
}

bool CFileStream::seek(std::int64_t offset, SeekOrigin origin, std::uint64_t *newPosition)
{
    if (!isOpen())
        return false;
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        base = 0;
        break;
    case SeekOrigin::Current:
        base = m_file->pos();
        break;
    case SeekOrigin::End:
        base = m_file->size();
        break;
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        return false;
    if (!m_file->seek(target))
        return false;
    if (newPosition)
        *newPosition = static_cast<std::uint64_t>(target);
    return true;
}

std::int64_t CFileStream::read(void *data, std::int64_t size)
{
    if (!isOpen() || size < 0 || (size > 0 && !data))
        return -1;
    return m_file->read(static_cast<char *>(data), size);
}

std::int64_t CFileStream::write(const void *data, std::int64_t size)
{
    if (!isOpen() || !m_file->isWritable() || size < 0 || (size > 0 && !data))
        return -1;
    if (size == 0)
        return 0;
    // QFile leaves a gap past the end as a hole, which reads back as zero bytes.
    const std::int64_t written = m_file->write(static_cast<const char *>(data), size);
    return written == size ? written : -1;
}

bool CFileStream::setSize(std::uint64_t size)
{
    if (!isOpen() || size > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return false;
    // QFile::resize moves the position to the end when it truncates below it; the stream
    // contract keeps the position, so put it back.
    const qint64 position = m_file->pos();
    if (!m_file->resize(static_cast<qint64>(size)))
        return false;
    return m_file->seek(position);
}

} // namespace sm
