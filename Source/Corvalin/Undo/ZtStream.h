#pragma once

// nmStream: growable in-memory byte streams that undo steps and the change tracking append
// their records to while an operation runs and read out in one piece when it ends. Streams are
// pooled (CZtStreamManager): a stream whose last reference goes returns to the pool empty but
// keeps its grown block, so recording an operation rarely allocates.
//
// The interface keeps the shape of a reference-counted component interface: a query that hands
// out nothing, AddRef and Release, then the byte operations. The result codes are our own
// minimal ones.

#include <cstdint>

namespace nmStream {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

/// The reference-counting part of a stream's interface.
class IUnknown
{
public:
    /// Not used by the system: answers 1 and hands out nothing.
    virtual HRESULT QueryInterface(const void *interfaceId, void **out) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    ~IUnknown() = default;
};

class IZtStream : public IUnknown
{
public:
    virtual ~IZtStream() = default;
    /// Appends `count` bytes; `written` (optional) receives the count. E_FAIL when the stream
    /// has no block or cannot grow (nothing appended).
    virtual HRESULT Write(const void *bytes, std::uint32_t count, std::uint32_t *written) = 0;
    /// Takes up to `count` bytes from the front; `read` (optional) receives how many.
    virtual HRESULT Read(void *target, std::uint32_t count, std::uint32_t *read) = 0;
    /// Bytes held.
    virtual std::uint32_t GetLength() = 0;
};

class CZtStream;

/// The owner of pooled streams: told when a stream's last reference went.
class IManager
{
public:
    virtual void ReleaseStream(CZtStream *stream) = 0;

protected:
    ~IManager() = default;
};

class CZtStream final : public IZtStream
{
public:
    class CAddRefer;

    /// A stream with a one-byte block, owned by `manager` (may be null: nobody is told).
    explicit CZtStream(IManager *manager);
    ~CZtStream() override;
    CZtStream(const CZtStream &) = delete;
    CZtStream &operator=(const CZtStream &) = delete;

    HRESULT QueryInterface(const void *interfaceId, void **out) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    HRESULT Write(const void *bytes, std::uint32_t count, std::uint32_t *written) override;
    HRESULT Read(void *target, std::uint32_t count, std::uint32_t *read) override;
    std::uint32_t GetLength() override { return m_length; }

    std::uint32_t Capacity() const { return m_capacity; }
    /// Its pool goes while the stream is still held (at the end of a thread or the process):
    /// the stream then destroys itself with its last reference.
    void Orphan()
    {
        m_manager = nullptr;
        m_orphaned = true;
    }
    /// The held bytes in place (valid until the next Write or Read).
    const unsigned char *Data() const { return m_data; }

private:
    friend class CAddRefer;
    /// Called by the holder as it goes: the pool takes the stream back, emptied.
    void lastReferenceGone();

    unsigned char *m_data = nullptr;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_length = 0;
    IManager *m_manager = nullptr;
    CAddRefer *m_refs = nullptr;
    bool m_orphaned = false;
};

/// An acquired stream held for a scope: released (back to its pool) when the holder goes.
class CStreamHold
{
public:
    CStreamHold() = default;
    explicit CStreamHold(IZtStream *stream)
        : m_stream(stream)
    {}
    ~CStreamHold() { Reset(); }
    CStreamHold(CStreamHold &&other) noexcept
        : m_stream(other.m_stream)
    {
        other.m_stream = nullptr;
    }
    CStreamHold &operator=(CStreamHold &&other) noexcept
    {
        if (this != &other) {
            Reset();
            m_stream = other.m_stream;
            other.m_stream = nullptr;
        }
        return *this;
    }
    CStreamHold(const CStreamHold &) = delete;
    CStreamHold &operator=(const CStreamHold &) = delete;

    IZtStream *Get() const { return m_stream; }
    IZtStream *operator->() const { return m_stream; }
    explicit operator bool() const { return m_stream != nullptr; }
    void Reset()
    {
        if (m_stream)
            m_stream->Release();
        m_stream = nullptr;
    }

private:
    IZtStream *m_stream = nullptr;
};

} // namespace nmStream
