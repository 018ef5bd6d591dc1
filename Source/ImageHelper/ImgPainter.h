#pragma once
// Draws a managed image: thumbnails, the picture placed by a picture style into a
// painter, faded, tiled, or stretched as a nine-part frame. Each operation loads a
// fresh picture from the image and lets it go afterwards; a picture that cannot be had
// is replaced by the failed placeholder where the operation draws something all the same.

#include <QtGui/QImage>

#include <cstdint>

class QPainter;
class QRectF;
class QTransform;

namespace zt {

class IZtImage;
struct ImgDrawInfo;

namespace platform {
struct Rect;
}

class CZtImgPainter
{
public:
    explicit CZtImgPainter(IZtImage &image)
        : m_image(image)
    {}

    /// A picture of exactly `width` by `height` filled with `colour` (COLORREF) with the
    /// picture drawn over it, fitted and centred when keeping its proportions. Null when
    /// the picture cannot be loaded or the size is empty.
    QImage makeThumbnailBitmap(int width, int height, bool keepAspect, uint32_t colour);
    /// Floating targets only (except for the nine-part grid); true when drawn.
    bool drawToGraphics(QPainter *graphics, const ImgDrawInfo &info);
    /// Integer targets only (except for the nine-part grid); true when the picture itself
    /// was drawn, false when the failed placeholder stood in for it.
    bool drawToDC(QPainter *dc, const ImgDrawInfo &info);
    /// The picture (or the failed placeholder, then false) drawn into the rectangle.
    bool drawFaded(QPainter *graphics, const QRectF &rect, float transparency);
    /// The rectangle filled with the picture repeated from the painter's origin. An empty
    /// or inverted rectangle draws nothing and gives false, as do the other operations.
    bool tileToDC(QPainter *dc, const platform::Rect &rect);
    /// As `tileToDC`, the tiles transformed by `matrix` when given. When `skipWhenTurned`
    /// is set and `turn` is not 0 nothing is filled (the result is still true).
    bool tileToGraphics(QPainter *graphics, const QRectF &rect, bool skipWhenTurned,
                        const QTransform *matrix, double turn);

private:
    /// The picture when it loaded with status Ok, else a null picture.
    QImage okPicture();
    QImage failedPicture() const;
    bool drawNineGrid(QPainter &painter, const QImage &picture, const ImgDrawInfo &info);
    bool tile(QPainter &painter, const QRectF &rect, const QTransform *matrix);

    IZtImage &m_image;
};

} // namespace zt
