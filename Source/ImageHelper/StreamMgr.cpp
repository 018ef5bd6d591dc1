#include "StreamMgr.h"

namespace zt {

using platform::HResult;
using platform::Stream;
using platform::StreamMode;

CStreamMgrImp::CStreamMgrImp()
    : m_root(platform::Storage::createTemporary())
{}

CStreamMgrImp::~CStreamMgrImp() = default;

QString CStreamMgrImp::streamName(uint32_t streamId, bool alternateName)
{
    const uint64_t number = alternateName ? (uint64_t(1) << 32) + streamId : streamId;
    return QString::number(number, 16);
}

std::unique_ptr<Stream> CStreamMgrImp::createStream(uint32_t &streamId, bool alternateName)
{
    streamId = 0;
    if (!m_root.isValid())
        return nullptr;
    const uint32_t number = ++m_created;
    std::unique_ptr<Stream> stream;
    if (m_root.createStream(streamName(number, alternateName), stream) != platform::S_OK)
        return nullptr;
    streamId = number;
    return stream;
}

std::unique_ptr<Stream> CStreamMgrImp::openStream(uint32_t streamId)
{
    if (!m_root.isValid() || streamId == 0)
        return nullptr;
    std::unique_ptr<Stream> stream;
    if (m_root.openStream(streamName(streamId, false), StreamMode::Read, stream) == platform::S_OK)
        return stream;
    if (m_root.openStream(streamName(streamId, true), StreamMode::Read, stream) == platform::S_OK)
        return stream;
    return nullptr;
}

HResult CStreamMgrImp::destroyStream(uint32_t streamId, bool tryAlternate)
{
    if (!m_root.isValid())
        return 1;
    const HResult hr = m_root.destroyElement(streamName(streamId, false));
    if (hr == platform::STG_E_FILENOTFOUND && tryAlternate)
        return m_root.destroyElement(streamName(streamId, true));
    return hr;
}

void CStreamMgrImp::release()
{
    delete this;
}

} // namespace zt
