#pragma once
// What the resource bitmap and the resource picture share: one picture read from a
// resource or a file, with the status of that read.

#include "ImgTypes.h"
#include "ResLoader.h"

#include <QtGui/QImage>

namespace zt {

class CXResPicture : public CXResLoader
{
public:
    ~CXResPicture() override;

    /// Lets go of the picture and the bytes.
    virtual void free();
    /// Lets go of what is held, then reads a picture file; true when its status is Ok.
    virtual bool loadFile(const QString &fileName);
    /// Lets go of what is held, then reads the resource; true when it exists and its
    /// status is Ok.
    bool load(const ResName &name, const ResName &type, const QString &module = QString());

    int status() const { return m_status; }

protected:
    CXResPicture() = default;
    const QImage *held() const { return m_picture.isNull() ? nullptr : &m_picture; }

private:
    QImage m_picture;
    int m_status = eStatusGenericError;
};

} // namespace zt
