#include "FtpUploadSource.h"

#include "FtpTransport.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <curl/curl.h>

#include <algorithm>

namespace sm {

CFtpUploadSource::CFtpUploadSource(QFile &file, std::int64_t toSend, IFtpUploadObserver *observer)
    : m_file(&file)
    , m_toSend(toSend)
    , m_observer(observer)
{}

CFtpUploadSource::CFtpUploadSource(const QByteArray &bytes)
    : m_bytes(&bytes)
    , m_toSend(bytes.size())
{}

// Inline (used in this file only), so that the per-block loop has it inlined: an exported
// member of the shared library would be called for every block.
inline qint64 CFtpUploadSource::readBlock(char *into, qint64 length)
{
    if (m_bytes) {
        const qint64 n = std::min<qint64>(length, m_bytes->size() - m_bytesPos);
        std::copy_n(m_bytes->constData() + m_bytesPos, n, into);
        m_bytesPos += n;
        return n;
    }
    return m_file->read(into, length);
}

inline std::size_t CFtpUploadSource::fill(char *buffer, std::size_t bufferSize)
{
    if (m_stopRequested) {
        m_aborted = true;
        return 0; // an ordinary end of file: the server keeps what it has
    }
    if (!m_announced) {
        m_announced = true;
        const std::int64_t blocks = m_toSend / CFtpTransport::kBlockSize + 1;
        if (m_observer && !m_observer->onDataConnection(blocks)) {
            m_aborted = true;
            return CURL_READFUNC_ABORT;
        }
    }
    const qint64 capacity = static_cast<qint64>(bufferSize);
    qint64 filled = 0;
    while (filled < capacity) {
        const qint64 want = std::min<qint64>(CFtpTransport::kBlockSize, capacity - filled);
        const qint64 got = readBlock(buffer + filled, want);
        if (got < 0) {
            m_readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        if (got == 0)
            break;
        filled += got;
        if (m_observer && !m_observer->onBlockSent()) {
            m_stopRequested = true;
            break;
        }
    }
    return static_cast<std::size_t>(filled);
}

std::size_t CFtpUploadSource::read(char *buffer, std::size_t size, std::size_t count,
                                   void *userData)
{
    return static_cast<CFtpUploadSource *>(userData)->fill(buffer, size * count);
}

} // namespace sm
