#pragma once
// The sink the image manager tells about downloads, apart from the manager itself so that
// the sinks' users need neither the manager nor QImage.

#include <QtCore/QString>

#include <cstdint>

namespace zt {

class IZtImage;

/// Told about downloads; implemented by the users of the manager.
class IDwnldNotify
{
public:
    virtual void notifyStartBinding(IZtImage *image) = 0;
    virtual void notifyDownloaded(IZtImage *image, bool ok) = 0;
    virtual void failedStopBinding(IZtImage *image, int32_t result, const QString &url,
                                   const QString &statusText) = 0;
    /// The image's visible state changed, or the image is being destroyed.
    virtual void notifyUpdated(IZtImage *image) = 0;

protected:
    virtual ~IDwnldNotify() = default;
};

} // namespace zt
