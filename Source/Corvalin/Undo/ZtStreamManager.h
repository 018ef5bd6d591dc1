#pragma once

// CZtStreamManager: the pool of record streams. It hands out an idle stream (or a new one)
// with one reference, takes a stream back when its last reference goes, and destroys streams
// that stay idle while more than ten later acquisitions pass them over. Every thread has its
// own pool (GetStreamManager): documents filled on worker threads never share one, and
// nothing is locked.

#include "Corvalin/Undo/ZtStream.h"

#include <cstddef>
#include <vector>

namespace nmStream {

class CZtStreamManager final : public IManager
{
public:
    CZtStreamManager() = default;
    /// Destroys every free stream; one still held destroys itself with its last reference.
    ~CZtStreamManager();
    CZtStreamManager(const CZtStreamManager &) = delete;
    CZtStreamManager &operator=(const CZtStreamManager &) = delete;

    /// Hands out a free or a new stream with one reference; false when `out` is null or no
    /// stream could be made.
    bool AcquireStream(IZtStream **out);
    /// Marks the entry of `stream` free; a stream not in this pool is ignored.
    void ReleaseStream(CZtStream *stream) override;

    /// Streams in the pool, in use or free (for tests and measurements).
    std::size_t StreamCount() const { return m_entries.size(); }
    std::size_t FreeCount() const;

private:
    struct Entry
    {
        CZtStream *stream;
        int idle;
        bool inUse;
    };

    void purge();

    std::vector<Entry> m_entries;
    int m_acquisitions = 0;
};

/// The pool of the calling thread, made on its first use and destroyed when the thread ends.
CZtStreamManager &GetStreamManager();

/// A stream acquired from the calling thread's pool, held for the caller's scope (empty when
/// none could be made).
CStreamHold AcquirePooledStream();

} // namespace nmStream
