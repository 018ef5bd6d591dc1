// The parameter store over a project's parameters: blocks are the project's byte-block values.

#include "Tessarin/Services/ProjectPidMgr.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

CProjectPidMgr::CProjectPidMgr(XProject *project)
    : m_project(project)
{}

long CProjectPidMgr::GetParamBinary(long id, long size, unsigned char *buffer, long index) const
{
    CProjectServices *services = m_project ? ProjectOf(static_cast<XObj *>(m_project)) : nullptr;
    XVariant value;
    if (!services ||
        !services->Parameters().GetParamValue(static_cast<int>(id), static_cast<int>(index),
                                              value) ||
        value.GetKind() != xvBytes)
        return 0;
    const long length = static_cast<long>(value.GetBytesLength());
    if (size <= 0 || !buffer)
        return length;
    const long copied = length < size ? length : size;
    if (copied > 0)
        std::memcpy(buffer, value.GetBytes(), static_cast<std::size_t>(copied));
    return copied;
}

bool CProjectPidMgr::PutParamBinary(long id, long size, const unsigned char *data, long index)
{
    CProjectServices *services = m_project ? ProjectOf(static_cast<XObj *>(m_project)) : nullptr;
    XVariant value;
    if (!services || size < 0 || (size > 0 && !data) ||
        !value.SetBytes(static_cast<std::uint32_t>(size), data))
        return false;
    return services->Parameters().SetParamValue(static_cast<int>(id), static_cast<int>(index),
                                                value);
}

} // namespace kvx
