#include "ResBmp.h"

namespace zt {

CXResBmp::CXResBmp(const ResName &name, const ResName &type, const QString &module)
{
    load(name, type, module);
}

CXResBmp::~CXResBmp() = default;

void CXResBmp::free()
{
    m_bitmap = QImage();
    m_status = eStatusGenericError;
    freeBuf();
}

bool CXResBmp::loadFile(const QString &fileName)
{
    free();
    return loadPictureFile(fileName, m_bitmap, m_status);
}

bool CXResBmp::load(const ResName &name, const ResName &type, const QString &module)
{
    free();
    return loadPicture(name, type, module, m_bitmap, m_status);
}

} // namespace zt
