#include "Corvalin/ObjectStream/StreamBlocks.h"

#include "Smorvale/Compression/StoredFormDeflater.h"

#include <algorithm>
#include <cstring>

namespace QY5 {

CStreamBlocks::CStreamBlocks() = default;

CStreamBlocks::~CStreamBlocks() = default;

CStreamBlocks::CStreamBlocks(CStreamBlocks &&) noexcept = default;

CStreamBlocks &CStreamBlocks::operator=(CStreamBlocks &&) noexcept = default;

void CStreamBlocks::Append(const void *data, std::size_t length)
{
    const auto *from = static_cast<const char *>(data);
    while (length > 0) {
        if (m_size == std::uint64_t(m_blocks.size()) * blockSize) // the last block is full
            // Not zeroed: only the bytes written are ever read.
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
        const std::size_t at = std::size_t(m_size % blockSize);
        const std::size_t part = std::min(length, blockSize - at);
        std::memcpy(m_blocks.back().get() + at, from, part);
        from += part;
        length -= part;
        m_size += part;
    }
}

void CStreamBlocks::Overwrite(std::uint64_t offset, const void *data, std::size_t length)
{
    const auto *from = static_cast<const char *>(data);
    while (length > 0 && offset < m_size) {
        const std::size_t at = std::size_t(offset % blockSize);
        const std::size_t part =
            std::size_t(std::min<std::uint64_t>({length, blockSize - at, m_size - offset}));
        std::memcpy(m_blocks[std::size_t(offset / blockSize)].get() + at, from, part);
        from += part;
        length -= part;
        offset += part;
    }
}

QByteArrayView CStreamBlocks::Block(std::size_t index) const
{
    const std::uint64_t start = std::uint64_t(index) * blockSize;
    const std::uint64_t length = std::min<std::uint64_t>(blockSize, m_size - start);
    return QByteArrayView(m_blocks[index].get(), qsizetype(length));
}

QByteArray CStreamBlocks::Joined() const
{
    QByteArray joined(qsizetype(m_size), Qt::Uninitialized);
    char *out = joined.data();
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const QByteArrayView block = Block(i);
        std::memcpy(out, block.data(), std::size_t(block.size()));
        out += block.size();
    }
    return joined;
}

bool CStreamBlocks::DeflatedInto(QByteArray &storedForm) const
{
    if (m_size >= std::uint64_t(1) << 32)
        return false;
    sm::CStoredFormDeflater deflater(m_size);
    for (std::size_t i = 0; i < BlockCount() && !deflater.Failed(); ++i)
        deflater.Add(Block(i));
    return deflater.Finish(storedForm);
}

void CStreamBlocks::Clear()
{
    m_blocks.clear();
    m_size = 0;
}

} // namespace QY5
