#pragma once

// QY5::CStreamBlocks: bytes gathered in blocks of a fixed size, as a written object stream or
// file is held in memory. A block once full is never moved: the bytes grow without a buffer
// copied into a larger one (which held the old and the new buffer at once), and the blocks
// are handed on one by one (to a sink, or to the deflate of a chart file's embedded copy).

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace QY5 {

class CStreamBlocks
{
public:
    /// The size of every block but the last.
    static constexpr std::size_t blockSize = std::size_t(1) << 20;

    CStreamBlocks();
    ~CStreamBlocks();
    CStreamBlocks(CStreamBlocks &&) noexcept;
    CStreamBlocks &operator=(CStreamBlocks &&) noexcept;

    void Append(const void *data, std::size_t length);
    void Append(QByteArrayView bytes) { Append(bytes.data(), std::size_t(bytes.size())); }
    /// Replaces `length` bytes from `offset`, which lie within what is there.
    void Overwrite(std::uint64_t offset, const void *data, std::size_t length);
    std::uint64_t Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    std::size_t BlockCount() const { return m_blocks.size(); }
    /// The bytes of block `index`, in order.
    QByteArrayView Block(std::size_t index) const;
    /// All the bytes in one array.
    QByteArray Joined() const;
    /// The bytes in the stored form of compressed content (StreamCompression.h), deflated
    /// block by block into `storedForm`; false (nothing handed over) when they are 4 GiB or
    /// more, which that form cannot say, or zlib failed.
    bool DeflatedInto(QByteArray &storedForm) const;
    void Clear();

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::uint64_t m_size = 0;
};

} // namespace QY5
