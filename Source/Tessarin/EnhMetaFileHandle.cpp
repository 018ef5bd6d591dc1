#include "Tessarin/EnhMetaFileHandle.h"

#include <QtCore/QSaveFile>

#include <utility>

namespace kvx {

CEnhMetaFileHandle::CEnhMetaFileHandle(QByteArray bytes)
    : m_bytes(std::move(bytes))
{}

bool CEnhMetaFileHandle::Save(const QString &path) const
{
    if (IsNull() || path.isEmpty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size() &&
           file.commit();
}

} // namespace kvx
