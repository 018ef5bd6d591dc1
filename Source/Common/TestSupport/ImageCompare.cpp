#include "Common/TestSupport/ImageCompare.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cmath>
#include <vector>

namespace zt::test {
namespace {

/// The image softened by a 3 x 3 box, as YIQ triples.
std::vector<double> softenedYiq(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    std::vector<double> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Over white, as the pixel shows on a page.
            const double a = qAlpha(row[x]) / 255.0;
            double *out = &rgb[(size_t(y) * w + x) * 3];
            out[0] = qRed(row[x]) * a + 255 * (1 - a);
            out[1] = qGreen(row[x]) * a + 255 * (1 - a);
            out[2] = qBlue(row[x]) * a + 255 * (1 - a);
        }
    }
    std::vector<double> yiq(rgb.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[3] = {0, 0, 0};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    const double *p = &rgb[(size_t(sy) * w + sx) * 3];
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    ++count;
                }
            const double r = sum[0] / count, g = sum[1] / count, b = sum[2] / count;
            double *out = &yiq[(size_t(y) * w + x) * 3];
            out[0] = 0.29889531 * r + 0.58662247 * g + 0.11448223 * b;
            out[1] = 0.59597799 * r - 0.27417610 * g - 0.32180189 * b;
            out[2] = 0.21147017 * r - 0.52261711 * g + 0.31114694 * b;
        }
    return yiq;
}

} // namespace

ImageDifference compareImages(const QImage &actual, const QImage &expected, double threshold)
{
    ImageDifference out;
    out.sameSize = actual.size() == expected.size() && !actual.isNull();
    if (!out.sameSize)
        return out;
    const std::vector<double> a = softenedYiq(actual), b = softenedYiq(expected);
    // The largest weighted difference (black against white).
    constexpr double largest = 35215.0;
    const double limit = threshold * threshold * largest;
    out.total = long(actual.width()) * actual.height();
    for (long i = 0; i < out.total; ++i) {
        const double dy = a[size_t(i) * 3] - b[size_t(i) * 3];
        const double di = a[size_t(i) * 3 + 1] - b[size_t(i) * 3 + 1];
        const double dq = a[size_t(i) * 3 + 2] - b[size_t(i) * 3 + 2];
        if (0.5053 * dy * dy + 0.299 * di * di + 0.1957 * dq * dq > limit)
            ++out.differing;
    }
    return out;
}

bool matchesGolden(const QImage &actual, const QString &goldenPath, QString &why, double threshold,
                   double maxShare)
{
    const QImage golden(goldenPath);
    if (golden.isNull()) {
        why = QStringLiteral("no golden image at %1 (scripts/remake-goldens.sh makes it)").arg(goldenPath);
        return false;
    }
    const ImageDifference d = compareImages(actual, golden, threshold);
    if (d.sameSize && d.share() <= maxShare)
        return true;
    const QString kept = QDir::temp().filePath(QFileInfo(goldenPath).completeBaseName() + QStringLiteral("-actual.png"));
    actual.save(kept);
    why = d.sameSize ? QStringLiteral("%1 of %2 pixels differ (%3 allowed); the actual image is %4")
                           .arg(d.differing)
                           .arg(d.total)
                           .arg(long(maxShare * d.total))
                           .arg(kept)
                     : QStringLiteral("the sizes differ: %1x%2 against %3x%4")
                           .arg(actual.width())
                           .arg(actual.height())
                           .arg(golden.width())
                           .arg(golden.height());
    return false;
}

} // namespace zt::test
