#include "Tessarin/Outputs/MetafileBytes.h"

#include <QtCore/QSaveFile>

#include <utility>

namespace kvx {

CMetafileBytes::CMetafileBytes(QByteArray bytes)
    : m_bytes(std::move(bytes))
{}

bool CMetafileBytes::Save(const QString &path) const
{
    if (IsNull() || path.isEmpty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size() &&
           file.commit();
}

} // namespace kvx
