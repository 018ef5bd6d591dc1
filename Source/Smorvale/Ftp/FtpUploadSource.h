#pragma once
// What an upload sends, handed to libcurl block by block: the rest of a local file or bytes
// held in memory. The observer hears of the data connection and of every block; when it says
// stop, the transfer ends after the block just sent, as an ordinary end of file.

#include <QtCore/QtGlobal>

#include <cstddef>
#include <cstdint>

class QByteArray;
class QFile;

namespace sm {

class IFtpUploadObserver;

class CFtpUploadSource
{
public:
    /// `toSend` bytes of the file from where it stands.
    CFtpUploadSource(QFile &file, std::int64_t toSend, IFtpUploadObserver *observer);
    /// The bytes in memory, all of them (kept by reference: they must outlive the upload).
    explicit CFtpUploadSource(const QByteArray &bytes);

    std::int64_t toSend() const { return m_toSend; }
    /// The observer stopped the transfer (before the first byte or after a block).
    bool aborted() const { return m_aborted; }
    /// The local file could not be read.
    bool readFailed() const { return m_readFailed; }

    /// libcurl's read callback; `userData` is the source.
    static std::size_t read(char *buffer, std::size_t size, std::size_t count, void *userData);

private:
    qint64 readBlock(char *into, qint64 length);
    std::size_t fill(char *buffer, std::size_t bufferSize);

    QFile *m_file = nullptr;
    const QByteArray *m_bytes = nullptr; ///< in-memory source instead of a file
    qsizetype m_bytesPos = 0;
    std::int64_t m_toSend = 0;
    IFtpUploadObserver *m_observer = nullptr;
    bool m_announced = false;
    bool m_stopRequested = false; ///< the observer said stop: end with the block just sent
    bool m_aborted = false;
    bool m_readFailed = false;
};

} // namespace sm
