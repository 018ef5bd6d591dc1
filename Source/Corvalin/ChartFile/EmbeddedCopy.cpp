#include "Corvalin/ChartFile/EmbeddedCopy.h"

#include "Corvalin/Boundary/Cryptor.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ZTX {

CEmbeddedCopy::CEmbeddedCopy() = default;

CEmbeddedCopy::~CEmbeddedCopy() = default;

void CEmbeddedCopy::Begin()
{
    m_stream = std::make_shared<sm::CMemoryStream>();
}

void CEmbeddedCopy::Append(const char *data, std::uint16_t length)
{
    if (!m_stream || length == 0)
        return;
    if (!data || m_stream->write(data, length) != length)
        m_stream.reset();
}

int CEmbeddedCopy::Prepare(kvx::XIFHolder *host, bool isProtected, bool isCompressed)
{
    if (!m_stream)
        return kvx::prStreamBroken;
    if (!m_stream->seek(0, sm::IStream::SeekOrigin::Begin))
        return kvx::prStreamBroken;
    if (isProtected) {
        QByteArray commandLine;
        if (host)
            host->getCmdLinePswd(commandLine);
        int result = 0;
        ztxcrypt::DecipherStream(host, m_stream.get(), &result, commandLine, ztxcrypt::ptPassword,
                                 QString());
        if (result != 0)
            return kvx::prNoReaderOrWriter;
        if (!m_stream->seek(0, sm::IStream::SeekOrigin::Begin))
            return kvx::prStreamBroken;
    }
    if (isCompressed && XCompressStream(m_stream.get(), sm::kDecompress) != sm::kStreamDone)
        return kvx::prStreamBroken;
    return m_stream->seek(0, sm::IStream::SeekOrigin::Begin) ? 0 : kvx::prStreamBroken;
}

void CEmbeddedCopy::Drop()
{
    m_stream.reset();
}

} // namespace ZTX
