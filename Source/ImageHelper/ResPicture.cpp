#include "ResPicture.h"

namespace zt {

CXResPicture::~CXResPicture() = default;

void CXResPicture::free()
{
    m_picture = QImage();
    m_status = eStatusGenericError;
    freeBuf();
}

bool CXResPicture::loadFile(const QString &fileName)
{
    free();
    return loadPictureFile(fileName, m_picture, m_status);
}

bool CXResPicture::load(const ResName &name, const ResName &type, const QString &module)
{
    free();
    return loadPicture(name, type, module, m_picture, m_status);
}

} // namespace zt
