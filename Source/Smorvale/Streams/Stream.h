#pragma once
// Stands for the structured-storage stream (IStream) that chart files are made of.
// A seekable byte stream with the four operations the chart-file services use: seek,
// read, write and set the size. Storage streams, memory streams and file streams plug in
// behind it, so that compression and protection run the same way on each.
//
// Contract every implementation keeps:
// - Positions and sizes are 64-bit byte counts; the position may be set past the end, and a
//   write there fills the gap with zero bytes.
// - read() answers the number of bytes read (0 at or past the end), or -1 on an error.
// - write() answers the number of bytes written (all of them, or -1 on an error).
// - setSize() truncates or extends (with zero bytes) and leaves the position where it was.
// - No operation throws for ordinary failures; they are answered as values.

#include <cstdint>

namespace sm {

class IStream
{
public:
    enum class SeekOrigin { Begin, Current, End };

    virtual ~IStream() = default;

    /// Moves the position; false (position unchanged) when the result would be negative
    /// or the stream cannot seek. The new position goes to newPosition when given.
    virtual bool seek(std::int64_t offset, SeekOrigin origin,
                      std::uint64_t *newPosition = nullptr) = 0;

    /// Reads up to size bytes at the position and advances it by the count read.
    virtual std::int64_t read(void *data, std::int64_t size) = 0;

    /// Writes size bytes at the position and advances it.
    virtual std::int64_t write(const void *data, std::int64_t size) = 0;

    /// Sets the stream's length in bytes.
    virtual bool setSize(std::uint64_t size) = 0;

    /// The stream's length, found by seeking to the end (the position is left there, as
    /// with the structured-storage stream); -1 when the stream cannot seek.
    std::int64_t sizeBySeekingToEnd()
    {
        std::uint64_t end = 0;
        if (!seek(0, SeekOrigin::End, &end))
            return -1;
        return static_cast<std::int64_t>(end);
    }

protected:
    IStream() = default;
    IStream(const IStream &) = default;
    IStream &operator=(const IStream &) = default;
};

} // namespace sm
