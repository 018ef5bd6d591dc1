#include "Tessarin/Outputs/ThumbnailFit.h"

#include "Platform/Gdi/Geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace kvx {

int CThumbnailFit::MulDiv(int a, int b, int c)
{
    return zt::platform::mulDiv(a, b, c);
}

bool CThumbnailFit::FitThumbnail(int pictureWidth, int pictureHeight, int templateType,
                                 int requestedWidth, int requestedHeight, SPlacement &out)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || requestedWidth <= 0 || requestedHeight <= 0)
        return false;
    const bool exact = templateType == 3;
    int width = 0;
    int height = 0;
    if (exact) {
        width = pictureWidth;
        height = pictureHeight;
        if (requestedWidth < width) {
            height = MulDiv(height, requestedWidth, width);
            width = requestedWidth;
        }
        if (requestedHeight < height) {
            width = MulDiv(width, requestedHeight, height);
            height = requestedHeight;
        }
    } else {
        width = requestedWidth;
        height = MulDiv(requestedWidth, pictureHeight, pictureWidth);
        if (requestedHeight < height) {
            height = requestedHeight;
            width = MulDiv(requestedHeight, pictureWidth, pictureHeight);
        }
        if (templateType == 1) {
            const int least = std::min(requestedWidth, requestedHeight) / 3;
            width = std::max(width, least);
            height = std::max(height, least);
        } else {
            width = requestedWidth;
            height = requestedHeight;
        }
    }
    if (width <= 0 || height <= 0)
        return false;
    out.width = width;
    out.height = height;
    out.x = (requestedWidth - width) / 2;
    out.y = templateType == 1 ? 0 : (requestedHeight - height) / 2;
    out.framed = !exact && templateType != 1;
    return true;
}

bool CThumbnailFit::FitPreviewBitmap(int metafileWidth, int metafileHeight, int &width,
                                     int &height)
{
    if (metafileWidth <= 0 || metafileHeight <= 0 || width <= 0 || height <= 0)
        return false;
    int fitWidth = width;
    int fitHeight = height;
    if (width < metafileWidth) {
        const double area = double(width) * double(height) * metafileWidth / metafileHeight;
        fitWidth = int(std::min<double>(std::floor(std::sqrt(area)), maxShrunkPreviewSide));
        fitHeight = MulDiv(fitWidth, metafileHeight, metafileWidth);
    } else {
        const int across = MulDiv(width, metafileHeight, metafileWidth);
        if (across > height)
            fitWidth = MulDiv(height, metafileWidth, metafileHeight);
        else
            fitHeight = across;
    }
    if (fitWidth <= 0 || fitHeight <= 0)
        return false;
    width = fitWidth;
    height = fitHeight;
    return true;
}

void CThumbnailFit::FitPreviewControl(int pictureWidth, int pictureHeight, int &width,
                                      int &height)
{
    width = std::max(pictureWidth, 0);
    height = std::max(pictureHeight, 0);
    if (width == 0 || height == 0 ||
        (width <= maxPreviewControlSide && height <= maxPreviewControlSide))
        return;
    const double scale = std::min(double(maxPreviewControlSide) / width,
                                  double(maxPreviewControlSide) / height);
    width = int(width * scale + 0.5);
    height = int(height * scale + 0.5);
}

} // namespace kvx
