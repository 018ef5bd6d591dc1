#pragma once
// A perceptual comparison of two rasters for golden-image tests: both images are softened by
// a 3 x 3 box (so that anti-aliasing and sub-pixel text placement do not count), then each
// pixel's difference is weighed in the YIQ colour space as the eye weighs it (brightness more
// than hue). Images match when they have the same size and at most `maxShare` of their pixels
// differ by more than `threshold` (0 to 1 of the largest possible difference).

#include <QtCore/QString>

class QImage;

namespace zt::test {

struct ImageDifference
{
    bool sameSize = false;
    long differing = 0; ///< pixels beyond the threshold
    long total = 0;
    double share() const { return total ? double(differing) / total : 1.0; }
};

ImageDifference compareImages(const QImage &actual, const QImage &expected, double threshold = 0.1);

/// Whether `actual` matches the golden PNG at `goldenPath`; otherwise `why` tells how it
/// differs (and the actual image is written beside the build's tests for a look).
bool matchesGolden(const QImage &actual, const QString &goldenPath, QString &why,
                   double threshold = 0.1, double maxShare = 0.002);

} // namespace zt::test
