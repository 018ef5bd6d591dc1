#include "Common/UtilityLib/DataLReceiver.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace zt {

CDataLReceiver::CDataLReceiver(const CDataLReceiver &other)
{
    *this = other;
}

CDataLReceiver &CDataLReceiver::operator=(const CDataLReceiver &other)
{
    if (this == &other)
        return *this;
    const std::size_t total = other.TotalSize();
    Block joined;
    if (total > 0) {
        joined.bytes.reset(new unsigned char[total]);
        joined.length = total;
        other.CopyTo(joined.bytes.get(), total);
    }
    m_blocks.clear();
    if (total > 0)
        m_blocks.push_back(std::move(joined));
    return *this;
}

bool CDataLReceiver::AppendBytes(const void *data, std::size_t length)
{
    if (length == 0)
        return true;
    if (!data)
        return false;
    try {
        Block block;
        block.bytes.reset(new (std::nothrow) unsigned char[length]);
        if (!block.bytes)
            return false;
        std::memcpy(block.bytes.get(), data, length);
        block.length = length;
        m_blocks.push_back(std::move(block));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

std::size_t CDataLReceiver::TotalSize() const
{
    std::size_t total = 0;
    for (const Block &block : m_blocks)
        total += block.length;
    return total;
}

int64_t CDataLReceiver::CopyTo(void *buffer, std::size_t capacity) const
{
    if (!buffer)
        return -1;
    auto *out = static_cast<unsigned char *>(buffer);
    std::size_t copied = 0;
    for (const Block &block : m_blocks) {
        if (block.length > capacity - copied)
            continue;
        std::memcpy(out + copied, block.bytes.get(), block.length);
        copied += block.length;
    }
    return static_cast<int64_t>(copied);
}

void CDataLReceiver::Clear()
{
    m_blocks.clear();
}

int64_t CDataLReceiver::ReadAll(int fd)
{
    return read(fd, false);
}

int64_t CDataLReceiver::ReadMessage(int fd)
{
    return read(fd, true);
}

bool CDataLReceiver::messageLength(int64_t &length) const
{
    unsigned char prefix[4];
    std::size_t have = 0;
    for (const Block &block : m_blocks) {
        for (std::size_t i = 0; i < block.length && have < 4; ++i)
            prefix[have++] = block.bytes[i];
        if (have == 4)
            break;
    }
    if (have < 4)
        return false;
    const uint32_t raw = uint32_t(prefix[0]) | uint32_t(prefix[1]) << 8 |
                         uint32_t(prefix[2]) << 16 | uint32_t(prefix[3]) << 24;
    length = static_cast<int32_t>(raw);
    return true;
}

int64_t CDataLReceiver::read(int fd, bool untilMessageEnd)
{
    if (fd < 0)
        return -1;
    unsigned char chunk[kChunkSize];
    int64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (!AppendBytes(chunk, static_cast<std::size_t>(got)))
            break;
        total += got;
        int64_t length = 0;
        if (untilMessageEnd && messageLength(length) && total >= length)
            break;
    }
    return total;
}

} // namespace zt
