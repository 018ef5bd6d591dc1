#pragma once

// ZTX::IDownLevelPicture: what the down-level picture writer asks of a picture: its own
// format, its bytes saved in a format asked for, its size in pixels and in inches. The
// pictures of a project are images of its image manager (DownLevelPictureOf); the writer's
// tests give pictures of their own.

#include <memory>

namespace kvxpu {
class IPUPicture;
}

namespace zt {
class IZtImage;
namespace platform {
class Stream;
}
} // namespace zt

namespace ZTX {

class IDownLevelPicture
{
public:
    virtual ~IDownLevelPicture() = default;
    /// The picture's own format (the image manager's type codes: 4 JPEG, 6 and 7 metafiles).
    virtual int Format() = 0;
    /// Writes the picture onto `stream` in `format`; `format` then says what was written.
    /// False when nothing could be written.
    virtual bool Save(zt::platform::Stream &stream, int &format) = 0;
    /// Size in pixels; 0 by 0 when unknown.
    virtual void PixelSize(int &width, int &height) = 0;
    /// Size in inches; false when unknown.
    virtual bool SizeInches(double &width, double &height) = 0;
};

/// `image` (may be null: null) as a picture of the writer; the image stays the caller's.
std::unique_ptr<IDownLevelPicture> DownLevelPictureOf(zt::IZtImage *image);

/// The picture of a picture source (may be null: null): the data the chart holds when it is
/// in a form the layout carries (saved only in that form, no size known), otherwise the
/// image the image manager gives; null when it has neither. The source stays the caller's.
std::unique_ptr<IDownLevelPicture> DownLevelPictureOf(kvxpu::IPUPicture *source);

} // namespace ZTX
