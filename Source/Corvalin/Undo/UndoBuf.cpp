#include "Corvalin/Undo/UndoBuf.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kvx {

CUndoBuf::CUndoBuf(int size)
{
    if (size < 1)
        return;
    m_data = static_cast<unsigned char *>(std::calloc(static_cast<std::size_t>(size), 1));
    if (!m_data)
        throw std::bad_alloc();
    m_size = size;
}

CUndoBuf::CUndoBuf(const void *data, int size)
    : CUndoBuf(size)
{
    if (m_data && data)
        std::memcpy(m_data, data, static_cast<std::size_t>(m_size));
}

CUndoBuf::~CUndoBuf()
{
    std::free(m_data);
}

} // namespace kvx
