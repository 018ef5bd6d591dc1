#include "Tessarin/MetaFileHandle.h"

#include <QtCore/QSaveFile>

#include <utility>

namespace kvx {

CMetaFileHandle::CMetaFileHandle(QByteArray bytes)
    : m_bytes(std::move(bytes))
{}

bool CMetaFileHandle::Save(const QString &path) const
{
    if (IsNull() || path.isEmpty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size() &&
           file.commit();
}

} // namespace kvx
