#include "Corvalin/Undo/ZtStream.h"

#include "Smorvale/Model/XObj.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace nmStream {

/// The reference count of a stream: made with its first AddRef, gone with its last Release,
/// and its going hands the stream back to the pool.
class CZtStream::CAddRefer final : public kvx::CObj
{
public:
    explicit CAddRefer(CZtStream *stream)
        : m_stream(stream)
    {}
    ~CAddRefer() override { m_stream->lastReferenceGone(); }

private:
    CZtStream *m_stream;
};

CZtStream::CZtStream(IManager *manager)
    : m_manager(manager)
{
    m_data = static_cast<unsigned char *>(std::malloc(1));
    m_capacity = m_data ? 1 : 0;
}

CZtStream::~CZtStream()
{
    std::free(m_data);
}

HRESULT CZtStream::QueryInterface(const void *, void **out)
{
    if (out)
        *out = nullptr;
    return 1;
}

unsigned long CZtStream::AddRef()
{
    if (!m_refs) {
        m_refs = new (std::nothrow) CAddRefer(this);
        if (!m_refs)
            return 0;
        // CObj starts at zero references.
    }
    return m_refs->AddRef();
}

unsigned long CZtStream::Release()
{
    if (!m_refs)
        return 0;
    // The holder's last release destroys it, which forgets it here.
    return m_refs->Release();
}

void CZtStream::lastReferenceGone()
{
    m_refs = nullptr;
    m_length = 0;
    if (m_manager)
        m_manager->ReleaseStream(this);
    else if (m_orphaned)
        delete this; // nothing of the stream is touched after this
}

HRESULT CZtStream::Write(const void *bytes, std::uint32_t count, std::uint32_t *written)
{
    if (!m_data)
        return E_FAIL;
    const std::uint64_t needed = std::uint64_t{m_length} + count;
    if (needed > UINT32_MAX)
        return E_FAIL;
    std::uint64_t capacity = m_capacity ? m_capacity : 1;
    while (capacity < needed)
        capacity *= 2;
    if (capacity > UINT32_MAX)
        capacity = UINT32_MAX;
    if (capacity != m_capacity) {
        auto *grown = static_cast<unsigned char *>(std::malloc(static_cast<std::size_t>(capacity)));
        if (!grown)
            return E_FAIL;
        if (m_length)
            std::memcpy(grown, m_data, m_length);
        std::free(m_data);
        m_data = grown;
        m_capacity = static_cast<std::uint32_t>(capacity);
    }
    if (count) {
        if (bytes)
            std::memcpy(m_data + m_length, bytes, count);
        else
            std::memset(m_data + m_length, 0, count);
    }
    m_length += count;
    if (written)
        *written = count;
    return S_OK;
}

HRESULT CZtStream::Read(void *target, std::uint32_t count, std::uint32_t *read)
{
    if (!m_data)
        return E_FAIL;
    const std::uint32_t taken = count < m_length ? count : m_length;
    if (taken && target)
        std::memcpy(target, m_data, taken);
    if (read)
        *read = taken;
    if (taken == m_length)
        m_length = 0;
    else {
        std::memmove(m_data, m_data + taken, m_length - taken);
        m_length -= taken;
    }
    return S_OK;
}

} // namespace nmStream
