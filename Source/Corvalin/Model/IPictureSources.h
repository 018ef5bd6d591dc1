#pragma once

// IPictureSources: the project's picture sources for a path, a data block or a packed
// device-independent bitmap, each found or made as one step.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class QString;

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class IPictureSources
{
public:
    /// The picture source of id 0 (the empty picture).
    virtual bool GetPicture0(XPtr<kvxpu::IPUPicture> *out) = 0;
    /// The picture source for a path (kind 1) or an address (kind 2); `out` may be null.
    virtual bool GetPictureForFile(XPtr<kvxpu::IPUPicture> *out, const QString &path,
                                   int sourceKind) = 0;
    /// The picture source for a block of picture data of that format.
    virtual bool GetPictureForData(XPtr<kvxpu::IPUPicture> *out, int format,
                                   std::uint32_t length, const void *data,
                                   const QString &name) = 0;
    /// The picture source for a packed device-independent bitmap.
    virtual bool GetPictureForBitmap(XPtr<kvxpu::IPUPicture> *out, std::uint32_t length,
                                     const void *packedBitmap, const QString &name) = 0;
    /// This project's picture source for the picture of `source` (possibly another
    /// project's): 1 made or found, 0 none could be made, -1 for an unusable source.
    virtual int GetPictureFrom(XPtr<kvxpu::IPUPicture> *out, kvxpu::IPUPicture *source,
                               const QString &name) = 0;

protected:
    ~IPictureSources() = default;
};

} // namespace kvx
