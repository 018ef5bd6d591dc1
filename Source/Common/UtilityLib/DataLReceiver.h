#pragma once
// A list of byte blocks that gathers data as it is read from a file, pipe or socket; the
// FTP client collects its replies and transfer data in it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zt {

class CDataLReceiver
{
public:
    /// Bytes asked of the descriptor per read.
    static constexpr std::size_t kChunkSize = 4096;

    CDataLReceiver() = default;
    ~CDataLReceiver() = default;
    /// The copy holds one block with all the bytes of the source, in order.
    CDataLReceiver(const CDataLReceiver &other);
    CDataLReceiver &operator=(const CDataLReceiver &other);
    CDataLReceiver(CDataLReceiver &&other) noexcept = default;
    CDataLReceiver &operator=(CDataLReceiver &&other) noexcept = default;

    /// Copies the bytes into a new block at the end. Nothing to append is no failure;
    /// false when memory cannot be had or the data is null.
    bool AppendBytes(const void *data, std::size_t length);
    /// The sum of the blocks' lengths.
    std::size_t TotalSize() const;
    /// Copies the blocks in order into the buffer; a block that would go past the capacity
    /// is skipped, and later, smaller blocks may still follow. The bytes copied, or -1 for
    /// a null buffer.
    int64_t CopyTo(void *buffer, std::size_t capacity) const;
    /// Frees all blocks.
    void Clear();
    /// The number of blocks held.
    std::size_t BlockCount() const { return m_blocks.size(); }

    /// Reads the descriptor in chunks until a read fails or gives nothing, appending each
    /// chunk. The bytes read, or -1 for an invalid descriptor (below 0).
    int64_t ReadAll(int fd);
    /// As ReadAll, but once 4 bytes have arrived they are taken as the message's length
    /// (a little-endian 32-bit integer that counts the 4 bytes too), and reading stops as
    /// soon as the bytes read reach it.
    int64_t ReadMessage(int fd);

private:
    struct Block
    {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t length = 0;
    };

    int64_t read(int fd, bool untilMessageEnd);
    /// The message length stored in the first 4 bytes; false while fewer have arrived.
    bool messageLength(int64_t &length) const;

    std::vector<Block> m_blocks;
};

} // namespace zt
