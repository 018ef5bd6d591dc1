#pragma once
// A resource picture read as a bitmap (see ResLoader.h for where resources live).

#include "ImgTypes.h"
#include "ResLoader.h"

#include <QtGui/QImage>

namespace zt {

class CXResBmp : public CXResLoader
{
public:
    CXResBmp() = default;
    /// Loads the resource at once (see `load`).
    CXResBmp(const ResName &name, const ResName &type, const QString &module = QString());
    ~CXResBmp() override;

    /// Lets go of the bitmap and the bytes.
    virtual void free();
    /// Lets go of what is held, then reads a picture file; true when its status is Ok.
    virtual bool loadFile(const QString &fileName);
    /// Lets go of what is held, then reads the resource; true when it exists and its
    /// status is Ok.
    bool load(const ResName &name, const ResName &type, const QString &module = QString());

    /// The bitmap, or null when none is held.
    const QImage *bitmap() const { return m_bitmap.isNull() ? nullptr : &m_bitmap; }
    int status() const { return m_status; }

private:
    QImage m_bitmap;
    int m_status = eStatusGenericError;
};

} // namespace zt
