// Checks the screenshots and rastered pages of a test's run of the program:
//   TestImageCheck same <actual.png> <expected.png> [<largest share>]
//       the pictures match by the perceptual comparison of the test support (its default
//       tolerance unless a share of differing pixels is given); prints the share
//   TestImageCheck ink <picture.png> <x> <y> <width> <height> <least share> [<contrast>]
//       at least that share of the rectangle's pixels are ink: darker than the lightest pixel
//       of the rectangle by the contrast (0 to 255 steps of grey; 90 by default, as text on a
//       box's fill is; a light border line is less); prints the share
//   TestImageCheck colour <picture.png> <x> <y> <width> <height> <#rrggbb> [<least share>]
//       at least that share (by default half) of the rectangle's pixels are within a few
//       steps of the colour; prints the share
// Rectangles are clipped to the picture. Exits 0 when the check holds, 1 when it does not,
// 2 when a picture cannot be read or for wrong arguments.

#include "Common/TestSupport/ImageCompare.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int imageCheckUsage()
{
    std::fprintf(stderr, "usage: TestImageCheck same <actual> <expected> [<share>]\n"
                         "       TestImageCheck ink <picture> <x> <y> <w> <h> <share> "
                         "[<contrast>]\n"
                         "       TestImageCheck colour <picture> <x> <y> <w> <h> <#rrggbb> "
                         "[<share>]\n");
    return 2;
}

QImage imageCheckRead(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        std::fprintf(stderr, "%s: not a picture\n", qPrintable(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

/// The rectangle of arguments 3 to 6, clipped to `image`.
QRect imageCheckRect(const QStringList &arguments, const QImage &image)
{
    return QRect(arguments[3].toInt(), arguments[4].toInt(), arguments[5].toInt(),
                 arguments[6].toInt()) &
           image.rect();
}

template <class Counts> double imageCheckShare(const QImage &image, const QRect &rect, Counts counts)
{
    long hits = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x, ++all)
            hits += counts(image.pixel(x, y)) ? 1 : 0;
    return all ? double(hits) / double(all) : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    // The pictures are read without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4)
        return imageCheckUsage();
    const QString &check = arguments[1];
    const QImage image = imageCheckRead(arguments[2]);
    if (image.isNull())
        return 2;
    if (check == QLatin1String("same")) {
        const QImage expected = imageCheckRead(arguments[3]);
        if (expected.isNull())
            return 2;
        const double largest = arguments.size() > 4 ? arguments[4].toDouble() : 0.002;
        const zt::test::ImageDifference difference = zt::test::compareImages(image, expected);
        std::printf("same size %d, differing %ld of %ld (%.5f)\n", int(difference.sameSize),
                    difference.differing, difference.total, difference.share());
        return difference.sameSize && difference.share() <= largest ? 0 : 1;
    }
    if (arguments.size() < 8)
        return imageCheckUsage();
    const QRect rect = imageCheckRect(arguments, image);
    if (rect.isEmpty()) {
        std::fprintf(stderr, "the rectangle lies outside the picture\n");
        return 1;
    }
    double share = 0.0, least = 0.0;
    if (check == QLatin1String("ink")) {
        int lightest = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                lightest = std::max(lightest, qGray(image.pixel(x, y)));
        const int contrast = arguments.size() > 8 ? arguments[8].toInt() : 90;
        share = imageCheckShare(image, rect, [lightest, contrast](QRgb pixel) {
            return qGray(pixel) < lightest - contrast;
        });
        least = arguments[7].toDouble();
    } else if (check == QLatin1String("colour")) {
        const QColor wanted(arguments[7]);
        if (!wanted.isValid())
            return imageCheckUsage();
        share = imageCheckShare(image, rect, [&wanted](QRgb pixel) {
            return std::abs(qRed(pixel) - wanted.red()) <= 12 &&
                   std::abs(qGreen(pixel) - wanted.green()) <= 12 &&
                   std::abs(qBlue(pixel) - wanted.blue()) <= 12;
        });
        least = arguments.size() > 8 ? arguments[8].toDouble() : 0.5;
    } else {
        return imageCheckUsage();
    }
    std::printf("%.5f\n", share);
    return share >= least ? 0 : 1;
}
