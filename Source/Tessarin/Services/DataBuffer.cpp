// The settings buffer: growth doubles the capacity and adds the new size; a load through the
// project or a store empties the buffer first, so a failed load leaves nothing behind.

#include "Tessarin/Services/DataBuffer.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/IPidMgr.h"

#include <cstdint>
#include <cstring>

namespace kvx {

namespace {

CProjectServices *dataBufferServices(const XProject *project)
{
    return project ? ProjectOf(static_cast<XObj *>(const_cast<XProject *>(project))) : nullptr;
}

} // namespace

CDataBuffer::CDataBuffer()
    : m_data(new unsigned char[initialCapacity])
    , m_capacity(initialCapacity)
{}

CDataBuffer::~CDataBuffer()
{
    delete[] m_data;
}

void CDataBuffer::Clear()
{
    delete[] m_data;
    m_data = new unsigned char[initialCapacity];
    m_capacity = initialCapacity;
    m_length = 0;
    m_cursor = nullptr;
}

void CDataBuffer::makeEmpty()
{
    delete[] m_data;
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_cursor = nullptr;
}

void CDataBuffer::AppendData(const void *data, int size)
{
    if (size <= 0 || !data)
        return;
    if (static_cast<std::int64_t>(m_length) + size > m_capacity) {
        const std::int64_t grown = 2 * static_cast<std::int64_t>(m_capacity) + size;
        if (grown > INT32_MAX)
            return; // settings never come near this; refuse rather than wrap
        auto *bigger = new unsigned char[static_cast<std::size_t>(grown)];
        if (m_length > 0)
            std::memcpy(bigger, m_data, static_cast<std::size_t>(m_length));
        delete[] m_data;
        m_data = bigger;
        m_capacity = static_cast<int>(grown);
        m_cursor = nullptr;
    }
    std::memcpy(m_data + m_length, data, static_cast<std::size_t>(size));
    m_length += size;
}

void CDataBuffer::AppendString(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(2 * text.size() + 2);
    for (QChar unit : text) {
        const char16_t code = unit.unicode();
        bytes.append(static_cast<char>(code & 0xFF));
        bytes.append(static_cast<char>(code >> 8));
    }
    bytes.append('\0');
    bytes.append('\0');
    AppendData(bytes.constData(), static_cast<int>(bytes.size()));
}

void CDataBuffer::CopyBuffer(unsigned char *&out, int &size) const
{
    out = nullptr;
    size = m_length;
    if (m_length <= 0)
        return;
    out = new unsigned char[static_cast<std::size_t>(m_length)];
    std::memcpy(out, m_data, static_cast<std::size_t>(m_length));
}

void CDataBuffer::CopyFrom(const unsigned char *data, int size)
{
    delete[] m_data;
    m_cursor = nullptr;
    if (size < 0 || (!data && size > 0))
        size = 0;
    m_data = new unsigned char[static_cast<std::size_t>(size > 0 ? size : 1)];
    if (size > 0)
        std::memcpy(m_data, data, static_cast<std::size_t>(size));
    m_capacity = size;
    m_length = size;
}

void CDataBuffer::SaveData(XProject *project, long id, long index) const
{
    CProjectServices *services = dataBufferServices(project);
    if (m_length <= 0 || !services)
        return;
    XVariant value;
    if (!value.SetBytes(static_cast<std::uint32_t>(m_length), m_data))
        return;
    services->Parameters().SetParamValue(static_cast<int>(id), static_cast<int>(index), value);
}

void CDataBuffer::SaveData(IPidMgr *store, long id, long index) const
{
    if (m_length <= 0 || !store)
        return;
    store->PutParamBinary(id, m_length, m_data, index);
}

bool CDataBuffer::LoadData(const XProject *project, long id, long index)
{
    makeEmpty();
    CProjectServices *services = dataBufferServices(project);
    XVariant value;
    if (!services ||
        !services->Parameters().GetParamValue(static_cast<int>(id), static_cast<int>(index),
                                              value) ||
        value.GetKind() != xvBytes || value.GetBytesLength() > INT32_MAX)
        return false;
    CopyFrom(value.GetBytes(), static_cast<int>(value.GetBytesLength()));
    return m_length > 0;
}

bool CDataBuffer::LoadData(const IPidMgr *store, long id, long index)
{
    makeEmpty();
    if (!store)
        return false;
    const long size = store->GetParamBinary(id, 0, nullptr, index);
    if (size <= 0 || size > INT32_MAX)
        return false;
    m_data = new unsigned char[static_cast<std::size_t>(size)];
    m_capacity = static_cast<int>(size);
    const long read = store->GetParamBinary(id, size, m_data, index);
    if (read <= 0) {
        makeEmpty();
        return false;
    }
    m_length = static_cast<int>(read < size ? read : size);
    return true;
}

void CDataBuffer::BeginRead()
{
    m_cursor = m_data;
}

int CDataBuffer::remaining() const
{
    return m_cursor ? static_cast<int>(m_data + m_length - m_cursor) : 0;
}

bool CDataBuffer::ReadData(void *destination, int size)
{
    if (!m_cursor || size < 0 || remaining() < size)
        return false;
    if (size > 0)
        std::memcpy(destination, m_cursor, static_cast<std::size_t>(size));
    m_cursor += size;
    return true;
}

bool CDataBuffer::ReadLong(long &out)
{
    unsigned char bytes[4];
    if (!ReadData(bytes, 4))
        return false;
    const std::uint32_t word = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                               (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    out = static_cast<std::int32_t>(word);
    return true;
}

bool CDataBuffer::ReadByte(unsigned char &out)
{
    return ReadData(&out, 1);
}

bool CDataBuffer::ReadString(QByteArray &out)
{
    out.clear();
    if (!m_cursor || remaining() <= 0)
        return false;
    while (remaining() > 0) {
        const unsigned char unit = *m_cursor++;
        if (unit == 0)
            break;
        out.append(static_cast<char>(unit));
    }
    return true;
}

bool CDataBuffer::ReadString(QString &out)
{
    out.clear();
    if (!m_cursor || remaining() < 2)
        return false;
    while (remaining() >= 2) {
        const char16_t unit = static_cast<char16_t>(m_cursor[0] | (m_cursor[1] << 8));
        m_cursor += 2;
        if (unit == 0)
            break;
        out.append(QChar(unit));
    }
    return true;
}

} // namespace kvx
